#pragma once
// The level's path finder and position service, on the level root beside the level manager.
// Characters are placed in the root's frame, so their local positions are grid positions.

#include <optional>

#include "grid/grid_point.h"
#include "grid/grid_search.h"
#include "grid/level_manager.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace padvinder {

class NavManager final : public engine::Component {
 public:
  // The live navigator; a second one destroys its whole object.
  static inline engine::Ref<NavManager> INSTANCE;

  // A path from the point at (or just below) currentPosition to the point at targetPosition,
  // snapped to the half-unit lattice first when `snap` is set. Empty when there is none or the
  // agent is already there; a trigger under the agent gives a path of itself.
  [[nodiscard]] NavigationPath NavigateToPoint(engine::Vector3 currentPosition, engine::Vector3 targetPosition,
                                               bool snap);
  // The straight-line distance.
  [[nodiscard]] static float CalculateHScore(engine::Vector3 currentPos, engine::Vector3 targetPos);
  // The point at `position`, or the only point less than 0.5 above or below it; null otherwise.
  [[nodiscard]] GridPoint* GetGridPoint(engine::Vector3 position) const;
  // The end of the straight run from `position` (a point's position) by steps of `direction`,
  // over walkable, stairs and trigger points, ending on the first pad met. Null when
  // `position` is no point.
  [[nodiscard]] GridPoint* GetLastPointInDirection(engine::Vector3 position, engine::Vector3 direction) const;
  // The position of the first walkable or stairs neighbour of the point at (or near) `position`,
  // as a world position when `wordlPos` is set; the grid position itself when there is none.
  [[nodiscard]] engine::Vector3 GetWalkableNeighbour(engine::Vector3 position, bool wordlPos) const;
  // Grid position plus the navigator's world position (no rotation or scale).
  [[nodiscard]] engine::Vector3 GetWorldGridPointPosition(const GridPoint& gp) const;
  [[nodiscard]] engine::Vector3 GetWorldGridPointPosition(engine::Vector3 GPpos) const;

  // The level manager on the same object, taken when first enabled.
  padvinder::LevelManager* LevelManager = nullptr;

 protected:
  void OnEnable() override;

 private:
  [[nodiscard]] const padvinder::LevelManager::GridDictionary& Dictionary() const;
  [[nodiscard]] GridPoint* PointAt(engine::Vector3 position) const;
  // The only key with the same x and z whose y differs by less than 0.5.
  [[nodiscard]] std::optional<engine::Vector3> SingleKeyNear(engine::Vector3 position) const;

  GridSearch _search;
};

}  // namespace padvinder
