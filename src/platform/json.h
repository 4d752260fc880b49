#pragma once
// JSON documents (scene files, templates, assets, web replies).

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;
}  // namespace engine
