#pragma once
// The shared material assets of a world, read once by resource path and kept (with the changes
// made to them) until the world goes. Reached as world.Service<MaterialLibrary>().

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/material.h"

namespace engine {

class World;

class MaterialLibrary {
 public:
  explicit MaterialLibrary(World& world) : _world(world) {}

  // The material at a resource path ("Materials/Glow"); nullptr, logged once, when it is missing
  // or malformed.
  [[nodiscard]] Material* Load(std::string_view path);
  // nullptr for an empty asset field.
  [[nodiscard]] Material* Get(const MaterialAsset& asset) { return asset.Path.empty() ? nullptr : Load(asset.Path); }

 private:
  World& _world;
  std::map<std::string, std::unique_ptr<Material>, std::less<>> _materials;
  std::set<std::string, std::less<>> _failed;
};

}  // namespace engine
