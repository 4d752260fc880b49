#pragma once
// What a dialogue or tutorial panel checks of its scene data, so that bad content is one clear
// log line naming the scene and the panel while the game goes on: the speaker's portrait, the
// next panel of a chain, and the chains of a panel owner.

#include <optional>
#include <string>
#include <vector>

#include "level_objects/actionable_behavior.h"

namespace engine {
class Component;
class Resources;
}  // namespace engine

namespace padvinder {

class PanelChecks {
 public:
  // How the log names a panel: "'Name' in scene 'Scene'".
  [[nodiscard]] static std::string Where(const engine::Component& panel);
  // The speaker's portrait among `sprites`, or none (logged) when it is missing. `where` names
  // the panel and its scene, `tag` the log's subject ("[Dialogue]").
  [[nodiscard]] static std::optional<std::string> Portrait(const engine::Resources& resources,
                                                           const std::vector<std::string>& sprites,
                                                           std::size_t character, const std::string& speaker,
                                                           const std::string& where, const std::string& tag);
  // Logs a next panel that a panel opening another on closing lacks, or that is no panel.
  static void Next(const ActionableBehavior* next, bool opensAnother, const std::string& where, const std::string& tag);
  // Logs the empty chains (`sizes`: each chain's panel count) and the names that occur twice
  // among `panels` (the names of every panel of the owner).
  static void Chains(const std::vector<std::size_t>& sizes, const std::vector<std::string>& panels,
                     const std::string& scene, const std::string& tag);
};

}  // namespace padvinder
