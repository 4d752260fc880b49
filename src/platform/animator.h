#pragma once
// Plays an animation controller (animator_controller.h) on its object: keeps the parameter
// values and the current state, and tells the state behaviours when states are entered and left.
//
// Animators are evaluated once a frame in the animation phase (after Updates and resumed
// sequences, before LateUpdates, see world.h), with the frame's game time (the time scale applies)
// times Speed, so whatever an Update or a sequence sets in a frame is seen in that same frame, and
// what a LateUpdate sets, in the next.
// One evaluation:
//   1. A state asked for with Play is entered now (the current one left) at time 0; nothing else.
//   2. The first evaluation with a controller enters its default state at time 0; nothing else.
//   3. The state's normalised time advances by delta time x Speed x the state's speed (x its
//      speed parameter) / its length; a state of length 0 goes straight to 1.
//   4. At most one transition fires: any-state transitions first, then the state's own, each in
//      asset order; the first whose conditions all hold and, if it has an exit time, whose exit
//      time has been reached. The exit time is reached when the normalised time is at or past it;
//      in a looping state an exit time below 1 is reached once a loop, in the evaluation that
//      passes exitTime + k (k = 0, 1, ...).
//   5. The state's motions are posed at its normalised time (clamped to 1), then its events
//      that the step reached are fired (below).
//   6. Firing resets the triggers its conditions use, completes the old state's motions, calls
//      OnStateExit on its behaviours, starts the new state at time 0 (its motions from where their
//      objects stand now), calls OnStateEnter on its behaviours and fires the new state's events
//      at time 0.
// Events: an event at time t fires when the state's normalised time reaches t (with the same
// hair of tolerance as exit times): in a looping state at t + k for every loop k (an event at 0
// fires on entry and at each new loop), otherwise once. One step fires each event of the state
// at most once, in time order, however many loops the step spans; a step that does not advance
// (time scale 0, a speed of 0) or goes backwards fires none; a state left before an event's time
// does not fire it (a step that reaches it and leaves in the same evaluation does, before the
// exit). Each event goes to every enabled AnimationEventReceiver component of the animator's
// object (animation_event_receiver.h), in component order; an event that none takes is warned
// about once per name and animator.
// So SetTrigger in an Update of frame N fires its transition, with both notifications, in frame N;
// a newly entered state's transitions are looked at from the next frame on; a state of length L
// left at exit time 1 goes in the first frame in which L seconds of it have been played.
// A trigger stays set until a transition uses it or ResetTrigger. Disabling the animator pauses
// it: state and parameters are kept.
//
// Parameters are addressed by name. An unknown name, or the wrong kind of parameter, logs one
// warning per name and animator and changes nothing; getters then answer 0 / false.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator_controller.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/state_machine_behaviour.h"

namespace engine {

class ComponentRegistry;

class Animator : public Component {
 public:
  float Speed = 1;

  void Fields(FieldVisitor& f) override {
    f("Controller", _controller);
    f("Speed", Speed);
    if (f.GetMode() == FieldVisitor::Mode::Read) Bind();
  }

  // Another controller: parameters back to its defaults, its default state entered at the next
  // evaluation, its behaviours made anew. Set from a behaviour, it takes effect after the
  // notifications under way.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int GetInteger(std::string_view name) const;
  [[nodiscard]] bool GetBool(std::string_view name) const;
  // Whether the controller has a parameter of that name (of any kind); never warns.
  [[nodiscard]] bool HasParameter(std::string_view name) const;

  // Enters the named state at the next evaluation, from wherever the animator is.
  void Play(std::string_view stateName);
  // The state being played; Name is empty before the first evaluation or without a controller.
  [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo() const;
  [[nodiscard]] bool IsInState(std::string_view stateName) const { return GetCurrentStateInfo().IsName(stateName); }

  // Adds a behaviour to the named state (false, logged, when there is no such state). Behaviours
  // added so are dropped when another controller is set.
  bool AddBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
  // Every behaviour of type T on any state, in state order.
  template <class T>
  [[nodiscard]] std::vector<T*> GetBehaviours() const {
    std::vector<T*> found;
    for (const auto& state : _behaviours) {
      for (const auto& b : state) {
        if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
      }
    }
    return found;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float Float = 0;
    int Int = 0;
    bool Bool = false;
  };
  // A motion of the current state, with the pose it started from.
  struct MotionRun {
    const AnimatorMotion* Motion;
    Ref<GameObject> Target;
    Quaternion StartRotation;
    Vector3 StartPosition;
  };
  // How far past a time a step may fall short and still count as there.
  static constexpr double Tolerance = 1e-6;

  // Takes up a controller set since the last call: parameters to their defaults, no state yet,
  // behaviours made from the registry.
  void Bind();
  friend class AnimatorPhase;
  void Evaluate(float deltaTime);
  void Enter(int state);
  void Notify(bool enter);
  void StartMotions();
  void PoseMotions(double normalizedTime);
  // Fires the current state's events that a step from `before` to `now` reaches.
  void FireEvents(double before, double now);
  void Deliver(const AnimatorEvent& event);
  [[nodiscard]] bool Ready(const AnimatorTransition& t, double before) const;
  [[nodiscard]] bool Holds(const AnimatorCondition& c) const;
  [[nodiscard]] float StateSpeed() const;
  // The value of a parameter of that kind, or nullptr (warned once) when there is none.
  [[nodiscard]] Value* Find(std::string_view name, AnimatorParameterType type) const;
  void WarnOnce(std::string_view name, const std::string& message) const;

  std::shared_ptr<const AnimatorController> _controller;
  std::shared_ptr<const AnimatorController> _bound;  // the one played; differs only while notifying
  mutable std::vector<Value> _values;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _behaviours;  // per state
  std::vector<MotionRun> _motions;
  int _state = -1;
  int _pendingPlay = -1;
  double _normalizedTime = 0;
  bool _evaluating = false;
  mutable std::set<std::string, std::less<>> _warned;
};

// The component types of this facility that scene files may name: "Animator".
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
