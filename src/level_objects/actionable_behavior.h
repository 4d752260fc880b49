#pragma once
// A level object that changes state during play: a platform half, door, lever, tutorial or
// dialogue point, bridge or light caster. It registers under each of its identifier bits with
// the level manager; triggers, levers, dialogues and light receivers then switch it through
// those bits, and whoever switches it copies the new state into the grid points it governs.

#include <cstdint>
#include <vector>

#include "grid/actionable.h"
#include "level_objects/light_beam.h"
#include "platform/animator.h"
#include "platform/curve.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/transform.h"

namespace engine {
class AudioSource;
}

namespace padvinder {

class ActionableBehavior final : public Actionable {
 public:
  ActionableBehavior() = default;
  ActionableBehavior(ID id, engine::Vector3 position, bool defaultState, ActionableType type);

  // Seconds of the platform move, and the pause before it with and without a rider.
  static constexpr float PlatformMoveTime = 2.0f;
  static constexpr double RiderPause = 0.1;
  static constexpr double EmptyPause = 1.0;

  // Where the object stands: an agent uses a lever or caster standing exactly here; a platform
  // half's stop (taken from its local position).
  engine::Vector3 Position;
  // For a platform half, the other half of the pair.
  ActionableBehavior* LinkedActionable = nullptr;
  // The point a dialogue points the camera at.
  engine::Vector3 LinkedGridPoint;
  // The initial state; for platforms, true marks the half that carries the moving part.
  bool DefaultState = false;
  // The object's own animator, taken at start.
  engine::Ref<engine::Animator> animator;
  LeverType leverType = LeverType::SwitchEnabled;
  bool State = false;
  // Platform motion over normalised time, and its height offset (0.5 is level).
  engine::AnimationCurve MovementCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve HeightCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
  CasterType casterType = CasterType::Caster;
  // The beams lighting this object.
  std::vector<engine::Ref<LightBeam>> CasterActivate;
  // A platform is moving.
  bool InTransition = false;

  // Switches the object by its type; `agent` is the placement of a character riding along.
  bool TryToActivate(engine::Transform* agent) override;
  // Operates a lever: 1 when it went on, -1 when it went off, 0 when it did not move.
  std::int32_t TryToSwitchLever();
  // Told when the tutorial or dialogue panel of this object goes away: an end-of-level object
  // then ends the level.
  void SelfActivation(bool enable);
  // Subscribed to the end of the level.
  void EraseActions(bool leave);
  // Kept for old callers; both always fail.
  [[noreturn]] void Trigger(ID id);
  [[noreturn]] void Action(ID id);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;

 private:
  bool SwitchPlatform(engine::Transform* agent);
  bool SwitchTuto();
  bool SwitchLightCaster();
  bool Toggle();
  // The animator, or nullptr (logged) when the object has none.
  [[nodiscard]] engine::Animator* Animation() const;
  void Fire(const char* trigger);
  // Plays the object's sound source, if it has one, `delay` seconds from now.
  void PlaySoundAfter(double delay);
  engine::Sequence WaitAndPlay(engine::Ref<engine::AudioSource> source, double delay);
  engine::Sequence PlatformMove(engine::Transform& movingPart, engine::Transform* agent);
  // Sets the moving part where the halves' frame puts `position`.
  void PlaceMovingPart(engine::Transform& movingPart, engine::Vector3 position) const;
  // Lets go of the rider of the move under way, if any, and gives play back.
  void ReleaseRider();

  engine::SequenceHandle _platformMove;
  bool _riding = false;
  engine::Ref<engine::GameObject> _rider;
  engine::Ref<engine::GameObject> _riderParent;
};

}  // namespace padvinder
