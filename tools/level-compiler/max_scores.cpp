/*
 * Works out maximum scores by walking a scene's JSON depth first. Count expands each template
 * instance as it meets it, reads the tags from the result and goes on into its children. Of then
 * hands the totals to the score keeper's own rule, and For repeats this for each scene file in a
 * list.
 */
#include "level-compiler/max_scores.h"

#include <stdexcept>

#include "engine/template_expansion.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/resources.h"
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

// The text at `key` of an object, or "".
std::string TextAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An empty parent adds no slash, so top-level paths start with the name itself.
std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// What the objects a scene builds hold: each template instance written out by the scene builder's
// own rules (template_expansion.h), at any depth.
class Count {
 public:
  Count(const std::filesystem::path& content, std::string file) : _templates(content), _file(std::move(file)) {}

  int Pickups = 0;
  bool Trophy = false;

  void Objects(const Json& list, const std::string& parentPath) {
    if (!list.is_array()) return;
    for (const Json& entry : list) Object(entry, parentPath);
  }

 private:
  void Object(const Json& entry, const std::string& parentPath) {
    if (!entry.is_object()) return;
    // Null stands for "no template", in which case the entry itself is read. Otherwise the
    // expanded object is used, so a tag that comes from the template counts too.
    const Json expanded = entry.contains("template") ? Expand(entry, parentPath) : Json();
    const Json& object = expanded.is_null() ? entry : expanded;
    const std::string path = Join(parentPath, TextAt(object, "name"));
    const std::string tag = TextAt(object, "tag");
    if (tag == "Pickup") ++Pickups;
    // A flag, not a count: a second "Collectible" changes nothing, while each "Pickup" adds one.
    if (tag == "Collectible") Trophy = true;
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
      for (const Json& component : *components) {
        // A LevelScore without "Points" passes, since it keeps the default values that the maximum
        // is computed from.
        if (component.is_object() && TextAt(component, "type") == "LevelScore" && component.contains("Points")) {
          throw std::runtime_error(_file + ": " + path +
                                   ": the level's own point values are not known to the maximum "
                                   "scores");
        }
      }
    }
    // Children come from the expanded object, so those a template brings are counted for each
    // instance: three instances of a template holding one pickup add three.
    if (const auto children = object.find("children"); children != object.end()) Objects(*children, path);
  }

  Json Expand(const Json& instance, const std::string& parentPath) {
    // The caller must have checked that "template" exists, because a const Json cannot be indexed
    // by a missing key.
    const Json& source = instance["template"];
    if (!source.is_string())
      throw std::runtime_error(_file + ": " + parentPath + ": \"template\" must be a resource path");
    const std::string name = source.get<std::string>();
    std::string error;
    const Json* object = _templates.LoadJson(name, &error);
    if (object == nullptr) throw std::runtime_error(_file + ": " + error);
    try {
      return engine::TemplateExpansion::Expand(*object, instance, "", Join(parentPath, name));
    } catch (const engine::TemplateError& e) {
      // Rethrown with the scene's file name, so callers have one exception type to handle.
      throw std::runtime_error(_file + ": " + e.what());
    }
  }

  engine::Resources _templates;
  std::string _file;
};

}  // namespace

int MaxScores::Of(const std::string& scene, const Json& sceneFile, const std::filesystem::path& content) {
  // This path serves error messages only; nothing is read from it here.
  Count count(content, "Scenes/" + scene + ".json");
  if (sceneFile.is_object()) {
    // A scene without "objects" counts no pickups and no trophy, and still gets a score from the
    // rule below.
    if (const auto objects = sceneFile.find("objects"); objects != sceneFile.end()) count.Objects(*objects, "");
  }
  return Points().MaxLevelScore(scene, count.Trophy, count.Pickups);
}

std::vector<int> MaxScores::For(const std::vector<std::string>& scenes, const std::filesystem::path& content) {
  std::vector<int> maxima;
  for (const std::string& scene : scenes) {
    // Entry i belongs to scenes[i]. A scene that fails throws out of the loop, so no partial list
    // is returned.
    maxima.push_back(Of(scene, ReadScene(content / "Scenes" / (scene + ".json")), content));
  }
  return maxima;
}

}  // namespace padvinder::level_compiler
