#pragma once
// The JSON document type by name only: enough for headers that pass documents by reference.
// Code that reads, writes or builds a document includes platform/json.h.

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}  // namespace engine
