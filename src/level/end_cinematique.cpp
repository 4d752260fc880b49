/*
 * Runs the closing scene of a level, from the fade to black to the call that ends the level. Init
 * starts two sequences side by side: Staging darkens the screen, clears the stage, plays the
 * timeline and walks the avatar, while Finishing counts the scene's length and ends the level.
 * Update works in parallel, moving the boss once Staging raises `_moveBoss` and speeding time up
 * while the pointer is held. SkipCredit is the short way out and stops Finishing before it ends
 * the level itself.
 */
#include "level/end_cinematique.h"

#include <algorithm>
#include <limits>

#include "agents/camera_mode_control.h"
#include "agents/player_agent.h"
#include "agents/player_animation_controller.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "level/victory_screen.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/camera_brain.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rigid_body.h"
#include "platform/timeline_asset.h"
#include "platform/timeline_player.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"
#include "story/target_position.h"

namespace padvinder {
namespace {

using engine::Vector3;

// Seconds the credits take to fade in or out.
constexpr float CreditsFadeSeconds = 1;
// Seconds the avatar gets for each walk, and for the last one, which the boss's flight follows.
constexpr float WalkSeconds = 4;
constexpr float LastWalkSeconds = 9.5f;
// The teleporter opens to this height, the boss rises this fast until it is pushed off.
constexpr float TeleportHeight = 9;
constexpr float BossRise = 0.2f;
// At 0.2 units a second the boss has risen about 0.32 units when the push takes over.
constexpr float BossPushAfter = 1.6f;
constexpr float BossPush = 200;

GameController* Controller() { return GameController::INSTANCE.Get(); }

engine::GameObject* Avatar() {
  const GameController* controller = Controller();
  return controller != nullptr ? controller->Player.Get() : nullptr;
}

// The victory screen's music, where it has a source.
engine::AudioSource* VictoryMusic() {
  const VictoryScreen* screen = VictoryScreen::INSTANCE.Get();
  return screen != nullptr ? screen->GetComponent<engine::AudioSource>() : nullptr;
}

// The clamp lets the fade loops overshoot: an f of 1.02 or -0.03 still gives 1 or 0.
void SetAlpha(engine::ui::CanvasGroup* group, float alpha) {
  if (group != nullptr) group->Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void EndTheLevel() {
  if (GameController* controller = Controller()) controller->EndLevel();
}

}  // namespace

void EndCinematique::Fields(engine::FieldVisitor& f) {
  f("EndCine", EndCine);
  f("Duration", Duration);
  f("CameraBrain", CameraBrain);
  f("CameraV1", CameraV1);
  f("CameraV2", CameraV2);
  f("CameraV3", CameraV3);
  f("CameraV4", CameraV4);
  f("WalkTargets", WalkTargets);
  f("BlackFade", BlackFade);
  f("CreditCanvasGroup", CreditCanvasGroup);
  f("AccelerationButton", AccelerationButton);
  f("SkipButton", SkipButton);
  f("EnemyBoss", EnemyBoss);
  f("Teleport", Teleport);
}

void EndCinematique::Awake() {
  // One end cinematic per level: a newer one replaces the older, canvas and all.
  if (EndCinematicControl* older = INSTANCE.Get(); older != nullptr && older != this) {
    GetWorld().Destroy(&older->GetGameObject());
  }
  INSTANCE = this;
  SetAlpha(CreditCanvasGroup, 0);
  // Kept off until PlayTimeline has given it its timeline.
  if (auto* director = GetComponent<engine::TimelinePlayer>()) director->SetEnabled(false);
  if (SkipButton != nullptr) SkipButton->OnClick.Subscribe(this, &EndCinematique::SkipCredit);
}

void EndCinematique::OnDestroy() {
  // A cinematic replaced by a newer one must not clear the newer one's entry when it is destroyed.
  if (INSTANCE == this) INSTANCE = nullptr;
}

void EndCinematique::Init() {
  // The end pad is passed once; a second start would end the level twice over.
  if (PlayCine) return;
  PlayCine = true;
  // The brain set in the scene wins; the main camera's is only a fallback and may be missing too,
  // which is why later uses test for null.
  if (CameraBrain == nullptr) {
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
      CameraBrain = camera->GetComponent<engine::CameraBrain>();
    }
  }
  if (engine::GameObject* avatar = Avatar()) {
    if (auto* camera = avatar->GetComponentInChildren<CameraModeControl>()) {
      camera->SetCameraMode(CameraModeControl::CameraMode::Cinematic);
    }
  }
  if (BlackFade != nullptr) BlackFade->Interactable = true;
  if (CreditCanvasGroup != nullptr) {
    CreditCanvasGroup->Interactable = true;
    CreditCanvasGroup->BlocksRaycasts = true;
  }
  StartSequence(Staging());
  // The handle is kept so that SkipCredit can stop the count; otherwise the level would be ended a
  // second time. The timeline's own length goes before the Duration field.
  _finishing = StartSequence(Finishing(EndCine != nullptr ? EndCine->Duration() : Duration));
  if (GameController* controller = Controller()) controller->Playing = false;
}

void EndCinematique::SkipCredit() {
  // The pointer may be holding time at the fast scale when the skip comes, so the normal scale is
  // restored first.
  SetTimeScale(1);
  StopTimeline();
  _finishing.Stop();
  EndTheLevel();
  GetGameObject().SetActive(false);
}

void EndCinematique::SetTimeScale(float timeScale) { GetWorld().Time().SetTimeScale(timeScale); }

engine::Sequence EndCinematique::Staging() {
  if (engine::GameObject* avatar = Avatar()) {
    // No idle fidgets while the camera watches.
    if (auto* animation = avatar->GetComponentInChildren<PlayerAnimationController>()) {
      // An idle time that is never reached in practice.
      animation->TimeBeforeActionIdle = std::numeric_limits<float>::max();
    }
    AimCameras(avatar->GetTransform());
  }
  co_await engine::WaitForSeconds(3);

  // One value serves both fades: it climbs to 1 in about a second, and later falls at four times
  // that rate, in about a quarter of a second.
  float f = 0;
  while (f < 1) {
    f += GetWorld().Time().DeltaTime();
    SetAlpha(BlackFade, f);
    if (engine::AudioSource* music = VictoryMusic()) music->SetVolume(1 - f);
    co_await engine::NextFrame{};
  }
  // Done while the screen is black, so the change of camera and the vanishing controls are not
  // seen.
  ClearStage();
  co_await engine::WaitForSeconds(2);

  if (MenuController* menu = MenuController::INSTANCE.Get(); menu != nullptr && menu->Buttons != nullptr) {
    // ClearStage has asked the buttons to animate out and disable; two seconds later they are
    // switched off in any case.
    menu->Buttons->GetGameObject().SetActive(false);
  }
  SetTimeScale(1);
  PlayTimeline();
  while (f > 0) {
    f -= 4 * GetWorld().Time().DeltaTime();
    SetAlpha(BlackFade, f);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(0.5);

  for (std::size_t i = 0; i < WalkTargets.size(); ++i) {
    // The avatar is looked up anew for each walk, as it may be gone after a wait; the timing runs
    // on without it.
    if (PlayerAgent* avatar = PlayerAgent::INSTANCE.Get()) avatar->TryMoveTo(WalkTargets[i]);
    // The waits are fixed and do not depend on arrival. Three targets take 4 + 4 + 9.5 = 17.5
    // seconds before the boss moves; with no targets it moves at once.
    co_await engine::WaitForSeconds(i + 1 < WalkTargets.size() ? WalkSeconds : LastWalkSeconds);
  }
  _moveBoss = true;
}

void EndCinematique::ClearStage() {
  // Comes before the controller test, so the music stops even in a scene without a controller.
  if (engine::AudioSource* music = VictoryMusic()) music->Stop();
  GameController* controller = Controller();
  if (controller == nullptr) return;
  if (controller->Drone) {
    if (auto* sound = controller->Drone->GetComponent<engine::AudioSource>()) sound->SetVolume(0);
  }
  if (controller->ARMode) controller->SwitchAR();
  if (CameraBrain != nullptr) CameraBrain->SetEnabled(true);
  if (MenuController* menu = MenuController::INSTANCE.Get(); menu != nullptr && menu->Buttons != nullptr) {
    menu->Buttons->ReverseStartAnim(TargetReachedAction::Disable);
  }
  controller->Playing = false;
}

// The first two cameras both follow and watch the avatar. The third only follows it and the fourth
// only watches it; their other setting stays as the scene has it.
void EndCinematique::AimCameras(engine::Transform& avatar) const {
  if (CameraV1 != nullptr) {
    CameraV1->LookAt = &avatar;
    CameraV1->Follow = &avatar;
  }
  if (CameraV2 != nullptr) {
    CameraV2->Follow = &avatar;
    CameraV2->LookAt = &avatar;
  }
  if (CameraV3 != nullptr) CameraV3->Follow = &avatar;
  if (CameraV4 != nullptr) CameraV4->LookAt = &avatar;
}

engine::Sequence EndCinematique::Finishing(float duration) {
  // For a duration of 60 the brain goes off at 56 seconds, the timeline stops at 63, the credits
  // are gone and the level ends at 64. Below 4 the first wait is 0, so the level ends after about
  // 8 seconds.
  co_await engine::WaitForSeconds(std::max(0.0f, duration - 4));
  if (CameraBrain != nullptr) CameraBrain->SetEnabled(false);
  co_await engine::WaitForSeconds(8 - CreditsFadeSeconds);
  // Also stops a credits fade still running, which would otherwise write the same alpha as the
  // fade out below.
  StopTimeline();
  co_await FadeCredits(0);
  SetTimeScale(1);
  EndTheLevel();
  co_await engine::WaitForSeconds(1.5);
  GetGameObject().SetActive(false);
}

void EndCinematique::PlayTimeline() {
  auto* director = GetComponent<engine::TimelinePlayer>();
  if (director == nullptr || EndCine == nullptr) {
    engine::Log::Warning("[END] The end cinematic has no timeline to play: the credits show at once");
    // Without a timeline no signal would come to show the credits, so they are called up here.
    ShowTheCredits();
    return;
  }
  // The timeline is assigned before the player is enabled and told to play.
  director->Playable = EndCine;
  director->SetEnabled(true);
  director->Play();
}

void EndCinematique::StopTimeline() {
  if (auto* director = GetComponent<engine::TimelinePlayer>()) director->Stop();
  _credits.Stop();
}

void EndCinematique::OnTimelineSignal(std::string_view name) {
  if (name == ShowCredits) ShowTheCredits();
}

// The credits fade in with the acceleration hint.
void EndCinematique::ShowTheCredits() {
  // More than a hint: Accelerate ignores the pointer until this button is active.
  if (AccelerationButton != nullptr) AccelerationButton->GetGameObject().SetActive(true);
  _credits.Stop();
  _credits = StartSequence(FadeCredits(1));
}

engine::Sequence EndCinematique::FadeCredits(float to) {
  if (CreditCanvasGroup == nullptr) co_return;
  // Starts from the present alpha, so a fade that follows an interrupted one does not jump. From
  // 0.4 to 0, the alpha is 0.2 after half a second.
  const float from = CreditCanvasGroup->Alpha;
  for (float t = 0; t < CreditsFadeSeconds; t += GetWorld().Time().DeltaTime()) {
    SetAlpha(CreditCanvasGroup, engine::Mathf::Lerp(from, to, t / CreditsFadeSeconds));
    co_await engine::NextFrame{};
  }
  // The loop ends before t reaches the full second, so the end value is set here.
  SetAlpha(CreditCanvasGroup, to);
}

void EndCinematique::Update() {
  if (!PlayCine) return;
  // Repeated each frame, so a value of true set elsewhere does not last beyond the next update.
  if (GameController* controller = Controller()) controller->Playing = false;
  MoveBoss();
  Accelerate();
}

void EndCinematique::MoveBoss() {
  if (!_moveBoss) {
    // The teleporter closes once the boss has gone through.
    if (Teleport != nullptr && Teleport->LocalScale().y > 8.5f) {
      // The height stays as it is, so the test above holds on and the width keeps shrinking by a
      // tenth each frame: 1, 0.9, 0.81. Before the opening, a teleporter lower than 8.5 is left
      // alone.
      const Vector3 scale = Teleport->LocalScale();
      Teleport->SetLocalScale({engine::Mathf::Lerp(scale.x, 0, 0.1f), scale.y, engine::Mathf::Lerp(scale.z, 0, 0.1f)});
    }
    return;
  }
  if (Teleport != nullptr && Teleport->LocalScale().y < 8.9f) {
    const Vector3 scale = Teleport->LocalScale();
    // Each frame closes a quarter of the gap to 9, so from a height of 0 the 8.9 limit is passed
    // after 16 frames. The limit is needed because such steps only come near 9.
    Teleport->SetLocalScale({scale.x, engine::Mathf::Lerp(scale.y, TeleportHeight, 0.25f), scale.z});
  }
  // Counts even without a boss, so that the phase still ends and the teleporter can close.
  _movingTime += GetWorld().Time().DeltaTime();
  if (_movingTime > BossPushAfter) {
    if (EnemyBoss != nullptr) EnemyBoss->AddForce(Vector3::up * BossPush);
    // The push goes on each frame until StopBoss ends it; the test keeps a new countdown from
    // starting in each of those frames.
    if (!_stopBoss.IsRunning()) _stopBoss = StartSequence(StopBoss());
  } else if (EnemyBoss != nullptr) {
    engine::Transform& boss = EnemyBoss->GetTransform();
    boss.SetLocalPosition(boss.LocalPosition() + Vector3::up * (BossRise * GetWorld().Time().DeltaTime()));
  }
}

engine::Sequence EndCinematique::StopBoss() {
  co_await engine::WaitForSeconds(0.1);
  // Sends MoveBoss back to its first branch, which now finds the teleporter open and closes it.
  _moveBoss = false;
}

void EndCinematique::Accelerate() {
  if (AccelerationButton == nullptr || !AccelerationButton->GetGameObject().ActiveInHierarchy()) return;
  const engine::Input& input = GetWorld().Service<engine::Input>();
  // Time runs fast from press to release; frames between the two change nothing.
  if (input.PointerDown()) {
    SetTimeScale(FastTimeScale);
  } else if (input.PointerUp()) {
    SetTimeScale(1);
  }
}

}  // namespace padvinder
