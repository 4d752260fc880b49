#include "platform/json.h"

#include <algorithm>

namespace engine {
namespace {

// Where the text first opens more than MaxJsonDepth objects and lists, if it does.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > MaxJsonDepth) return i;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::nullopt;
}

// The library's own tree builder, remembering where it stopped at a fault.
class PlacingParser final : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit PlacingParser(Json& root) : json_sax_dom_parser(root, false) {}

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    _position = position;
    _what = e.what();
    return json_sax_dom_parser::parse_error(position, token, e);
  }

  [[nodiscard]] std::size_t Position() const { return _position; }
  [[nodiscard]] const std::string& What() const { return _what; }

 private:
  std::size_t _position = 0;
  std::string _what;
};

// The library's message without its "[json.exception...] " tag and its own place.
std::string Fault(std::string what) {
  if (what.starts_with("[json.exception.")) what.erase(0, std::min(what.find("] "), what.size() - 2) + 2);
  if (what.starts_with("parse error at line ")) what.erase(0, std::min(what.find(": "), what.size() - 2) + 2);
  return what;
}

// The line and column of the last character read before `position`.
std::string Place(std::string_view text, std::size_t position) {
  const std::string_view before = text.substr(0, std::min(position, text.size()));
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(std::max<std::size_t>(column, 1));
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  std::size_t position = 0;
  std::string fault;
  if (const auto deep = TooDeepAt(text)) {
    if (error != nullptr)
      *error = Place(text, *deep + 1) + ": nested more than " + std::to_string(MaxJsonDepth) + " levels deep";
    return std::nullopt;
  }
  Json root;
  PlacingParser parser(root);
  try {
    if (Json::sax_parse(text, &parser) && !root.is_discarded()) return root;
    position = parser.Position();
    fault = Fault(parser.What());
  } catch (const Json::exception& e) {  // invalid UTF-8 in a string, and the like
    fault = Fault(e.what());
  }
  if (error != nullptr) *error = Place(text, position) + ": " + fault;
  return std::nullopt;
}

}  // namespace engine
