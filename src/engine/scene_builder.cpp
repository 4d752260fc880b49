/*
 * Builds object trees from JSON in two passes and writes live trees back to JSON. The first pass
 * goes down the tree: it expands a template entry, attaches the new object to the world, then
 * reads its placement, components and children. References met on the way are only queued, since
 * their targets may not exist yet; ResolveReferences looks them up once the trees stand. Errors
 * leave as SceneLoadError, and the caller then uses Discard to take the half-built roots out of
 * the world. Writing recurses in the same shape, with a context that decides how references are
 * spelled.
 */
#include "engine/scene_builder.h"

#include <algorithm>
#include <set>

#include "engine/template_expansion.h"
#include "platform/log.h"
#include "platform/world.h"

namespace engine {
namespace {

// Checked after template expansion, so "template" and "overrides" are not listed; an entry with
// "overrides" but no "template" is refused.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                        "rotation", "scale", "components", "children"};

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// The "name" an object in scene-file JSON gives, or "".
std::string NameIn(const Json& object) {
  const auto name = object.is_object() ? object.find("name") : object.end();
  return name != object.end() && name->is_string() ? name->get<std::string>() : std::string();
}

// Paths written for a copy: "./a/b" inside the copied tree, scene paths outside it.
class CopyWriteContext final : public FieldWriteContext {
 public:
  explicit CopyWriteContext(const GameObject& root) : _root(root) {}

  // Climbs from the object to the copied root, putting names in front: for Pin below Hinge below
  // the root it collects "Pin", then "Hinge/Pin", and returns "./Hinge/Pin". The root's own name
  // stays out, so the path still holds if the copy is renamed. If the climb ends without meeting
  // the root, the object lies outside the copy and gets its scene path.
  Json PathOf(const GameObject* object) override {
    if (object == nullptr) return nullptr;
    std::string relative;
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
      if (o == &_root) return relative.empty() ? "." : "./" + relative;
      relative = relative.empty() ? o->Name() : o->Name() + "/" + relative;
    }
    return World::PathOf(*object);
  }

