/*
 * Checks the scene data of panels and reports what is wrong through the error log, without
 * stopping the caller. No state is kept: the checks work on the values passed in, and Where builds
 * the text by which the log names a panel.
 */
#include "story/panel_checks.h"

#include <set>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace padvinder {

std::string PanelChecks::Where(const engine::Component& panel) {
  return "'" + panel.GetGameObject().Name() + "' in scene '" + panel.GetWorld().ActiveSceneName() + "'";
}

std::optional<std::string> PanelChecks::Portrait(const engine::Resources& resources,
                                                 const std::vector<std::string>& sprites, std::size_t character,
                                                 const std::string& speaker, const std::string& where,
                                                 const std::string& tag) {
  // The index is unsigned, so a negative speaker value converted to it becomes huge and is caught
  // here as well. With 5 sprites, 0 to 4 pass.
  if (character >= sprites.size()) {
    engine::Log::Error(tag + " Panel " + where + ": no portrait for " + speaker);
    return std::nullopt;
  }
  const std::string& sprite = sprites[character];
  // The name is tried as written, then with ".png": "Buck" passes when only "Buck.png" exists, and
  // "Buck" is what the caller gets back.
  if (!resources.Exists(sprite) && !resources.Exists(sprite + ".png")) {
    engine::Log::Error(tag + " Panel " + where + ": no portrait for " + speaker + " ('" + sprite + "' is missing)");
    return std::nullopt;
  }
  return sprite;
}

void PanelChecks::Next(const ActionableBehavior* next, bool opensAnother, const std::string& where,
                       const std::string& tag) {
  // No next panel is an error just for a panel that is to open one. The return also keeps the type
  // check below from using a null pointer.
  if (next == nullptr) {
    if (opensAnother) engine::Log::Error(tag + " Panel " + where + " opens another on closing but names none");
    return;
  }
  if (next->Type != ActionableIds::ActionableType::Tuto) {
    engine::Log::Error(tag + " Panel " + where + ": its next panel '" + next->GetGameObject().Name() +
                       "' is no panel (its actionable is not of type Tuto)");
  }
}

void PanelChecks::Chains(const std::vector<std::size_t>& sizes, const std::vector<std::string>& panels,
                         const std::string& scene, const std::string& tag) {
  for (std::size_t chain = 0; chain < sizes.size(); ++chain) {
    if (sizes[chain] == 0) {
      // The log counts chains from 1: sizes {2, 0} report chain 2.
      engine::Log::Error(tag + " Chain " + std::to_string(chain + 1) + " in scene '" + scene + "' is empty");
    }
  }
  std::set<std::string> seen;
  for (const std::string& name : panels) {
    // The insert fails for a name already seen, so a name used three times is logged twice.
    if (!seen.insert(name).second) {
      engine::Log::Error(tag + " Panel '" + name + "' in scene '" + scene +
                         "' is named twice: the panels of a scene need distinct names");
    }
  }
}

}  // namespace padvinder
