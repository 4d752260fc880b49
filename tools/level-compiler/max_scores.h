#pragma once
// The highest score of each level, by the rule the level's score keeper applies when the level
// starts: the finishing points of its world, the trophy's points when an object tagged
// "Collectible" is in the scene, and a pickup's points for each object tagged "Pickup". Counted
// over the objects the generated scene files build: every template instance, at any depth, is
// written out by the scene builder's own rules (engine/template_expansion.h). With the score
// keeper's own point values.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/json_fwd.h"

namespace padvinder::level_compiler {

class MaxScores {
 public:
  // The highest score of the level `scene` whose scene file is `sceneFile`. Throws
  // std::runtime_error naming the file when a template it instances does not read or expand, or
  // when it sets point values of its own (the maxima know only the default ones).
  [[nodiscard]] static int Of(const std::string& scene, const engine::Json& sceneFile,
                              const std::filesystem::path& content);
  // The maxima of `scenes`, in order, from their scene files under `content`. Throws
  // std::runtime_error naming a scene file that is missing or does not read.
  [[nodiscard]] static std::vector<int> For(const std::vector<std::string>& scenes,
                                            const std::filesystem::path& content);
};

}  // namespace padvinder::level_compiler
