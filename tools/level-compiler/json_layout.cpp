/*
 * Turns a JSON document into text by recursion. A value that holds no list under a known key goes
 * out as a compact dump, and an object that does is written member by member with its list
 * elements on separate lines.
 */
#include "level-compiler/json_layout.h"

namespace padvinder::level_compiler {
namespace {

bool IsList(const std::string& key) {
  return key == "objects" || key == "children" || key == "Steps" || key == "steps";
}

// Looks through nested objects only, so a list inside an array under another key does not count.
bool HoldsList(const engine::Json& value) {
  if (!value.is_object()) return false;
  for (const auto& [key, inner] : value.items()) {
    if ((IsList(key) && inner.is_array()) || HoldsList(inner)) return true;
  }
  return false;
}

void WriteValue(const engine::Json& value, int depth, std::string& out) {
  if (!HoldsList(value)) {
    out += value.dump();
    return;
  }
  out += "{";
  bool first = true;
  for (const auto& [key, inner] : value.items()) {
    out += first ? "" : ", ";
    first = false;
    out += engine::Json(key).dump() + ": ";
    if (!IsList(key) || !inner.is_array()) {
      WriteValue(inner, depth, out);
      continue;
    }
    out += "[";
    const std::string indent(static_cast<std::size_t>(depth + 1), ' ');
    for (std::size_t i = 0; i < inner.size(); ++i) {
      out += (i > 0 ? ",\n" : "\n") + indent;
      WriteValue(inner[i], depth + 1, out);
    }
    // An empty list closes at once as [], without a line break.
    out += inner.empty() ? "]" : "\n" + std::string(static_cast<std::size_t>(depth), ' ') + "]";
  }
  out += "}";
}

}  // namespace

std::string JsonLayout::Write(const engine::Json& document) {
  std::string out;
  WriteValue(document, 0, out);
  return out + "\n";
}

}  // namespace padvinder::level_compiler
