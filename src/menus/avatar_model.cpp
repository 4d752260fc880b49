/*
 * Copies the template's object and rebuilds its component list without the types in leftOut,
 * keeping the others in their order.
 */
#include "menus/avatar_model.h"

#include <algorithm>
#include <string>

#include "platform/object_template.h"

namespace padvinder {

engine::Json AvatarModel(const engine::ObjectTemplate& levelAvatar, std::span<const std::string_view> leftOut) {
  engine::Json object = levelAvatar.Object();
  engine::Json components = engine::Json::array();
  if (const auto found = object.find("components"); found != object.end() && found->is_array()) {
    for (const engine::Json& component : *found) {
      const std::string type = component.value("type", std::string());
      if (std::ranges::find(leftOut, type) == leftOut.end()) components.push_back(component);
    }
  }
  // A missing list, or one that isn't an array, becomes an empty array, so the result has this key
  // either way.
  object["components"] = std::move(components);
  return object;
}

}  // namespace padvinder
