/*
 * Reads an animator controller from JSON and checks it, so that the animator can follow its state
 * and parameter indices without testing them. Load fetches the JSON, and Parse runs a Parser that
 * fills a new controller in a fixed order, turning names into indices on the way. The first
 * problem found is thrown and leaves Parse as nullptr with a message. Once returned, the
 * controller is const and can be shared between animators, which keep their run-time values
 * themselves.
 */
#include "platform/animator_controller.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "platform/json.h"
#include "platform/resources.h"

namespace engine {
namespace {

// Carries a problem already worded with its place in the asset, and lets Parse tell it from the
// JSON library's own exceptions.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Refusing unknown keys turns a misspelt optional key into an error; otherwise its default would
// be used without a word.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) {
  if (!object.is_object()) throw AssetError(where + ": expected an object");
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) throw AssetError(where + ": unknown key '" + key + "'");
  }
}

// Returns nullptr only when the key is absent. A key written as null is found, and then fails the
// type check of the helper that asked.
const Json* Find(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

std::string RequireString(const Json& object, const char* key, const std::string& where) {
  const Json* value = Find(object, key);
  if (value == nullptr || !value->is_string()) throw AssetError(where + ": \"" + key + "\" must be a text");
  return value->get<std::string>();
}

float OptionalNumber(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* value = Find(object, key);
  if (value == nullptr) return fallback;
  // True and false count as 1 and 0, so a bool parameter's default can be written naturally; Bind
  // takes any nonzero default as true.
  if (value->is_boolean()) return value->get<bool>() ? 1.0f : 0.0f;
  if (!value->is_number()) throw AssetError(where + ": \"" + key + "\" must be a number");
  return value->get<float>();
}

bool OptionalBool(const Json& object, const char* key, bool fallback, const std::string& where) {
  const Json* value = Find(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) throw AssetError(where + ": \"" + key + "\" must be true or false");
  return value->get<bool>();
}

const Json& OptionalList(const Json& object, const char* key, const std::string& where) {
  // Static because a reference to it is returned and the callers loop over it after this function
  // has ended.
  static const Json empty = Json::array();
  const Json* value = Find(object, key);
  if (value == nullptr) return empty;
  if (!value->is_array()) throw AssetError(where + ": \"" + key + "\" must be a list");
  return *value;
}

// A name's place in EnumNames is taken as the enum's value, so the names must stand in the order
// of the enumerators, which must count up from 0 without gaps.
template <class E>
E RequireEnum(const Json& object, const char* key, const std::string& where) {
  const std::string name = RequireString(object, key, where);
  int i = 0;
  for (const char* n : EnumNames<E>::Names) {
    if (name == n) return static_cast<E>(i);
    ++i;
  }
  throw AssetError(where + ": unknown " + key + " '" + name + "'");
}

// Animator::Holds picks the field to read mainly by the mode, so a wrong pairing would test a
// field that the parameter's setter never changes: Greater on a trigger, for example, would look
// at its Float.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Float:
      return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEquals;
    case AnimatorParameterType::Bool:
      return mode == M::True || mode == M::False;
    case AnimatorParameterType::Trigger:
      return mode == M::Trigger;
  }
  return false;
}

}  // namespace

// Fills the controller in place and looks names up in the lists built so far. Entries are only
// ever appended, so an index handed out early stays right to the end.
class AnimatorController::Parser {
 public:
  explicit Parser(AnimatorController& out) : _out(out) {}

