/*
 * Reads a solution in layers: Read loads and parses the file, FromJson checks the whole object,
 * and ReadStep and ReadPoint check one step and its point. A fault travels back up as text, and
 * the layers add the step number and then the file name. The first fault ends the reading, so a
 * caller gets a complete solution or none. Top-level members other than "frames" and "steps" are
 * ignored.
 */
#include "app/solution.h"

#include <cmath>

#include "platform/files.h"

namespace padvinder {
namespace {

using Step = Solution::Step;

std::optional<engine::Vector3> ReadPoint(const engine::Json& json) {
  if (!json.is_array() || json.size() != 3) return std::nullopt;
  float xyz[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!json[i].is_number() || !std::isfinite(json[i].get<double>())) return std::nullopt;
    xyz[i] = json[i].get<float>();
  }
  return engine::Vector3(xyz[0], xyz[1], xyz[2]);
}

// The step, or nothing with the fault in `error`.
std::optional<Step> ReadStep(const engine::Json& json, std::string& error) {
  // The exact member count refuses mixed or extra members: {"tap": ..., "wait": 1} has two where
  // one is allowed. A "tapObject" step needs two, and the second is checked to be "at" further
  // down.
  if (!json.is_object() || json.size() != (json.contains("tapObject") ? 2u : 1u)) {
    error =
        "not one of {\"tap\": [x, y, z]}, {\"tapObject\": name, \"at\": [x, y, z]}, {\"wait\": seconds}, "
        "{\"idle\": true}";
    return std::nullopt;
  }
  Step step;
  if (json.contains("tap")) {
    step.Type = Step::Kind::Tap;
    const auto at = ReadPoint(json["tap"]);
    if (!at) error = "\"tap\" is not a point of three numbers";
    // The zero point is only a filler after a fault; the step is then dropped at the end because
    // `error` is set.
    step.At = at.value_or(engine::Vector3());
  } else if (json.contains("tapObject")) {
    step.Type = Step::Kind::TapObject;
    const auto at = json.contains("at") ? ReadPoint(json["at"]) : std::nullopt;
    if (!json["tapObject"].is_string() || json["tapObject"].get_ref<const std::string&>().empty()) {
      error = "\"tapObject\" is not an object's name";
    } else if (!at) {
      error = "\"at\" of \"tapObject\" is not a point of three numbers";
    } else {
      step.Object = json["tapObject"].get<std::string>();
      step.At = *at;
    }
  } else if (json.contains("wait")) {
    step.Type = Step::Kind::Wait;
    const engine::Json& wait = json["wait"];
    // A value that is no number becomes -1, which falls outside the range and so shares its
    // message. The negated test below also refuses NaN, for which both comparisons are false.
    step.Seconds = wait.is_number() ? wait.get<double>() : -1;
    if (!(step.Seconds >= 0 && step.Seconds <= Solution::MostSeconds)) {
      error =
          "\"wait\" is not a number of seconds from 0 to " + std::to_string(static_cast<int>(Solution::MostSeconds));
    }
  } else if (json.contains("idle")) {
    // Type needs no assignment here, since a new Step is already Idle.
    if (json["idle"] != true) error = "\"idle\" is not true";
  } else {
    error = "unknown step " + json.dump();
  }
  // Faults are recognised by the text alone, so `error` must be empty on entry; FromJson passes a
  // fresh string for each step.
  if (!error.empty()) return std::nullopt;
  return step;
}

}  // namespace

std::optional<Solution> Solution::FromJson(const engine::Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Solution solution;
  if (json.contains("frames")) {
    const engine::Json& frames = json["frames"];
    // 4980 is accepted, but 4980.0 is refused because JSON parsing makes it a floating-point
    // number. Without "frames" the default cap stays.
    if (!frames.is_number_integer() || frames.get<std::int64_t>() <= 0 || frames.get<std::int64_t>() > MostFrames) {
      error = "\"frames\" is not a whole number from 1 to " + std::to_string(MostFrames);
      return std::nullopt;
    }
    solution.Frames = frames.get<std::int64_t>();
  }
  if (!json.contains("steps") || !json["steps"].is_array()) {
    error = "no list of \"steps\"";
    return std::nullopt;
  }
  // An empty list passes and gives a solution without steps.
  for (std::size_t i = 0; i < json["steps"].size(); ++i) {
    std::string fault;
    const auto step = ReadStep(json["steps"][i], fault);
    if (!step) {
      error = "step " + std::to_string(i + 1) + ": " + fault;
      return std::nullopt;
    }
    solution.Steps.push_back(*step);
  }
  return solution;
}

std::optional<Solution> Solution::Read(const std::filesystem::path& file, std::string& error) {
  // The reader's message names the file.
  const auto text = engine::Files::ReadBounded(file, engine::Files::MaxContentBytes, &error);
  if (!text) return std::nullopt;
  std::string fault;
  std::optional<Solution> solution;
  // Either the parser or FromJson fills `fault`, so the file name is added in one place for both.
  if (const auto json = engine::ParseJson(*text, &fault)) solution = FromJson(*json, fault);
  if (!solution) error = file.string() + ": " + fault;
  return solution;
}

}  // namespace padvinder
