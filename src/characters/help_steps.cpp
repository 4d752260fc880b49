/*
 * Turns a level's help asset into a shared, read-only list of steps. Load fetches the JSON through
 * the resources and hands it to Parse, which checks the outer object and then converts the entries
 * in list order. The first bad entry ends the work, and the caller gets either the whole list or
 * nullptr.
 */
#include "characters/help_steps.h"

#include <stdexcept>

namespace padvinder {

std::shared_ptr<const HelpSteps> HelpSteps::Load(engine::Resources& resources, std::string_view path,
                                                 std::string* error) {
  const engine::Json* asset = resources.LoadJson(path, error);
  if (asset == nullptr) return nullptr;
  return Parse(*asset, std::string(path), error);
}

std::shared_ptr<const HelpSteps> HelpSteps::Parse(const engine::Json& asset, std::string path, std::string* error) {
  const auto fail = [&](const std::string& problem) -> std::shared_ptr<const HelpSteps> {
    if (error != nullptr) *error = path + ": " + problem;
    return nullptr;
  };
  if (!asset.is_object()) return fail("expected an object with \"Steps\"");
  for (const auto& item : asset.items()) {
    if (item.key() != "Steps") return fail("unknown key '" + item.key() + "'");
  }
  const auto list = asset.find("Steps");
  if (list == asset.end() || !list->is_array()) return fail("'Steps': expected a list of steps");
  std::vector<HelpStep> steps;
  steps.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    // FromJson names only the key, so the entry's index is added here, counted from 0: a bad
    // second entry is reported as Steps[1].
    try {
      steps.push_back(HelpStep::FromJson((*list)[i]));
    } catch (const std::invalid_argument& e) {
      return fail("Steps[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return std::make_shared<const HelpSteps>(std::move(path), std::move(steps));
}

}  // namespace padvinder