  void Run(const Json& asset) {
    const std::string& where = _out._path;
    CheckKeys(asset, {"parameters", "states", "defaultState", "anyState"}, where);
    // Parameters come before the states, because speed parameters and conditions are turned into
    // parameter indices as soon as they are read.
    for (const Json& p : OptionalList(asset, "parameters", where)) ReadParameter(p);
    const Json& states = OptionalList(asset, "states", where);
    // Evaluate enters the default state without asking whether there is one, so at least one state
    // is required.
    if (states.empty()) throw AssetError(where + ": no states");
    // Names first: transitions may lead to states listed after them.
    for (const Json& s : states) {
      CheckKeys(s,
                {"name", "length", "speed", "speedParameter", "loop", "behaviours", "motions", "events", "transitions"},
                where + ": state");
      AnimatorState state;
      state.Name = RequireString(s, "name", where + ": state");
      // Checked before the new state is added, or it would find itself. Names must differ because
      // a lookup returns the first match and a second state of that name could never be reached.
      if (_out.FindState(state.Name) >= 0) throw AssetError(where + ": state '" + state.Name + "' twice");
      state.NameHash = StringToHash(state.Name);
      _out._states.push_back(std::move(state));
    }
    // The first pass added one state for each entry, so the same index fits both lists. No state
    // is added any more, which keeps the reference passed to ReadState valid.
    for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i], _out._states[i]);
    const std::string anyWhere = where + ": any state";
    for (const Json& t : OptionalList(asset, "anyState", where)) _out._anyState.push_back(ReadTransition(t, anyWhere));
    if (Find(asset, "defaultState") != nullptr) {
      const std::string name = RequireString(asset, "defaultState", where);
      _out._defaultState = StateIndex(name, where);
    }
  }

 private:
  void ReadParameter(const Json& p) {
    const std::string where = _out._path + ": parameter";
    CheckKeys(p, {"name", "type", "default"}, where);
    AnimatorParameter parameter;
    parameter.Name = RequireString(p, "name", where);
    const std::string named = where + " '" + parameter.Name + "'";
    if (_out.FindParameter(parameter.Name) >= 0) throw AssetError(named + " twice");
    parameter.Type = RequireEnum<AnimatorParameterType>(p, "type", named);
    parameter.Default = OptionalNumber(p, "default", 0, named);
    _out._parameters.push_back(std::move(parameter));
  }

  // Each key may be left out. An empty path later means the animator's own object, and a missing
  // vector is zero, giving no turn, no shift or a pivot at the target's origin.
  static AnimatorMotion ReadMotion(const Json& m, const std::string& where) {
    CheckKeys(m, {"path", "rotate", "move", "pivot"}, where);
    AnimatorMotion motion;
    if (Find(m, "path") != nullptr) motion.Path = RequireString(m, "path", where);
    motion.Rotate = OptionalVector(m, "rotate", where);
    motion.Move = OptionalVector(m, "move", where);
    motion.Pivot = OptionalVector(m, "pivot", where);
    return motion;
  }

  static AnimatorEvent ReadEvent(const Json& e, const std::string& where) {
    CheckKeys(e, {"time", "name"}, where);
    AnimatorEvent event;
    event.Name = RequireString(e, "name", where);
    if (event.Name.empty()) throw AssetError(where + ": \"name\" must not be empty");
    const std::string named = where + " '" + event.Name + "'";
    const Json* time = Find(e, "time");
    if (time == nullptr || !time->is_number()) throw AssetError(named + ": \"time\" must be a number");
    event.Time = time->get<float>();
    // The time is a fraction of one pass, 0.5 being halfway. The loop arithmetic in
    // Animator::FireEvents counts on this range. Written as a negation, the test refuses a NaN as
    // well.
    if (!(event.Time >= 0 && event.Time <= 1)) throw AssetError(named + ": \"time\" must be from 0 to 1");
    return event;
  }

  static Vector3 OptionalVector(const Json& object, const char* key, const std::string& where) {
    const Json* value = Find(object, key);
    if (value == nullptr) return {};
    const bool ok = value->is_array() && value->size() == 3 &&
                    std::all_of(value->begin(), value->end(), [](const Json& n) { return n.is_number(); });
    if (!ok) throw AssetError(where + ": \"" + key + "\" must be three numbers");
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
  }

  void ReadState(const Json& s, AnimatorState& state) {
    const std::string where = _out._path + ": state '" + state.Name + "'";
    state.Length = OptionalNumber(s, "length", 1, where);
    // Zero is allowed: Evaluate then puts the state straight at its end instead of dividing by the
    // length.
    if (state.Length < 0) throw AssetError(where + ": negative length");
    state.Speed = OptionalNumber(s, "speed", 1, where);
    state.Loop = OptionalBool(s, "loop", false, where);
    if (Find(s, "speedParameter") != nullptr) {
      state.SpeedParameter = ParameterIndex(RequireString(s, "speedParameter", where), where);
      // Animator::StateSpeed multiplies by the value's Float field, which SetInteger and SetBool
      // leave alone, so another type would give a speed that never changes.
      if (_out._parameters[state.SpeedParameter].Type != AnimatorParameterType::Float) {
        throw AssetError(where + ": speedParameter must be a float parameter");
      }
    }
    for (const Json& b : OptionalList(s, "behaviours", where)) {
      if (!b.is_string()) throw AssetError(where + ": behaviours must be type names");
      // Only the name is kept. It is looked up when an animator binds the controller, so an
      // unknown type does not fail the load but is logged there.
      state.Behaviours.push_back(b.get<std::string>());
    }
    for (const Json& m : OptionalList(s, "motions", where)) state.Motions.push_back(ReadMotion(m, where + ": motion"));
    for (const Json& e : OptionalList(s, "events", where)) state.Events.push_back(ReadEvent(e, where + ": event"));
    // Animator::Enter delivers the events at time 0 in list order, so events with equal times must
    // keep the order they have in the asset.
    std::stable_sort(state.Events.begin(), state.Events.end(),
                     [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.Time < b.Time; });
    const Json& transitions = OptionalList(s, "transitions", where);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      // The order is kept because the first ready transition wins. Transitions have no names, so
      // messages give their index, counted from 0.
      state.Transitions.push_back(ReadTransition(transitions[i], where + ", transition " + std::to_string(i)));
    }
  }

  AnimatorTransition ReadTransition(const Json& t, const std::string& where) {
    CheckKeys(t, {"to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"}, where);
    AnimatorTransition transition;
    transition.To = StateIndex(RequireString(t, "to", where), where);
    transition.HasExitTime = OptionalBool(t, "hasExitTime", false, where);
    // Counted in passes through the state, not seconds: 0.5 is halfway, and the default 1 is the
    // end of the first pass. It is read even without "hasExitTime", but then has no effect.
    transition.ExitTime = OptionalNumber(t, "exitTime", 1, where);
    transition.CanTransitionToSelf = OptionalBool(t, "canTransitionToSelf", false, where);
    for (const Json& c : OptionalList(t, "conditions", where)) transition.Conditions.push_back(ReadCondition(c, where));
    // With neither, Animator::Ready would say yes at once, and the state would be left on the
    // first evaluation after its entry.
    if (transition.Conditions.empty() && !transition.HasExitTime) {
      throw AssetError(where + ": a transition needs conditions or an exit time");
    }
    return transition;
  }

  AnimatorCondition ReadCondition(const Json& c, const std::string& where) {
    CheckKeys(c, {"parameter", "mode", "threshold"}, where + ": condition");
    AnimatorCondition condition;
    const std::string name = RequireString(c, "parameter", where + ": condition");
    // The parameter is resolved before the mode is checked, since its type decides which modes
    // fit.
    condition.Parameter = ParameterIndex(name, where);
    condition.Mode = RequireEnum<AnimatorConditionMode>(c, "mode", where + ": condition on '" + name + "'");
    const AnimatorParameterType type = _out._parameters[condition.Parameter].Type;
    if (!ModeFits(condition.Mode, type)) {
      throw AssetError(where + ": mode '" + EnumNames<AnimatorConditionMode>::Names[static_cast<int>(condition.Mode)] +
                       "' does not fit the " + EnumNames<AnimatorParameterType>::Names[static_cast<int>(type)] +
                       " parameter '" + name + "'");
    }
    // Only the comparing modes use the threshold; True, False and Trigger ignore it.
    condition.Threshold = OptionalNumber(c, "threshold", 0, where);
    return condition;
  }

  // Turns the -1 of a failed lookup into an error, as ParameterIndex does for parameters. The
  // animator uses these indices directly, so a negative one must not get into the controller.
  int StateIndex(const std::string& name, const std::string& where) const {
    const int index = _out.FindState(name);
    if (index < 0) throw AssetError(where + ": unknown state '" + name + "'");
    return index;
  }

  int ParameterIndex(const std::string& name, const std::string& where) const {
    const int index = _out.FindParameter(name);
    if (index < 0) throw AssetError(where + ": unknown parameter '" + name + "'");
    return index;
  }

  // Owned by Parse, which keeps it alive for the whole run. It is incomplete until Run returns.
  AnimatorController& _out;
};

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& asset, std::string path,
                                                                    std::string* error) {
  auto controller = std::make_shared<AnimatorController>();
  controller->_path = std::move(path);
  try {
    // If this throws, the half-filled controller is released on return, so callers never get to
    // see it.
    Parser(*controller).Run(asset);
  } catch (const AssetError& e) {
    if (error != nullptr) *error = e.what();
    return nullptr;
  } catch (const Json::exception& e) {
    // The library's messages do not name the asset, so its path is put in front here; an
    // AssetError already begins with it.
    if (error != nullptr) *error = controller->_path + ": " + e.what();
    return nullptr;
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(Resources& resources, std::string_view path,
                                                                   std::string* error) {
  const Json* asset = resources.LoadJson(path, error);
  if (asset == nullptr) return nullptr;
  return Parse(*asset, std::string(path), error);
}

int AnimatorController::StringToHash(std::string_view name) {
  // FNV-1a: cheap, and the same in every run and on every platform.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Plain char is signed on some platforms. Without the cast, a byte above 127 would be widened
    // with its sign there and give a different hash.
    hash ^= static_cast<unsigned char>(c);
    // The product is meant to wrap at 32 bits, which unsigned arithmetic guarantees.
    hash *= 16777619u;
  }
  // Values with the top bit set come out negative, so hashes are fit for comparing for equality,
  // not for use as indices.
  return static_cast<int>(hash);
}

// The index also fits the animator's _values, which Bind builds in the same order. While parsing,
// -1 is the answer that lets a new name in.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i) {
    if (_parameters[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

// The index also selects the state's list in the animator's _behaviours, which has one entry for
// each state.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
