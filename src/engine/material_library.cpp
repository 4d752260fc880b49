/*
 * Hands out materials by asset path, building one from JSON on first request and remembering both
 * successes and failures, so later requests skip the read and a bad path is logged once.
 */
#include "platform/material_library.h"

#include "platform/log.h"
#include "platform/world.h"

namespace engine {

Material* MaterialLibrary::Load(std::string_view path) {
  if (const auto it = _materials.find(path); it != _materials.end()) return it->second.get();
  if (_failed.contains(path)) return nullptr;
  std::string error;
  const Json* json = _world.Resources().LoadJson(path, &error);
  // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
  const std::string name(path.substr(path.find_last_of('/') + 1));
  std::optional<Material> material;
  if (json != nullptr) {
    material = Material::FromJson(*json, name, error);
    if (!material) error = std::string(path) + ": " + error;
  }
  if (!material) {
    Log::Error("Material not loaded: " + error);
    _failed.emplace(path);
    return nullptr;
  }
  material->SetAssetPath(std::string(path));
  // The heap allocation keeps returned pointers valid while the map grows.
  auto owned = std::make_unique<Material>(std::move(*material));
  return _materials.emplace(std::string(path), std::move(owned)).first->second.get();
}

}  // namespace engine
