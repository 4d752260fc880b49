#pragma once
// Generated scene and asset files as text a reviewer can diff: every element of an "objects" or
// "children" list on its own line, indented by depth; everything else compact.

#include <string>

#include "platform/json.h"

namespace padvinder::level_compiler {

class JsonLayout {
 public:
  [[nodiscard]] static std::string Write(const engine::Json& document);
};

}  // namespace padvinder::level_compiler
