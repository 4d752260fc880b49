/*
 * Turns an agent's actions into named animator parameters and runs the walking blend as
 * frame-by-frame sequences. Both ramps work on the shared _moveTime, so PlayStartRun and
 * PlayEndRun stop the opposite sequence before starting their own. Jump and boost each raise two
 * flags: the loop stops lower the loop flag, the end receivers lower the main one, and the early
 * stops lower both. Without an animator the setters do nothing and GetFloat gives 0.
 */
#include "agents/animation_manager.h"

#include "agents/agent.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

using State = Agent::AgentActionState;

void AnimationManager::Fields(engine::FieldVisitor& f) {
  f("RotationDamping", RotationDamping);
  f("CanTurn", CanTurn);
  f("AimTarget", AimTarget);
  f("MoveCurve", MoveCurve);
}

void AnimationManager::Awake() {
  _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  _agent = GetComponent<Agent>();
  if (!_animator) engine::Log::Warning("[Animation] " + GetGameObject().Name() + " has no animator");
}

void AnimationManager::Update() {
  if (AimTarget == nullptr || !CanTurn) return;
  // A zero look-at point counts as nothing to look at and leaves the aim target where it is.
  if (LookAtPos == engine::Vector3::zero || LookAtPos == GetTransform().LocalPosition()) return;
  AimTarget->SetLocalPosition(LookAtPos);
}

void AnimationManager::SetLookAtPos(engine::Vector3 pos) { LookAtPos = pos - GetTransform().LocalPosition(); }

void AnimationManager::SetLookAtLocal(engine::Vector3 position) { LookAtPos = position; }

void AnimationManager::PlayStartRun(bool singleStep) {
  if (!singleStep && _agent && _agent->ActionState() == State::Moving) return;
  // A start ramp that is still running is not started a second time; this reset sends it back to
  // the beginning, because RampUp reads _moveTime every frame.
  _moveTime = 0;
  _singleStep = singleStep;
  _endRun.Stop();
  if (!_startRun.IsRunning()) _startRun = StartSequence(StartRun());
}

void AnimationManager::PlayEndRun() {
  // The way down begins at the full blend even when the start ramp was cut short, say at 0.4.
  _moveTime = 1;
  _startRun.Stop();
  if (!_endRun.IsRunning()) _endRun = StartSequence(EndRun());
}

void AnimationManager::ChainEndRamp() {
  if (!_endRun.IsRunning()) _endRun = StartSequence(EndRun());
}

float AnimationManager::RampRate() const { return _agent ? _agent->Parameters.MoveSpeed : 0.0f; }

engine::Sequence AnimationManager::RampUp() {
  while (_moveTime < 1) {
    // At a rate of 2 and frames of 0.02 s each step adds 0.04, so the ramp takes about 25 frames,
    // half a second. The loop ends by itself only with a rate above 0.
    _moveTime += GetWorld().Time().DeltaTime() * RampRate();
    if (WritesWalkBlend()) SetFloat("WalkBlend", MoveCurve.Evaluate(_moveTime));
    co_await engine::NextFrame{};
  }
  // The last step can overshoot, as 0.98 + 0.04 = 1.02; the exact 1 is where a chained end ramp
  // starts down.
  _moveTime = 1;
}

engine::Sequence AnimationManager::RampDown() {
  while (_moveTime > 0) {
    _moveTime -= GetWorld().Time().DeltaTime() * RampRate();
    if (WritesWalkBlend()) SetFloat("WalkBlend", MoveCurve.Evaluate(_moveTime));
    co_await engine::NextFrame{};
  }
  _moveTime = 0;
}

void AnimationManager::PlayLever(bool push, const engine::Transform& lever) {
  // The lever object stands beside the point the agent uses it from; look at the object.
  const engine::Transform* level = GetTransform().Parent();
  // SetLookAtPos subtracts the character's local position, so the lever has to be in the same
  // parent space first: a lever at (3, 0, 3) and a character at (2, 0, 3) give (1, 0, 0).
  SetLookAtPos(level != nullptr ? level->InverseTransformPoint(lever.Position()) : lever.Position());
  SetFloat("WalkBlend", 0);
  SetTrigger(push ? "Lever_Push" : "Lever_Pull");
}

void AnimationManager::PlayTeleport() {
  SetTrigger("Teleport");
  SetFloat("WalkBlend", 0);
}

void AnimationManager::PlayBoost() {
  SetBool("Boost", true);
  SetBool("Boost_Loop", true);
  SetFloat("WalkBlend", 0);
}

void AnimationManager::PlayStartJump() {
  SetBool("Jump", true);
  SetBool("Jump_Loop", true);
  SetFloat("WalkBlend", 0);
}

void AnimationManager::StopJumpLoop() { SetBool("Jump_Loop", false); }

void AnimationManager::StopBoostLoop() { SetBool("Boost_Loop", false); }

void AnimationManager::StopEarlyBoostLoop() {
  SetBool("Boost_Loop", false);
  SetBool("Boost", false);
}

void AnimationManager::StopEarlyJumpLoop() {
  SetBool("Jump_Loop", false);
  SetBool("Jump", false);
}

void AnimationManager::StopEarlyTeleport() { SetBool("StopTeleport", true); }

void AnimationManager::TeleportIsFinish() { SetBool("StopTeleport", false); }

void AnimationManager::LeverStopEarly() { SetBool("StopLever", false); }

void AnimationManager::JumpEnd() {
  // An end that arrives when the agent is already starting another jump is ignored; otherwise it
  // would lower the flag PlayStartJump raised for the new one.
  if (_agent && _agent->ActionState() == State::JumpStart) return;
  SetFloat("WalkBlend", 0);
  SetBool("Jump", false);
}

void AnimationManager::BoostEnd() {
  if (_agent && _agent->ActionState() == State::BoostStart) return;
  SetFloat("WalkBlend", 0);
  SetBool("Boost", false);
}

void AnimationManager::TeleportEnd() { SetFloat("WalkBlend", 0); }

void AnimationManager::LeverEnd() { SetFloat("WalkBlend", 0); }

void AnimationManager::SetFloat(const char* name, float value) const {
  if (auto* a = _animator.Get()) a->SetFloat(name, value);
}

void AnimationManager::SetInteger(const char* name, int value) const {
  if (auto* a = _animator.Get()) a->SetInteger(name, value);
}

void AnimationManager::SetBool(const char* name, bool value) const {
  if (auto* a = _animator.Get()) a->SetBool(name, value);
}

void AnimationManager::SetTrigger(const char* name) const {
  if (auto* a = _animator.Get()) a->SetTrigger(name);
}

float AnimationManager::GetFloat(const char* name) const {
  const auto* a = _animator.Get();
  return a != nullptr ? a->GetFloat(name) : 0.0f;
}

}  // namespace padvinder
