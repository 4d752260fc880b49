#pragma once
// Turns scene-file JSON into scene objects and live objects back into JSON (for copies).
//
// An object in a scene file:
//   { "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "ActionableBehavior", "enabled": true, "<field>": value, ... } ],
//     "children": [ ...objects... ] }
// Every key but "name" may be left out. References to objects are paths of names from a scene
// root ("Level/Door"), or from the root of the template, copy or scene root being built
// ("./Hinge", "." for the root itself).
//
// Any object may instead be an instance of a template (as levels share their controller rig), at
// the root or at any depth, inside another instance's children too:
//   { "template": "Templates/LevelController", "name": "...", "position": [...], ...,
//     "overrides": { "Child/Path": { "position": [...], "components": [...], "children": [...] } } }
// Keys beside "template" apply to the template's root, "overrides" to objects inside it (by path
// from its root, "." for the root). Placement keys replace the template's; a component whose type
// the object already has merges its fields into the first one of that type, others are added;
// children are appended. The instance keeps the template's name unless it gives one. The
// template's own "./" references reach inside the instance wherever it stands; the instance's
// keys are read as those of any object at its place (template_expansion.h).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "platform/json.h"

namespace engine {

class GameObject;
class Transform;
class World;

class SceneBuilder final : public FieldReadContext {
 public:
  SceneBuilder(World& world, std::string_view source) : _world(world), _source(source) {}

  // Objects nested deeper than this below a root are refused: far above any real scene.
  static constexpr int MaxDepth = 100;

  // Builds one object tree under `parent` (nullptr: a scene root). Nothing runs yet.
  GameObject& Build(const Json& object, Transform* parent);
  // Sets every deferred reference; then the built objects may go live.
  void ResolveReferences();
  // Removes what was built, without hooks (used when the build fails).
  void Discard();
  [[nodiscard]] const std::vector<GameObject*>& BuiltRoots() const { return _roots; }
  // Roots that scene paths in references do not reach: the scene this one replaces.
  void Hide(std::vector<const GameObject*> roots) { _hidden = std::move(roots); }

  void ResolveObject(std::string path, std::function<void(GameObject*)> assign) override;
  [[nodiscard]] Resources& GetResources() override;
  void Warn(const std::string& what) override;

  // Writes `object` and its subtree as scene-file JSON; references inside it become "./" paths.
  [[nodiscard]] static Json Write(World& world, const GameObject& object);

 private:
  struct PendingReference {
    std::string Path;
    std::string Where;
    GameObject* Root;  // what "./" paths start from
    std::function<void(GameObject*)> Assign;
  };

  GameObject& BuildObject(const Json& object, Transform* parent, const std::string& path, int depth);
  // The instance written out in full (template_expansion.h); `root`: it is a root being built.
  [[nodiscard]] Json ExpandTemplate(const Json& instance, const std::string& parentPath, bool root) const;
  void BuildComponent(GameObject& object, const Json& component, const std::string& where);
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const;
  GameObject* FindByPath(std::string_view path, GameObject* root) const;

  World& _world;
  std::string _source;
  std::vector<GameObject*> _roots;
  std::vector<const GameObject*> _hidden;
  std::vector<PendingReference> _references;
  GameObject* _currentRoot = nullptr;
  std::string _rootPath;  // the scene path of _currentRoot
  std::string _where;     // object path and component of the field being read
};

// A scene file or template that does not build: the message names the file and the object path.
class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
