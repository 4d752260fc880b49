/*
 * Expands a template instance on a copy of the template's JSON, leaving both inputs unchanged.
 * Expand first lets Rebase rewrite the template's references, then has Apply merge the instance's
 * own keys into the root, and last applies each override to the object FindChild gives for its
 * path. Rebase has to come first: references written by the instance must stay as they are. A
 * problem ends the expansion with a TemplateError that names the place.
 */
#include "engine/template_expansion.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace engine {
namespace {

const std::set<std::string, std::less<>> kPlacementKeys = {"name",     "tag",      "layer", "active",
                                                           "position", "rotation", "scale"};

// Places in error messages: "Door" and "Hinge/Pin" give "Door/Hinge/Pin".
std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// The object at `path` (names joined by '/') among the children of `object`.
Json* FindChild(Json& object, std::string_view path) {
  Json* at = &object;
  std::size_t start = 0;
  // `<=` gives a path ending in '/' one more, empty step: "A/" looks below A for a child whose
  // name is empty or absent.
  while (at != nullptr && start <= path.size()) {
    // The minimum turns "not found" into the path's end, so the last name is taken whole and
    // `slash + 1` cannot wrap to 0.
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, slash - start);
    Json* next = nullptr;
    if (const auto children = at->find("children"); children != at->end() && children->is_array()) {
      for (Json& child : *children) {
        // The first child of that name is taken; later siblings with the same name cannot be
        // reached by path.
        if (child.is_object() && child.value("name", std::string()) == step) {
          next = &child;
          break;
        }
      }
    }
    at = next;
    start = slash + 1;
  }
  return at;
}

// At place "Rig/Arm", "." becomes "./Rig/Arm" and "./Hinge" becomes "./Rig/Arm/Hinge". In objects
// the values are rewritten, not the keys.
void RebaseValue(Json& value, const std::string& place) {
  if (value.is_string()) {
    // `text` refers into `value`, so each new string is built in full before the assignment
    // replaces it.
    const std::string& text = value.get_ref<const std::string&>();
    if (text == ".") {
      value = "./" + place;
    } else if (text.starts_with("./")) {
      value = "./" + place + "/" + text.substr(2);
    }
  } else if (value.is_structured()) {
    for (Json& inner : value) RebaseValue(inner, place);
  }
}

}  // namespace

Json TemplateExpansion::Expand(const Json& templateObject, const Json& instance, const std::string& place,
                               const std::string& label) {
  // Only the root is checked. An instance among the children stays in the result unexpanded.
  if (!templateObject.is_object() || templateObject.contains("template")) {
    throw TemplateError(label, "a template must be a plain object tree");
  }
  Json built = templateObject;
  Rebase(built, place);
  Json rootChange = instance;
  // Apply refuses keys it does not know, so these two must go first.
  rootChange.erase("template");
  rootChange.erase("overrides");
  Apply(built, rootChange, label);
  const auto overrides = instance.find("overrides");
  if (overrides == instance.end()) return built;
  if (!overrides->is_object()) throw TemplateError(label, "\"overrides\" must map object paths to changes");
  // The root change is already in, so a path can also reach children that the instance itself
  // added.
  for (const auto& [path, change] : overrides->items()) {
    Json* target = path == "." ? &built : FindChild(built, path);
    if (target == nullptr) throw TemplateError(label, "no object at '" + path + "' to override");
    Apply(*target, change, Join(label, path));
  }
  return built;
}

// Children get the same `place` as their parent, because "./" counts from the root and not from
// the object that holds the reference.
void TemplateExpansion::Rebase(Json& object, const std::string& place) {
  if (place.empty() || !object.is_object()) return;
  if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (Json& component : *components) RebaseValue(component, place);
  }
  if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
    for (Json& child : *children) Rebase(child, place);
  }
  // An instance inside the template: its changes are written at the template's places too.
  if (const auto overrides = object.find("overrides"); overrides != object.end() && overrides->is_object()) {
    for (Json& change : *overrides) Rebase(change, place);
  }
}

void TemplateExpansion::Apply(Json& object, const Json& change, const std::string& where) {
  if (!change.is_object()) throw TemplateError(where, "an override must be a JSON object");
  for (const auto& [key, value] : change.items()) {
    if (kPlacementKeys.contains(key)) {
      object[key] = value;
    } else if (key == "components" || key == "children") {
      if (!value.is_array()) throw TemplateError(where, "\"" + key + "\" must be a list");
      // Indexing creates a null entry when the object has no such list yet; the next line makes it
      // an empty one.
      Json& list = object[key];
      if (list.is_null()) list = Json::array();
      if (!list.is_array()) throw TemplateError(where, "the template's \"" + key + "\" must be a list");
      for (const Json& added : value) {
        Json* merged = nullptr;
        if (key == "components" && added.is_object() && added.contains("type")) {
          // The search also sees entries added by this same change: of two new components of one
          // type, the second merges into the first.
          const auto same = std::find_if(list.begin(), list.end(), [&](const Json& existing) {
            return existing.is_object() && existing.value("type", Json()) == added["type"];
          });
          if (same != list.end()) merged = &*same;
        }
        if (merged != nullptr) {
          // The merge is one level deep: a field given here replaces the old value whole, even an
          // object, and fields not given stay.
          merged->update(added);
        } else {
          list.push_back(added);
        }
      }
    } else {
      throw TemplateError(where, "unknown key '" + key + "'");
    }
  }
}

}  // namespace engine
