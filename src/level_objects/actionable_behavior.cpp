/*
 * Drives the level objects that can be switched, with Type choosing the behaviour. Start brings
 * each object to its first state and registers it with the level manager. After that TryToActivate
 * switches everything but levers, which go through TryToSwitchLever. Both update State, fire
 * animator triggers and start delayed sounds. Platforms also run a sequence that moves their part
 * between two linked halves and may carry an agent, during which LevelControl's Playing flag is
 * off.
 */
#include "level_objects/actionable_behavior.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "grid/helper.h"
#include "grid/level_manager.h"
#include "level_objects/actionable_fields.h"
#include "level_objects/dialogue_panel.h"
#include "level_objects/level_control.h"
#include "level_objects/tuto_step.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder {

ActionableBehavior::ActionableBehavior(ID id, engine::Vector3 position, bool defaultState, ActionableType type)
    : Position(position), DefaultState(defaultState) {
  IdMask = id;
  Type = type;
}

void ActionableBehavior::Fields(engine::FieldVisitor& f) {
  f("IdMask", IdMask);
  f("Type", Type);
  f("Position", Position);
  f("LinkedActionable", LinkedActionable);
  f("ChildGridpoints", ChildGridpoints);
  f("LinkedGridPoint", LinkedGridPoint);
  f("DefaultState", DefaultState);
  f("State", State);
  f("leverType", leverType);
  f("casterType", casterType);
  f("MovementCurve", MovementCurve);
  f("HeightCurve", HeightCurve);
}

// Done at Start rather than at the first enable, so that every object of the scene, the level
// manager among them, is enabled by then whatever their order in the scene.
void ActionableBehavior::Start() {
  animator = GetComponent<engine::Animator>();
  CasterActivate.clear();
  LevelControl::OnLeaveLevel.Subscribe(this, &ActionableBehavior::EraseActions);

  switch (Type) {
    case ActionableType::Platform:
      State = DefaultState;
      // Kept in the parent's frame, the same frame PlaceMovingPart converts from.
      Position = GetTransform().LocalPosition();
      engine::Log::Info("[Actionable] >------ " + Helper::VectorText(Position));
      break;
    case ActionableType::Door:
      if (DefaultState) Fire("Trigger");
      break;
    case ActionableType::Lever:
      State = leverType == LeverType::SwitchEnabled;
      Fire(State ? "Trigger1" : "Trigger0");
      break;
    case ActionableType::LightCaster:
      if (casterType == CasterType::Prism) Fire(DefaultState ? "Revert" : "Trigger");
      break;
    case ActionableType::Tuto:
    case ActionableType::Bridge:
      break;
  }

  // An object without an ID has had its first state set above but is not registered with the level
  // manager.
  if (IdMask == ID{}) {
    engine::Log::Warning("[Actionable] " + GetGameObject().Name() + " ID is nothing");
    return;
  }
  if (LevelManager::INSTANCE) LevelManager::INSTANCE->AddActionableToDico(*this);
}

// Platforms, doors and bridges return their new state; tutorials and light casters return true
// each time. A lever gives false and stays as it is, since its result needs three values.
bool ActionableBehavior::TryToActivate(engine::Transform* agent) {
  switch (Type) {
    case ActionableType::Platform:
      return SwitchPlatform(agent);
    case ActionableType::Door:
      Fire("Trigger");
      PlaySoundAfter(2.2);
      return Toggle();
    case ActionableType::Lever:
      return false;
    case ActionableType::Tuto:
      return SwitchTuto();
    case ActionableType::Bridge: {
      PlaySoundAfter(0.5);
      const bool on = Toggle();
      if (engine::Animator* a = Animation()) a->SetBool("IsOn", on);
      return on;
    }
    case ActionableType::LightCaster:
      return SwitchLightCaster();
  }
  return false;
}

// Returns 1 when the lever goes on, -1 when it goes off and 0 when nothing changes. A single-use
// lever gives 1 once and 0 from then on.
std::int32_t ActionableBehavior::TryToSwitchLever() {
  std::int32_t result = 0;
  if (leverType == LeverType::SingleUse) {
    if (!State) {
      engine::Log::Info("[Actionable] Single use lever triggered");
      State = true;
      Fire("Trigger1");
      result = 1;
    }
  } else if (!State) {
    engine::Log::Info("[Actionable] Switch lever triggered : false > true");
    Fire("Trigger1");
    State = true;
    result = 1;
  } else {
    engine::Log::Info("[Actionable] Switch lever triggered : true > false");
    Fire("Trigger0");
    State = false;
    result = -1;
  }
  PlaySoundAfter(1.2);
  return result;
}

void ActionableBehavior::SelfActivation(bool enable) {
  // Only switching off the object with the end-level ID ends the level.
  if (enable || IdMask != ID::ID_EndLevel) return;
  if (LevelControl::INSTANCE) LevelControl::INSTANCE->EndLevel();
}

void ActionableBehavior::EraseActions(bool /*leave*/) {
  // Unsubscribes itself, so it reacts to the first leave event only.
  LevelControl::OnLeaveLevel.Unsubscribe(this, &ActionableBehavior::EraseActions);
}

// Throws on any call, as does Action below; switching goes through TryToActivate and
// TryToSwitchLever.
void ActionableBehavior::Trigger(ID /*id*/) { throw std::logic_error("[Actionable] Deprecated"); }

void ActionableBehavior::Action(ID /*id*/) { throw std::logic_error("Deprecated"); }