 private:
  const GameObject& _root;
};

Json WriteObject(World& world, const GameObject& object, FieldWriteContext& context) {
  const Transform& t = object.GetTransform();
  Json out = {{"name", object.Name()},
              {"tag", object.Tag()},
              {"layer", object.Layer()},
              {"active", object.ActiveSelf()},
              {"position", FieldCodec<Vector3>::Write(t.LocalPosition(), context)},
              {"rotation", FieldCodec<Quaternion>::Write(t.LocalRotation(), context)},
              {"scale", FieldCodec<Vector3>::Write(t.LocalScale(), context)}};
  Json components = Json::array();
  for (const auto& component : object.Components()) {
    // An object waiting to be destroyed is written with an empty component list, but its children
    // are still visited.
    if (object.DestroyPending()) break;
    const std::string type = world.Components().NameOf(*component);
    if (type.empty()) continue;  // not registered: cannot be rebuilt by name
    Json c = {{"type", type}, {"enabled", component->Enabled()}};
    // The writer adds the fields to the same JSON object that holds "type" and "enabled", so `c`
    // may be moved away only after Fields has run.
    FieldVisitor writer = FieldVisitor::Writer(c, context);
    component->Fields(writer);
    components.push_back(std::move(c));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  for (const auto& child : object.Children()) children.push_back(WriteObject(world, *child, context));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

GameObject& SceneBuilder::Build(const Json& object, Transform* parent) {
  // The parent's path is worked out once here; BuildObject extends it name by name on the way
  // down.
  const std::string base = parent != nullptr ? World::PathOf(parent->Owner()) : std::string();
  return BuildObject(object, parent, base, 0);
}

// Checks the entry's shape and keys before creating anything, so a refused entry leaves no object
// of its own behind. Parents and siblings built earlier stay until Discard.
GameObject& SceneBuilder::BuildObject(const Json& entry, Transform* parent, const std::string& parentPath, int depth) {
  const bool root = depth == 0;
  if (!entry.is_object()) Fail(parentPath, "an object must be a JSON object");
  // The object passed to Build has depth 0, so depth 100 is accepted and 101 refused, before its
  // template is loaded.
  if (depth > MaxDepth) Fail(parentPath, "children nested more than " + std::to_string(MaxDepth) + " deep");
  Json expanded;
  if (entry.contains("template")) expanded = ExpandTemplate(entry, parentPath, root);
  // Refers to one of the two without copying; `expanded` has to live until the children are built
  // from it.
  const Json& object = expanded.is_null() ? entry : expanded;
  const auto name = object.find("name");
  if (name == object.end() || !name->is_string()) Fail(parentPath, "an object needs a \"name\" string");
  const std::string path = Join(parentPath, name->get<std::string>());
  for (const auto& [key, value] : object.items()) {
    if (!kObjectKeys.contains(key)) Fail(path, "unknown key '" + key + "'");
  }

  auto owned = std::make_unique<GameObject>(_world, name->get<std::string>());
  GameObject& built = *owned;
  // The world owns the object from here, so `built` was taken before the move. Attaching before
  // the fields are read lets Discard undo a failure further down.
  _world.Attach(std::move(owned), parent != nullptr ? &parent->Owner() : nullptr);
  // Depth 0 means the object Build was called for, even when it stands under an existing parent.
  // References queued while its tree is built keep it as the start of their "./" paths.
  if (root) {
    _roots.push_back(&built);  // from here on Discard removes it
    _currentRoot = &built;
    _rootPath = path;
  }
  // Wrong JSON types and codec errors are rethrown with the object's path. The SceneLoadError from
  // the layer check matches neither handler and passes through unchanged.
  try {
    if (const auto it = object.find("tag"); it != object.end()) built.SetTag(it->get<std::string>());
    if (const auto it = object.find("layer"); it != object.end()) {
      const int layer = it->get<int>();
      if (layer < 0 || layer > 31) Fail(path, "layer must be 0 to 31");
      built.SetLayer(layer);
    }
    if (const auto it = object.find("active"); it != object.end()) built.SetActive(it->get<bool>());
    Transform& t = built.GetTransform();
    if (const auto it = object.find("position"); it != object.end()) {
      Vector3 v;
      FieldCodec<Vector3>::Read(v, *it, *this);
      t.SetLocalPosition(v);
    }
    if (const auto it = object.find("rotation"); it != object.end()) {
      Quaternion q;
      FieldCodec<Quaternion>::Read(q, *it, *this);
      t.SetLocalRotation(q);
    }
    if (const auto it = object.find("scale"); it != object.end()) {
      Vector3 v;
      FieldCodec<Vector3>::Read(v, *it, *this);
      t.SetLocalScale(v);
    }
  } catch (const Json::exception& e) {
    Fail(path, e.what());
  } catch (const FieldError& e) {
    Fail(path, e.what());
  }
  // Components come before children, so a reference to "./Hinge" can be read while Hinge does not
  // exist; it waits in _references.
  if (const auto it = object.find("components"); it != object.end()) {
    if (!it->is_array()) Fail(path, "\"components\" must be a list");
    for (const Json& component : *it) BuildComponent(built, component, path);
  }
  if (const auto it = object.find("children"); it != object.end()) {
    if (!it->is_array()) Fail(path, "\"children\" must be a list");
    for (const Json& child : *it) BuildObject(child, &built.GetTransform(), path, depth + 1);
  }
  return built;
}

// Requires the "template" key to be present, which BuildObject checks before calling: indexing a
// const Json with a missing key is undefined.
Json SceneBuilder::ExpandTemplate(const Json& instance, const std::string& parentPath, bool root) const {
  const Json& source = instance["template"];
  const std::string name = NameIn(instance);
  // Errors found before the template is loaded can name the instance only if it gives its own
  // name; otherwise they point at the parent.
  const std::string at = name.empty() ? parentPath : Join(parentPath, name);
  if (!source.is_string()) Fail(at, "\"template\" must be a resource path");
  const std::string templatePath = source.get<std::string>();
  const ObjectTemplate* objectTemplate = _world.Resources().LoadTemplate(templatePath);
  if (objectTemplate == nullptr) Fail(at, "no template '" + templatePath + "'");
  const Json& object = objectTemplate->Object();
  // Where the instance stands from the root that "./" references start at (none for that root).
  std::string place;
  // With _rootPath "Level" and parentPath "Level/Door", the parent's place is "Door", and an
  // instance named "Hinge" stands at "Door/Hinge". Directly under the root the two paths are
  // equally long and the place is just "Hinge". For a root itself _rootPath is not yet set to its
  // path, so it must not be used.
  if (!root) {
    const std::string parentPlace = parentPath.size() > _rootPath.size() ? parentPath.substr(_rootPath.size() + 1) : "";
    place = Join(parentPlace, name.empty() ? NameIn(object) : name);
  }
  // The last argument labels errors: "Level/Door (Templates/Door)" for an instance named Door,
  // "Level/Templates/Door" for one without a name.
  try {
    return TemplateExpansion::Expand(object, instance, place,
                                     Join(parentPath, name.empty() ? templatePath : name + " (" + templatePath + ")"));
  } catch (const TemplateError& e) {
    Fail(e.Where, e.What);
  }
}

void SceneBuilder::BuildComponent(GameObject& object, const Json& component, const std::string& path) {
  if (!component.is_object()) Fail(path, "a component must be a JSON object");
  const auto type = component.find("type");
  if (type == component.end() || !type->is_string()) Fail(path, "a component needs a \"type\" string");
  const std::string typeName = type->get<std::string>();
  std::unique_ptr<Component> created = _world.Components().Create(typeName);
  if (!created) Fail(path, "unknown component type '" + typeName + "'");
  const std::string where = path + ": " + typeName;

  // The component names its fields through the same Fields method that later reads them, so a new
  // field is accepted here without a second list to keep up. Misspelled keys fail instead of being
  // ignored.
  FieldVisitor lister = FieldVisitor::Lister();
  created->Fields(lister);
  const std::set<std::string, std::less<>> known(lister.Names().begin(), lister.Names().end());
  for (const auto& [key, value] : component.items()) {
    if (key != "type" && key != "enabled" && !known.contains(key)) Fail(where, "unknown field '" + key + "'");
  }
  // Set before the component is added, so the object receives it already in that state.
  if (const auto it = component.find("enabled"); it != component.end()) {
    if (!it->is_boolean()) Fail(where, "\"enabled\" must be true or false");
    created->SetEnabled(it->get<bool>());
  }
  Component& added = object.AddComponent(std::move(created));
  // Must be set before the fields are read: ResolveObject and Warn take the location from it.
  _where = where;
  try {
    FieldVisitor reader = FieldVisitor::Reader(component, *this);
    added.Fields(reader);
  } catch (const FieldError& e) {
    Fail(where, e.what());
  }
}

void SceneBuilder::ResolveObject(std::string path, std::function<void(GameObject*)> assign) {
  // Stores the location and root as they are now, because both move on as later components and
  // roots are built.
  _references.push_back({std::move(path), _where, _currentRoot, std::move(assign)});
}

Resources& SceneBuilder::GetResources() { return _world.Resources(); }

void SceneBuilder::Warn(const std::string& what) { Log::Warning(_source + ": " + _where + ": " + what); }

// Returns nullptr when nothing matches, also for "." and "./" paths without a root. Scene paths
// split at the first slash: "Level/Door/Hinge" looks for a root "Level", then "Door/Hinge" below
// it. Roots may share a name, so a root that lacks the rest of the path does not end the search.
GameObject* SceneBuilder::FindByPath(std::string_view path, GameObject* root) const {
  if (path == ".") return root;
  if (path.starts_with("./")) {
    if (root == nullptr) return nullptr;
    Transform* found = root->GetTransform().Find(path.substr(2));
    return found != nullptr ? &found->Owner() : nullptr;
  }
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : _world.Roots()) {
    if (root->Name() != head || std::ranges::find(_hidden, root.get()) != _hidden.end()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return &found->Owner();
  }
  return nullptr;
}

// Call after the last Build, so that references between separately built roots find their targets.
// The first failure throws and leaves the queue filled; Discard empties it.
void SceneBuilder::ResolveReferences() {
  for (PendingReference& reference : _references) {
    GameObject* target = FindByPath(reference.Path, reference.Root);
    if (target == nullptr) Fail(reference.Where, "no object at '" + reference.Path + "'");
    try {
      reference.Assign(target);
    } catch (const FieldError& e) {
      Fail(reference.Where, "'" + reference.Path + "': " + e.what());
    }
  }
  _references.clear();
}

void SceneBuilder::Discard() {
  for (GameObject* root : _roots) _world.Detach(*root);
  _roots.clear();
  // Queued references point at discarded roots and must not be resolved later.
  _references.clear();
  _currentRoot = nullptr;
}

// The message reads "source: where: what", or "source: what" when the path is empty, as for a
// faulty scene root.
void SceneBuilder::Fail(const std::string& where, const std::string& what) const {
  throw SceneLoadError(_source + ": " + (where.empty() ? std::string() : where + ": ") + what);
}

Json SceneBuilder::Write(World& world, const GameObject& object) {
  CopyWriteContext context(object);
  return WriteObject(world, object, context);
}

}  // namespace engine
