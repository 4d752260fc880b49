/*
 * Runs the state machine of a shared controller asset, posing child transforms, firing events and
 * telling behaviours as states come and go. Setters and Play only record what is wanted; Evaluate
 * acts on it, either entering a state or advancing time, and then takes at most one transition.
 * Values, behaviours and states are matched by index into the bound controller, so Bind rebuilds
 * the run-time data whenever the controller changes.
 */
#include "platform/animator.h"

#include <algorithm>

#include <cmath>

#include "platform/animation_event_receiver.h"
#include "platform/animator_phase.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"

namespace engine {
namespace {

const char* KindName(AnimatorParameterType type) {
  return EnumNames<AnimatorParameterType>::Names[static_cast<int>(type)];
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Find(name, AnimatorParameterType::Float)) v->Float = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Find(name, AnimatorParameterType::Int)) v->Int = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Find(name, AnimatorParameterType::Bool)) v->Bool = value;
}

// The trigger stays set until a transition that tests it fires, ResetTrigger clears it or another
// controller is bound, so it may be set well before it is needed.
void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->Bool = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->Bool = false;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Float);
  return v != nullptr ? v->Float : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Int);
  return v != nullptr ? v->Int : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Bool);
  return v != nullptr && v->Bool;
}

// Asks without the warning that the typed getters and setters log for an unknown name.
bool Animator::HasParameter(std::string_view name) const {
  return _bound != nullptr && _bound->FindParameter(name) >= 0;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  Bind();
}

void Animator::Play(std::string_view stateName) {
  const int state = _bound != nullptr ? _bound->FindState(stateName) : -1;
  if (state < 0) {
    WarnOnce(stateName, "no state '" + std::string(stateName) + "' to play");
    return;
  }
  // Taken up by the next Evaluate, which then neither advances time nor checks transitions. A
  // second Play before that replaces the first.
  _pendingPlay = state;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  if (_bound == nullptr || _state < 0) return info;
  const AnimatorState& s = _bound->States()[_state];
  info.Name = s.Name;
  info.NameHash = s.NameHash;
  info.Length = s.Length;
  info.NormalizedTime = static_cast<float>(_normalizedTime);
  info.Speed = s.Speed;
  info.Loop = s.Loop;
  return info;
}

// Behaviours added here last until another controller is bound. One added after the current
// state's entry was told hears only of the exit from that visit.
bool Animator::AddBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour) {
  const int state = _bound != nullptr ? _bound->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning("[Animation] " + World::PathOf(GetGameObject()) + ": no state '" + std::string(stateName) +
                 "' for a behaviour");
    return false;
  }
  _behaviours[state].push_back(std::move(behaviour));
  return true;
}

void Animator::OnEnable() { GetWorld().Service<AnimatorPhase>().Add(*this); }

void Animator::OnDisable() { GetWorld().Service<AnimatorPhase>().Remove(*this); }

void Animator::Bind() {
  // While Evaluate runs, the states and motions of the bound controller are in use, so a
  // controller set from a behaviour or an event waits for the Bind at the end of Evaluate. Setting
  // the same controller again keeps the state and the values.
  if (_bound == _controller || _evaluating) return;
  _bound = _controller;
  _state = -1;
  _pendingPlay = -1;
  _normalizedTime = 0;
  _values.clear();
  _behaviours.clear();
  _motions.clear();
  _warned.clear();
  if (_bound == nullptr) return;
  for (const AnimatorParameter& p : _bound->Parameters()) {
    Value v;
    // One default number fills the fields of every type: 0.5 gives Float 0.5, Int 0 and Bool true.
    // A trigger with a nonzero default therefore starts out set.
    v.Float = p.Default;
    v.Int = static_cast<int>(p.Default);
    v.Bool = p.Default != 0;
    _values.push_back(v);
  }
  const auto& registry = GetWorld().Service<StateMachineBehaviourRegistry>();
  _behaviours.resize(_bound->States().size());
  for (std::size_t i = 0; i < _bound->States().size(); ++i) {
    const AnimatorState& state = _bound->States()[i];
    for (const std::string& type : state.Behaviours) {
      if (auto behaviour = registry.Create(type)) {
        _behaviours[i].push_back(std::move(behaviour));
      } else {
        Log::Error("[Animation] " + _bound->Path() + ": unknown state behaviour '" + type + "' on state '" +
                   state.Name + "'");
      }
    }
  }
}

