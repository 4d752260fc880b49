#pragma once
// The level's registry, on the level root beside the navigator: reads the scene's level file
// into grid points, indexes them by position, resolves their neighbour lists, and keeps the
// actionable objects by identifier bit.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/actionable.h"
#include "grid/grid_point.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace padvinder {

class LevelManager final : public engine::Component {
 public:
  using ID = ActionableIds::ID;
  // Grid position to point, compared exactly (-0 and +0 are one key).
  using GridDictionary =
      std::unordered_map<engine::Vector3, GridPoint*, engine::Vector3KeyHash, engine::Vector3KeyEqual>;

  static constexpr double FrameBudget = 0.016;

  // The live level manager; a second one removes itself.
  static inline engine::Ref<LevelManager> INSTANCE;
  // Raised once the level file is read and the grid built. Never raised when the file is
  // missing or broken: the level does not start (the error is logged).
  static inline engine::Event<> OnDone;
  // Raised for each actionable that EnableActionable switched on, with the bit it was switched
  // under; the game controller refreshes its help steps.
  static inline engine::Event<ID> OnActionableActivated;

  // Starts the loading sequence; later calls do nothing.
  void LoadLevel();
  // Resolves every point's neighbour positions through LevelDictionary.
  void BuildNeighbourLists();
  // Indexes `points` and builds the neighbour lists at once, without the timed sequence and
  // without OnDone: for tools and tests that bring their own level.
  void LoadPointsNow(std::vector<std::unique_ptr<GridPoint>> points);

  // Registers the actionable under each bit of its IdMask from bit 0 to bit 30; the sign bit
  // (ID_Info05) is never registered.
  void AddActionableToDico(Actionable& actionable);
  // Switches the actionables of `type` registered under the single bit `id` and sets the
  // grid points they carry to their new state.
  void EnableActionable(ID id, ActionableIds::ActionableType type);

  // The clock the loading budget is measured with, in seconds; the frame's game time unless a
  // test replaces it.
  void SetFrameClock(std::function<double()> clock) { _frameClock = std::move(clock); }

  // Every point of the level file in file order, duplicates included.
  std::vector<std::unique_ptr<GridPoint>> LevelPoints;
  // The first point at each position.
  GridDictionary LevelDictionary;
  // For each identifier bit, the actionables carrying it in registration order.
  std::map<ID, std::vector<engine::Ref<Actionable>>> ActionableBehaviorDictionary;

 protected:
  void OnEnable() override;

 private:
  engine::Sequence Loading();
  [[nodiscard]] std::optional<std::vector<std::unique_ptr<GridPoint>>> ReadLevelFile(const std::string& file) const;
  [[nodiscard]] double FrameClock() const;

  bool _loadingLevel = false;
  std::function<double()> _frameClock;
};

}  // namespace padvinder