bool ActionableBehavior::SwitchPlatform(engine::Transform* agent) {
  engine::Log::Info("Trying to activate platform");
  // Of the two linked halves, only the one with DefaultState set moves the part; the other just
  // flips its State.
  if (!DefaultState) return Toggle();

  engine::Transform& self = GetTransform();
  if (self.ChildCount() == 0 || LinkedActionable == nullptr) {
    engine::Log::Error("[Actionable] " + GetGameObject().Name() + " needs a moving part and a linked half");
  } else {
    // A new move takes over from one under way rather than fighting it.
    _platformMove.Stop();
    // A stopped move never reaches its own release, so the old rider is let go here; otherwise it
    // would stay attached and Playing would stay off.
    ReleaseRider();
    _platformMove = StartSequence(PlatformMove(*self.GetChild(0), agent));
    InTransition = _platformMove.IsRunning();
  }
  PlaySoundAfter(0.5);
  // Toggled after the move has started, because PlatformMove reads the old State to tell start
  // from destination.
  return Toggle();
}

bool ActionableBehavior::SwitchTuto() {
  // Set, not toggled, so activating again keeps it on. A TutoStep takes precedence over a
  // DialoguePanel.
  State = true;
  if (auto* step = GetComponent<TutoStep>()) {
    step->ShowCR(true);
  } else if (auto* dialogue = GetComponent<DialoguePanel>()) {
    dialogue->ShowDialogue(true);
  }
  return true;
}

bool ActionableBehavior::SwitchLightCaster() {
  if (auto* beam = GetComponent<LightBeam>()) beam->AnimPlaying = true;
  // Taken out first: putting a beam out may reach other objects' lists.
  for (const engine::Ref<LightBeam>& lit : std::exchange(CasterActivate, {})) {
    if (lit) lit->Desactivate();
  }
  Fire("Trigger");
  PlaySoundAfter(0);
  return true;
}

bool ActionableBehavior::Toggle() {
  State = !State;
  return State;
}

engine::Animator* ActionableBehavior::Animation() const {
  // Objects without an animator are allowed: this logs and returns null, which the callers check.
  if (!animator) engine::Log::Info("[Actionable] No animator");
  return animator.Get();
}

void ActionableBehavior::Fire(const char* trigger) {
  if (engine::Animator* a = Animation()) a->SetTrigger(trigger);
}

void ActionableBehavior::PlaySoundAfter(double delay) {
  if (auto* source = GetComponent<engine::AudioSource>()) StartSequence(WaitAndPlay(source, delay));
}

// Holds a reference, not a plain pointer, because the source may be destroyed during the delay;
// nothing is played then.
engine::Sequence ActionableBehavior::WaitAndPlay(engine::Ref<engine::AudioSource> source, double delay) {
  co_await engine::WaitForSeconds{delay};
  if (!source) co_return;
  engine::Log::Info("[Audio] Play: " + (source->Clip ? source->Clip->Name() : std::string()));
  source->Play();
}

engine::Sequence ActionableBehavior::PlatformMove(engine::Transform& movingPart, engine::Transform* agent) {
  engine::Log::Info(std::string("aGENT : ") + engine::BoolText(agent != nullptr));
  // Lets the loop below notice when the moving part is destroyed on the way.
  const engine::Ref<engine::GameObject> part = &movingPart.Owner();
  if (agent != nullptr) {
    if (LevelControl::INSTANCE) LevelControl::INSTANCE->Playing = false;
    _riding = true;
    _rider = &agent->Owner();
    // Remembered so that ReleaseRider can put the agent back where it was attached.
    _riderParent = agent->Parent() != nullptr ? &agent->Parent()->Owner() : nullptr;
    agent->SetParent(&movingPart, true);
  }
  // State still says where the platform is: at this half when on.
  const engine::Vector3 from = State ? Position : LinkedActionable->Position;
  const engine::Vector3 to = State ? LinkedActionable->Position : Position;

  co_await engine::WaitForSeconds{agent != nullptr ? RiderPause : EmptyPause};
  float t = 0;
  while (t <= 1 && part) {
    // A curve value of 0.5 means no lift: 0.8 raises the part by 0.3 and 0.2 lowers it by 0.3.
    const float raise = HeightCurve.Evaluate(t) - 0.5f;
    PlaceMovingPart(part->GetTransform(),
                    from + (to - from) * MovementCurve.Evaluate(t) + engine::Vector3(0, raise, 0));
    t += GetWorld().Time().DeltaTime() / PlatformMoveTime;
    co_await engine::EndOfFrame{};
  }
  // The steps rarely land on 1: after 0.98 the next may be 1.03, which ends the loop short of the
  // stop. This puts the part exactly there.
  if (part) PlaceMovingPart(part->GetTransform(), to);
  ReleaseRider();
  InTransition = false;
}

void ActionableBehavior::PlaceMovingPart(engine::Transform& movingPart, engine::Vector3 position) const {
  // Stops are written in the frame of the halves' parent.
  const engine::Transform* frame = GetTransform().Parent();
  movingPart.SetPosition(frame != nullptr ? frame->TransformPoint(position) : position);
}

void ActionableBehavior::ReleaseRider() {
  // Called at the end of a move and before a new one, so it must do nothing without a rider; an
  // empty platform then leaves Playing alone.
  if (!std::exchange(_riding, false)) return;
  if (engine::GameObject* rider = _rider.Get()) {
    engine::GameObject* parent = _riderParent.Get();
    // If the former parent is gone, the rider is left without one. If the rider itself is gone,
    // Playing is still switched back on below.
    rider->GetTransform().SetParent(parent != nullptr ? &parent->GetTransform() : nullptr, true);
  }
  _rider = {};
  _riderParent = {};
  if (LevelControl::INSTANCE) LevelControl::INSTANCE->Playing = true;
}

}  // namespace padvinder
