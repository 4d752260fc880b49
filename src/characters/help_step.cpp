/*
 * Builds a HelpStep from a JSON object and refuses whatever it does not fully understand, throwing
 * std::invalid_argument with the key and the problem. FromJson checks the key names first, then
 * reads each field through helpers that share Find for lookup and Fail for errors.
 */
#include "characters/help_step.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace padvinder {
namespace {

using engine::Json;

// A field read in FromJson must be listed here too, or steps that use it are refused as having an
// unknown key.
constexpr std::array<std::string_view, 7> Keys = {"Name", "Step", "Position", "Id", "Enabled", "SendHelp", "HelpID"};

[[noreturn]] void Fail(std::string_view key, std::string_view problem) {
  throw std::invalid_argument("'" + std::string(key) + "': " + std::string(problem));
}

// Null comes back only for an optional key, so results for required ones are dereferenced
// unchecked. The pointer leads into `json` and lasts no longer than it.
const Json* Find(const Json& json, std::string_view key, bool required) {
  const auto it = json.find(key);
  if (it != json.end()) return &*it;
  if (required) Fail(key, "missing");
  return nullptr;
}

ActionableIds::ID ReadId(const Json& value, std::string_view key) {
  if (!value.is_string()) Fail(key, "expected identifier names such as \"ID_3\"");
  const auto id = ActionableIds::ParseId(value.get<std::string>());
  if (!id) Fail(key, "unknown identifier \"" + value.get<std::string>() + "\"");
  return *id;
}

// The fallback covers only an absent key; a null or a 1 is an error.
bool ReadBool(const Json& json, std::string_view key, bool fallback) {
  const Json* value = Find(json, key, false);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) Fail(key, "expected true or false");
  return value->get<bool>();
}

engine::Vector3 ReadPosition(const Json& value, std::string_view key) {
  if (!value.is_array() || value.size() != 3) Fail(key, "expected [x, y, z]");
  float xyz[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) Fail(key, "expected [x, y, z]");
    xyz[i] = value[i].get<float>();
  }
  return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

HelpStep HelpStep::FromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("expected an object of step fields");
  // Without this a misspelt optional key, such as "Enable", would silently leave the default in
  // place.
  for (const auto& item : json.items()) {
    if (std::find(Keys.begin(), Keys.end(), item.key()) == Keys.end()) Fail(item.key(), "unknown key");
  }
  HelpStep step;
  if (const Json* name = Find(json, "Name", false)) {
    if (!name->is_string()) Fail("Name", "expected text");
    step.Name = name->get<std::string>();
  }
  const Json& number = *Find(json, "Step", true);
  // 3 passes, 3.0 does not.
  if (!number.is_number_integer()) Fail("Step", "expected a whole number");
  step.Step = number.get<int>();
  step.Position = ReadPosition(*Find(json, "Position", true), "Position");
  step.Id = ReadId(*Find(json, "Id", true), "Id");
  // A step of no bit could never complete, and would hold back every step after it.
  if (step.Id == ActionableIds::ID{}) Fail("Id", "names no identifier");
  step.Enabled = ReadBool(json, "Enabled", true);
  step.SendHelp = ReadBool(json, "SendHelp", false);
  if (const Json* help = Find(json, "HelpID", false)) step.HelpID = ReadId(*help, "HelpID");
  return step;
}

}  // namespace padvinder