void Animator::Evaluate(float deltaTime) {
  if (_bound == nullptr) return;
  _evaluating = true;
  if (_pendingPlay >= 0) {
    // The request is cleared before entering, so a Play made by a behaviour or event during the
    // entry survives for the next Evaluate.
    Enter(std::exchange(_pendingPlay, -1));
  } else if (_state < 0) {
    Enter(_bound->DefaultState());
  } else {
    const AnimatorState& state = _bound->States()[_state];
    const double before = _normalizedTime;
    // Time is counted in passes through the state: with length 2 and speed 1, a step of 0.5 adds
    // 0.25. In a looping state it runs on past 1. A state of no length is at its end at once,
    // which also avoids dividing by zero.
    _normalizedTime = state.Length > 0 ? before + static_cast<double>(deltaTime) * StateSpeed() / state.Length
                                       : std::fmax(before, 1.0);
    // Posing comes first, so event receivers and behaviours find the children already where this
    // moment puts them.
    PoseMotions(_normalizedTime);
    FireEvents(before, _normalizedTime);
    const AnimatorTransition* fire = nullptr;
    // Transitions from any state go before the state's own, and the first ready one in list order
    // wins. One that leads back to the current state needs CanTransitionToSelf; without that check
    // a lasting condition would restart the state on every evaluation.
    for (const AnimatorTransition& t : _bound->AnyStateTransitions()) {
      if ((t.To != _state || t.CanTransitionToSelf) && Ready(t, before)) {
        fire = &t;
        break;
      }
    }
    for (std::size_t i = 0; fire == nullptr && i < state.Transitions.size(); ++i) {
      if (Ready(state.Transitions[i], before)) fire = &state.Transitions[i];
    }
    if (fire != nullptr) {
      // Only the transition that fires uses up its triggers; a trigger tested by others stays set
      // for a later evaluation.
      for (const AnimatorCondition& c : fire->Conditions) {
        if (c.Mode == AnimatorConditionMode::Trigger) _values[c.Parameter].Bool = false;
      }
      Enter(fire->To);
    }
  }
  _evaluating = false;
  Bind();
}

// Leaves the old state in its final pose, however early the transition fires, so the new motions
// start from a known place. The exit is told while _state still names the old state, the entry
// once time and motions are set up for the new one.
void Animator::Enter(int state) {
  if (_state >= 0) {
    PoseMotions(1);
    Notify(false);
  }
  _state = state;
  _normalizedTime = 0;
  StartMotions();
  Notify(true);
  // FireEvents takes only times past the previous one, starting from 0, so events at time 0 have
  // to be delivered on entry. In a looping state it fires them from the second pass on.
  for (const AnimatorEvent& event : _bound->States()[_state].Events) {
    if (event.Time <= 0) Deliver(event);
  }
}

void Animator::StartMotions() {
  _motions.clear();
  for (const AnimatorMotion& motion : _bound->States()[_state].Motions) {
    Transform* target = motion.Path.empty() ? &GetTransform() : GetTransform().Find(motion.Path);
    if (target == nullptr) {
      WarnOnce(motion.Path, "no child '" + motion.Path + "' to move");
      continue;
    }
    // The pose at entry is kept, and each later pose is worked out from it afresh, so rounding
    // does not add up over the frames.
    _motions.push_back({&motion, Ref<GameObject>(&target->Owner()), target->LocalRotation(), target->LocalPosition()});
  }
}

void Animator::PoseMotions(double normalizedTime) {
  const float f = static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
  // Eases in and out: a quarter of the way in time gives 0.0625 * 2.5, about 0.16 of the motion.
  const float eased = f * f * (3 - 2 * f);
  for (const MotionRun& run : _motions) {
    if (!run.Target) continue;
    Transform& t = run.Target->GetTransform();
    // The angles are scaled rather than the finished rotation, so a turn of 360 degrees goes all
    // the way round instead of standing still.
    const Quaternion turn = Quaternion::Euler(run.Motion->Rotate * eased);
    const Vector3 pivot = run.Motion->Pivot;
    t.SetLocalRotation(run.StartRotation * turn);
    // The pivot stays put: the target's origin goes round it.
    t.SetLocalPosition(run.StartPosition + run.StartRotation * (pivot - turn * pivot) + run.Motion->Move * eased);
  }
}

// Delivers the events after `before` and up to `now`. Both ends are shifted by the same Tolerance,
// so an event on the border of two steps fires in just one of them. In a loop, going from 1.9 to
// 2.1 with an event at 0 gives floor(1.9) + 1 = 2, which is due.
void Animator::FireEvents(double before, double now) {
  const AnimatorState& state = _bound->States()[_state];
  struct Due {
    double At;
    const AnimatorEvent* Event;
  };
  std::vector<Due> due;
  for (const AnimatorEvent& event : state.Events) {
    // The first time of the event past `before`: its time in the first loop not yet reached.
    double at = event.Time;
    if (state.Loop) at += std::fmax(0.0, std::floor(before + Tolerance - event.Time) + 1);
    if (at > before + Tolerance && at <= now + Tolerance) due.push_back({at, &event});
  }
  // A step across the loop's end can reach a late event before an early one: from 0.85 to 1.15,
  // the event at 0.9 comes before the one at 0.1, due at 1.1.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.At < b.At; });
  for (const Due& d : due) Deliver(*d.Event);
}

