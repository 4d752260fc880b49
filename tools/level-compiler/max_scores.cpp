#include "level-compiler/max_scores.h"

#include <stdexcept>

#include "platform/files.h"
#include "progression/level_score.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;
using Points = LevelScore::ScorePoints;

Json ReadScene(const std::filesystem::path& file) {
  std::string error;
  const auto text = engine::Files::ReadAll(file);
  if (!text) throw std::runtime_error(file.string() + ": missing (build the levels first)");
  auto json = engine::ParseJson(*text, &error);
  if (!json) throw std::runtime_error(file.string() + ": " + error);
  return std::move(*json);
}

struct Count {
  int Pickups = 0;
  bool Trophy = false;
};

// Every object of the JSON, the templates it instances included (each once a scene, as the
// scene's objects do not share one).
void Walk(const Json& node, const std::filesystem::path& content, const std::string& file, Count& count) {
  if (node.is_array()) {
    for (const Json& item : node) Walk(item, content, file, count);
    return;
  }
  if (!node.is_object()) return;
  if (const auto tag = node.find("tag"); tag != node.end() && tag->is_string()) {
    if (*tag == "Pickup") ++count.Pickups;
    if (*tag == "Collectible") count.Trophy = true;
  }
  if (const auto type = node.find("type"); type != node.end() && *type == "LevelScore" && node.contains("Points")) {
    throw std::runtime_error(file + ": the level's own point values are not known to the maximum scores");
  }
  if (const auto instance = node.find("template"); instance != node.end() && instance->is_string()) {
    const std::string name = instance->get<std::string>();
    Walk(ReadScene(content / (name + ".json")), content, name, count);
  }
  for (const auto& item : node.items()) {
    if (item.key() != "template") Walk(item.value(), content, file, count);
  }
}

}  // namespace

int MaxScores::Of(const std::string& scene, const Json& sceneFile, const std::filesystem::path& content) {
  Count count;
  Walk(sceneFile, content, "Scenes/" + scene + ".json", count);
  return Points().MaxLevelScore(scene, count.Trophy, count.Pickups);
}

std::vector<int> MaxScores::For(const std::vector<std::string>& scenes, const std::filesystem::path& content) {
  std::vector<int> maxima;
  for (const std::string& scene : scenes) {
    maxima.push_back(Of(scene, ReadScene(content / "Scenes" / (scene + ".json")), content));
  }
  return maxima;
}

}  // namespace padvinder::level_compiler
