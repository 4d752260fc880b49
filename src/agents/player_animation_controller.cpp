/*
 * Update counts the time spent idle and starts the fidget sequence, which pulls WalkBlend below
 * zero; StartRun stops it before ramping up. Both write the same blend, so they must not run
 * together. Actions that end idleness reset _idleTime, and LateUpdate poses the model once the
 * animator is done.
 */
#include "agents/player_animation_controller.h"

#include "agents/agent.h"
#include "agents/avatar_colours.h"
#include "agents/end_cinematic_control.h"
#include "platform/fields.h"
#include "platform/world.h"

namespace padvinder {

using Mode = CameraModeControl::CameraMode;

void PlayerAnimationController::Fields(engine::FieldVisitor& f) {
  AnimationManager::Fields(f);
  f("TimeBeforeActionIdle", TimeBeforeActionIdle);
  Rig.Fields(f);
  f("Girl", Girl);
}

void PlayerAnimationController::Start() { WearSavedColours(GetGameObject(), Girl); }

void PlayerAnimationController::Update() {
  AnimationManager::Update();
  // Leaving the idle state only pauses the count, so the runs and actions below have to set
  // _idleTime back to 0 themselves.
  if (!_agent || _agent->ActionState() != Agent::AgentActionState::Idle || _doActionIdle.IsRunning()) return;
  _idleTime += GetWorld().Time().DeltaTime();
  if (_idleTime < TimeBeforeActionIdle) return;
  _doActionIdle = StartSequence(ActionIdle());
  _idleTime = 0;
  // The field's starting value serves only the first fidget; later waits are drawn between 15 and
  // 35 seconds.
  TimeBeforeActionIdle = static_cast<float>(GetWorld().Random().Range(15, 35));
}

void PlayerAnimationController::LateUpdate() {
  const engine::Time& time = GetWorld().Time();
  Rig.Follow(GetAnimator(), time.DeltaTime(), time.GameTime(), _cheering);
}

engine::Sequence PlayerAnimationController::ActionIdle() {
  SetCameraMode(Mode::TurnAround);
  float blend = GetFloat("WalkBlend");
  // The blend falls by 1 a second, so from 0 the fidget pose is reached after about one second and
  // from 1 after two.
  while (blend > -1) {
    blend -= GetWorld().Time().DeltaTime();
    SetFloat("WalkBlend", blend);
    co_await engine::NextFrame{};
  }
}

engine::Sequence PlayerAnimationController::StartRun() {
  if (_doActionIdle.IsRunning()) {
    // A fidget left running would keep lowering WalkBlend against the ramp.
    _doActionIdle.Stop();
    _idleTime = 0;
  }
  // A level may have no end cinematic, so the reference is tested before PlayCine is read.
  const bool endCinematic = EndCinematicControl::INSTANCE && EndCinematicControl::INSTANCE->PlayCine;
  SetCameraMode(endCinematic ? Mode::Cinematic : Mode::Game);
  co_await RampUp();
  if (_singleStep) {
    _idleTime = 0;
    _singleStep = false;
    // A single step has no longer walk to hold the blend up, so the ramp down follows directly.
    ChainEndRamp();
  }
}

engine::Sequence PlayerAnimationController::EndRun() {
  co_await RampDown();
  _idleTime = 0;
}

void PlayerAnimationController::SetCameraMode(Mode mode) const {
  // Without a CameraModeControl on the avatar, the change of mode is skipped.
  if (auto* input = GetComponent<CameraModeControl>()) input->SetCameraMode(mode);
}

void PlayerAnimationController::PlayDeath() { SetTrigger("Death_Face"); }

void PlayerAnimationController::PlayCollect() { SetTrigger("Collect"); }

// A value just above zero leaves the negative range that the fidget uses.
void PlayerAnimationController::StopActionIdle() { SetFloat("WalkBlend", 0.01f); }

void PlayerAnimationController::PlayBoost() {
  AnimationManager::PlayBoost();
  _idleTime = 0;
}

void PlayerAnimationController::PlayLever(bool push, const engine::Transform& lever) {
  AnimationManager::PlayLever(push, lever);
  _idleTime = 0;
}

void PlayerAnimationController::JumpEnd() {
  AnimationManager::JumpEnd();
  _idleTime = 0;
}

void PlayerAnimationController::BoostEnd() {
  AnimationManager::BoostEnd();
  _idleTime = 0;
}

void PlayerAnimationController::TeleportEnd() {
  AnimationManager::TeleportEnd();
  _idleTime = 0;
}

void PlayerAnimationController::LeverEnd() {
  AnimationManager::LeverEnd();
  _idleTime = 0;
}

}  // namespace padvinder