void Animator::Deliver(const AnimatorEvent& event) {
  bool taken = false;
  for (AnimationEventReceiver* receiver : GetGameObject().GetComponents<AnimationEventReceiver>()) {
    const auto* component = dynamic_cast<const Component*>(receiver);
    if (component != nullptr && !component->Enabled()) continue;
    // The call stands to the left of the "or", so every enabled receiver hears the event even
    // after another has taken it.
    taken = receiver->OnAnimationEvent(event.Name) || taken;
  }
  if (!taken) {
    // The prefix keeps this key apart from a parameter, state or path of the same name, which
    // share the one set of warnings.
    WarnOnce("event " + event.Name, "no component takes the animation event '" + event.Name + "' of state '" +
                                        _bound->States()[_state].Name + "'");
  }
}

void Animator::Notify(bool enter) {
  const AnimatorStateInfo info = GetCurrentStateInfo();
  const int state = _state;
  // By index: a behaviour may add behaviours while it is told.
  for (std::size_t i = 0; i < _behaviours[state].size(); ++i) {
    // Refers to the behaviour itself and not to its place in the list, which may move when the
    // list grows during the call.
    StateMachineBehaviour& b = *_behaviours[state][i];
    if (enter)
      b.OnStateEnter(*this, info);
    else
      b.OnStateExit(*this, info);
  }
}

bool Animator::Ready(const AnimatorTransition& t, double before) const {
  for (const AnimatorCondition& c : t.Conditions) {
    if (!Holds(c)) return false;
  }
  if (!t.HasExitTime) return true;
  // Frame steps do not add up exactly: a hair short of the exit time counts as there.
  const double now = _normalizedTime + Tolerance;
  // Here the whole elapsed time is compared, so the transition stays ready once the exit time has
  // passed and can still wait for its conditions. In a loop, an exit time of 2.5 means two and a
  // half passes.
  if (!_bound->States()[_state].Loop || t.ExitTime >= 1.0f) return now >= t.ExitTime;
  // Once a loop: some k >= 0 with before < exitTime + k <= now.
  const double passed = std::floor(now - t.ExitTime);
  // With exit time 0.75 and a step from 1.7 to 1.8, passed is floor(1.05) = 1, which is above
  // 0.95: ready. In the next step, to 1.9, it is still 1 but no longer above 1.05.
  return passed >= 0.0 && passed > before + Tolerance - t.ExitTime;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const Value& v = _values[c.Parameter];
  const bool isInt = _bound->Parameters()[c.Parameter].Type == AnimatorParameterType::Int;
  const float number = isInt ? static_cast<float>(v.Int) : v.Float;
  switch (c.Mode) {
    case AnimatorConditionMode::Greater:
      return number > c.Threshold;
    case AnimatorConditionMode::Less:
      return number < c.Threshold;
    case AnimatorConditionMode::Equals:
      // The threshold loses its fraction, so 2.9 compares as 2. The parser allows this mode and
      // NotEquals for Int parameters only.
      return v.Int == static_cast<int>(c.Threshold);
    case AnimatorConditionMode::NotEquals:
      return v.Int != static_cast<int>(c.Threshold);
    case AnimatorConditionMode::True:
    case AnimatorConditionMode::Trigger:
      return v.Bool;
    case AnimatorConditionMode::False:
      return !v.Bool;
  }
  return false;
}

// A negative SpeedParameter means none. Otherwise the value is read anew at each evaluation, so
// setting the parameter to 0 holds the state where it is.
float Animator::StateSpeed() const {
  const AnimatorState& state = _bound->States()[_state];
  return state.SpeedParameter >= 0 ? state.Speed * _values[state.SpeedParameter].Float : state.Speed;
}

// The typed getters and setters all come through here. An unknown name or a wrong type is warned
// about and gives nullptr, on which setters do nothing and getters return zero or false. The
// pointer is good only until the next Bind.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  const int index = _bound != nullptr ? _bound->FindParameter(name) : -1;
  if (index < 0) {
    WarnOnce(name, _bound != nullptr ? "no parameter '" + std::string(name) + "' in " + _bound->Path()
                                     : "no controller for parameter '" + std::string(name) + "'");
    return nullptr;
  }
  const AnimatorParameterType actual = _bound->Parameters()[index].Type;
  if (actual != type) {
    WarnOnce(name, "parameter '" + std::string(name) + "' is a " + KindName(actual) + ", not a " + KindName(type));
    return nullptr;
  }
  return &_values[index];
}

// The key is the name, not the message: a call repeated every frame logs once, and a second
// problem under the same name stays silent until another controller is bound.
void Animator::WarnOnce(std::string_view name, const std::string& message) const {
  if (!_warned.emplace(name).second) return;
  Log::Warning("[Animation] " + World::PathOf(GetGameObject()) + ": " + message);
}

void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace engine
