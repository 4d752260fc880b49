#pragma once
// The drone companion's agent: it flies up out of view and comes down beside the avatar, walks
// the grid with it, and shows the way to the next help step. Flying (up and down) and showing the
// way exclude each other: each flight stops the other one, and both are refused while the way is
// shown. Which of its moves it makes when the avatar moves is DroneAI's choice.

#include "agents/agent.h"
#include "platform/curve.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace padvinder {

class DroneAnimationController;

class DroneAgent final : public Agent {
 public:
  // The drone of the running level, set when it is created.
  static inline engine::Ref<DroneAgent> INSTANCE;
  // A walk on the grid starts and ends.
  static inline engine::Event<> OnDroneStartMoving;
  static inline engine::Event<> OnDroneStopMoving;

  // How far above its point the drone flies out of view.
  static constexpr float FlightHeight = 10;
  // Where the drone lands while the end cinematic plays (that scene's layout).
  static constexpr engine::Vector3 EndCinematicLanding{129, 20.5f, -0.5f};

  // Easing of the flights over 0..1; values outside 0..1 overshoot.
  engine::AnimationCurve GoUpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve GoDownCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // Move speed while showing the way.
  float ShowPathSpeed = 3.5f;

  // Flies 10 units up from where it is; ignored while flying up or showing the way.
  void GoUp();
  // Comes down beside the avatar at grid position `pos`, out of the camera's line to it (see
  // DroneLanding); ignored while coming down or showing the way, and when the landing point is
  // `pos` itself.
  void GoDown(engine::Vector3 pos);
  // Walks to the grid position `target` at ShowPathSpeed, once it stands on a grid point;
  // ignored while the way is shown.
  void ShowPath(engine::Vector3 target);
  // Walks a ready path (the avatar's).
  void FollowPlayer(const NavigationPath& navigationStack);
  [[nodiscard]] bool IsShowingPath() const { return _isShowingPath; }
  // Whether its position rounded to the half-unit lattice is a point of the level.
  [[nodiscard]] bool OnGridPoint() const;
  // The speed it walks at when it does not show the way.
  [[nodiscard]] float StartSpeed() const { return _startSpeed; }

  void CancelMove(bool snapAgent) override;
  engine::Sequence FollowPath(bool instant) override;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartMove(const NavigationPath& navigationPath) override;
  void FinishMove() override;

 private:
  // Step 2 of ShowPath: start the walk, or undo the flags when there is no way.
  void StartShowingPath(engine::Vector3 target);
  // Leaves showing the way: normal speed and chaining again.
  void StopShowingPath();
  engine::Sequence WaitForGridPoint(engine::Vector3 target);
  engine::Sequence GoUpSequence();
  engine::Sequence GoDownSequence(engine::Vector3 landing, bool fromAbove);
  // Curve motion from where the drone is to `to`, advanced at the end of each frame.
  engine::Sequence Fly(engine::Vector3 to, const engine::AnimationCurve& curve);

  engine::Ref<DroneAnimationController> _droneAnimationController;
  engine::SequenceHandle _goUp;
  engine::SequenceHandle _goDown;
  engine::SequenceHandle _waitBeforeMoving;
  bool _isShowingPath = false;
  // A walk on the grid is under way (between StartMove and FinishMove).
  bool _moving = false;
  // The normal speed: the configured move speed, taken at creation (the game controller sends
  // the drone down before its first frame).
  float _startSpeed = 0.2f;
};

}  // namespace padvinder
