#pragma once
// JSON pieces for the tool's output. Numbers are the shortest text that reads back to the same
// float, so designers see 0.1 and not 0.100000001.

#include <string>
#include <string_view>

#include "platform/math.h"

namespace padvinder::level_tool {

class JsonText {
 public:
  [[nodiscard]] static std::string Number(float value);
  [[nodiscard]] static std::string String(std::string_view text);
  // [x, y, z]
  [[nodiscard]] static std::string Vector(engine::Vector3 v);
};

}  // namespace padvinder::level_tool
