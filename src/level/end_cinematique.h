#pragma once
// The end cinematic of the last level: instead of ending, the level fades to black, the menu bar
// slides away, the camera brain takes the view and the timeline on this object plays its shots
// (CameraV1 to CameraV4 following and watching the avatar) while the avatar walks to the
// teleporter, the boss rises through it and the credits roll (the timeline's "ShowCredits"
// signal); after them the camera goes back to the rig and the level ends as any other, with the
// victory screen. Holding the screen while the acceleration hint is shown runs the game eight
// times faster; the skip button ends it at once. Without its timeline the credits show at once.

#include <vector>

#include <memory>
#include <string_view>

#include "agents/end_cinematic_control.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/timeline_signal_receiver.h"

namespace engine {
class CameraBrain;
class RigidBody;
class TimelineAsset;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace padvinder {

class EndCinematique final : public EndCinematicControl, public engine::TimelineSignalReceiver {
 public:
  // The time scale while the screen is held during the credits.
  static constexpr float FastTimeScale = 8;
  // The timeline's signal that rolls the credits.
  static constexpr std::string_view ShowCredits = "ShowCredits";

  // The timeline the player on this object plays; the level ends 4 s after it would have.
  std::shared_ptr<const engine::TimelineAsset> EndCine;
  // Its length when the timeline is missing (the credits then show at once).
  float Duration = 20;
  // The main camera's brain when not given.
  engine::CameraBrain* CameraBrain = nullptr;
  engine::VirtualCamera* CameraV1 = nullptr;
  engine::VirtualCamera* CameraV2 = nullptr;
  engine::VirtualCamera* CameraV3 = nullptr;
  engine::VirtualCamera* CameraV4 = nullptr;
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
  void OnTimelineSignal(std::string_view name) override;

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
  void ShowTheCredits();
  void AimCameras(engine::Transform& avatar) const;
  void MoveBoss();
  void Accelerate();

  bool _moveBoss = false;
  float _movingTime = 0;
  engine::SequenceHandle _finishing;
  engine::SequenceHandle _credits;
  engine::SequenceHandle _stopBoss;
};

}  // namespace padvinder
