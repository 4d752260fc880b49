#pragma once
// The end cinematic of the last level: instead of ending, the level fades to black, the menu bar
// slides away, the screen fades in on the avatar walking off (where the scene gives it places to
// go) and the credits roll; after them the level ends as any other, with the victory screen.
// Holding the screen while the acceleration hint is shown runs the credits fast; the skip button
// ends them at once.
//
// This build plays no timeline and has no virtual cameras: showing the credits stands in for the
// timeline (Duration is its length), and the camera stays on the rig in its cinematic mode.

#include <vector>

#include "agents/end_cinematic_control.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/sequence.h"

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace padvinder {

class EndCinematique final : public EndCinematicControl {
 public:
  // The time scale while the screen is held during the credits.
  static constexpr float FastTimeScale = 8;

  // Seconds the credits' timeline lasts; the level ends 4 s after it would have.
  float Duration = 14;
  // Level positions the avatar walks to, one after the other, once the screen has faded in.
  std::vector<engine::Vector3> WalkTargets;
  // Full-screen black over the level.
  engine::ui::CanvasGroup* BlackFade = nullptr;
  engine::ui::CanvasGroup* CreditCanvasGroup = nullptr;
  // Shown while the credits roll; while it is, holding the screen runs the game fast.
  engine::ui::Button* AccelerationButton = nullptr;
  engine::ui::Button* SkipButton = nullptr;
  // The boss that flies off through the teleporter, where the scene has them.
  engine::RigidBody* EnemyBoss = nullptr;
  engine::Transform* Teleport = nullptr;

  void Init() override;
  // Ends the level at once.
  void SkipCredit();
  void SetTimeScale(float timeScale);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Sequence Staging();
  engine::Sequence Finishing(float duration);
  engine::Sequence FadeCredits(float to);
  engine::Sequence StopBoss();
  // The level's sounds and menu bar go before the screen fades in again.
  void ClearStage();
  void PlayTimeline();
  void StopTimeline();
  void MoveBoss();
  void Accelerate();

  bool _moveBoss = false;
  float _movingTime = 0;
  engine::SequenceHandle _finishing;
  engine::SequenceHandle _timeline;
  engine::SequenceHandle _stopBoss;
};

}  // namespace padvinder
