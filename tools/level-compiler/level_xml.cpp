/*
 * Writes a model's points as XML text in model order. ClassOf picks the class from the point type,
 * and coordinates go through Number, which the validator also uses for its messages.
 */
#include "level-compiler/level_xml.h"

#include <charconv>

namespace padvinder::level_compiler {
namespace {

// Several types share a class; the type attribute still tells stairs from plain floor. Types not
// listed fall through to "GridPoint".
const char* ClassOf(PointType type) {
  switch (type) {
    case PointType::walkable:
    case PointType::stairs:
      return "GridWalkable";
    case PointType::trigger:
      return "GridTrigger";
    case PointType::teleporter:
    case PointType::jump:
    case PointType::boost:
      return "GridMovement";
  }
  return "GridPoint";
}

std::string Position(const char* element, engine::Vector3 v) {
  return std::string("<") + element + " x=\"" + LevelXml::Number(v.x) + "\" y=\"" + LevelXml::Number(v.y) + "\" z=\"" +
         LevelXml::Number(v.z) + "\"/>";
}

}  // namespace

std::string LevelXml::Number(float value) {
  // Negative zero compares equal to 0, so this replaces it with plain zero.
  if (value == 0) value = 0;  // no "-0"
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars adds no terminating null, so the end comes from result.ptr.
  return std::string(buffer, result.ptr);
}

std::string LevelXml::Write(const LevelModel& model) {
  std::string xml = "<Level><Points>\n";
  for (const ModelPoint& point : model.Points) {
    // The same three types that ClassOf maps to GridMovement; keep both lists in step, as only
    // these get a Link.
    const bool movement =
        point.Type == PointType::teleporter || point.Type == PointType::jump || point.Type == PointType::boost;
    xml += std::string("<Point class=\"") + ClassOf(point.Type) + "\"><Info type=\"" + GridPoint::TypeName(point.Type) +
           "\" enabled=\"" + (point.Enabled ? "True" : "False") + "\" ids=\"" + ActionableIds::IdName(point.IdMask) +
           "\"/>" + Position("Position", point.Position);
    if (movement) xml += Position("Link", point.Link);
    xml += "<Neighbours>";
    for (const engine::Vector3 n : point.Neighbours) xml += Position("N", n);
    xml += "</Neighbours></Point>\n";
  }
  return xml + "</Points></Level>\n";
}

}  // namespace padvinder::level_compiler
