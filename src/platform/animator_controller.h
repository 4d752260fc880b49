#pragma once
// Animation controllers: the state machines behind a character's animations, kept as JSON assets
// ("Animators/Player") and shared, immutable, by every Animator that plays them.
//
//   {
//     "parameters": [ {"name": "WalkBlend", "type": "float", "default": 0},
//                     {"name": "Jump", "type": "trigger"} ],
//     "defaultState": "Idle",                               (optional; else the first state)
//     "states": [
//       {"name": "Idle", "length": 1.2, "loop": true, "speed": 1, "speedParameter": "WalkSpeed",
//        "behaviours": ["AnimationLength"],
//        "events": [ {"time": 0.25, "name": "PlayFootStep"}, {"time": 0.75, "name": "PlayFootStep"} ],
//        "motions": [ {"path": "Handle", "rotate": [0, 0, -50], "move": [0, 0.1, 0],
//                      "pivot": [-0.4, 0, 0]} ],
//        "transitions": [ {"to": "Jump", "conditions": [ {"parameter": "Jump", "mode": "trigger"} ]},
//                         {"to": "Rest", "hasExitTime": true, "exitTime": 0.9} ]}
//     ],
//     "anyState": [ {"to": "Death", "conditions": [ {"parameter": "Die", "mode": "trigger"} ]} ]
//   }
//
// Parameter types: "float", "int", "bool", "trigger". Condition modes by parameter type: float
// "greater" / "less" a "threshold"; int "greater", "less", "equals", "notEquals" a "threshold";
// bool "true" / "false"; trigger "trigger". A state's "length" is in seconds at speed 1 (default
// 1), "speed" multiplies it, and "speedParameter" names a float parameter that multiplies it too.
// An any-state transition leads to the state it starts from only with "canTransitionToSelf".
// A state's "motions" are what it does to the object (or the child at "path", "" for the object
// itself) over its first play-through: turn by "rotate" (Euler degrees) and shift by "move" (local
// units), relative to where the object stood when the state was entered, eased in and out; a
// "pivot" (a point in the target's own axes, default its origin) stays where it is while the
// target turns, so a door's leaf swings about its hinge. A state left early completes its
// motions, so a lever pulled twice quickly still ends where it should.
// A state's "events" are named at a "time" from 0 to 1 of the state's length; the animator hands
// them to the components of its object that take them (animation_event_receiver.h, animator.h).
// Unknown keys, states, parameters and modes are errors, so a typo is found when the asset loads.
// Controller fields hold the resource path (asset_field.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_field.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/math.h"

namespace engine {

class Resources;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr const char* Names[] = {"float", "int", "bool", "trigger"};
};

struct AnimatorParameter {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::Float;
  float Default = 0;  // ints and bools too (0 / 1)
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEquals, True, False, Trigger };

template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr const char* Names[] = {"greater", "less", "equals", "notEquals", "true", "false", "trigger"};
};

struct AnimatorCondition {
  int Parameter = 0;  // index into Parameters()
  AnimatorConditionMode Mode = AnimatorConditionMode::True;
  float Threshold = 0;
};

struct AnimatorTransition {
  int To = 0;  // index into States()
  std::vector<AnimatorCondition> Conditions;
  bool HasExitTime = false;
  float ExitTime = 1;  // normalised time of the state it leaves
  bool CanTransitionToSelf = false;
};

struct AnimatorMotion {
  std::string Path;  // of a child of the animator's object; empty for the object itself
  Vector3 Rotate;    // Euler degrees over the state's first play-through
  Vector3 Move;      // local units
  Vector3 Pivot;     // the point the turn is about, in the target's own axes
};

struct AnimatorEvent {
  float Time = 0;  // normalised time of its state, 0 to 1
  std::string Name;
};

struct AnimatorState {
  std::string Name;
  int NameHash = 0;
  float Length = 1;
  float Speed = 1;
  int SpeedParameter = -1;  // a float parameter, or -1
  bool Loop = false;
  std::vector<std::string> Behaviours;  // type names in the StateMachineBehaviourRegistry
  std::vector<AnimatorMotion> Motions;
  std::vector<AnimatorEvent> Events;  // by time; events of the same time in asset order
  std::vector<AnimatorTransition> Transitions;
};

class AnimatorController {
 public:
  // nullptr, with the reason in `error`, for a malformed asset. `path` becomes its Path().
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Parse(const Json& asset, std::string path,
                                                                       std::string* error = nullptr);
  // The asset at a resource path; nullptr (reason in `error`) when it is missing or malformed.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(Resources& resources, std::string_view path,
                                                                      std::string* error = nullptr);
  // The hash by which states are also known (stable across runs).
  [[nodiscard]] static int StringToHash(std::string_view name);

  // The resource path it came from, which also names it in messages.
  [[nodiscard]] const std::string& Path() const { return _path; }
  [[nodiscard]] const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  [[nodiscard]] const std::vector<AnimatorState>& States() const { return _states; }
  [[nodiscard]] const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }
  [[nodiscard]] int DefaultState() const { return _defaultState; }
  // Index of a parameter or state by name; -1 when there is none.
  [[nodiscard]] int FindParameter(std::string_view name) const;
  [[nodiscard]] int FindState(std::string_view name) const;

 private:
  class Parser;

  std::string _path;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _anyState;
  int _defaultState = 0;
};

}  // namespace engine
