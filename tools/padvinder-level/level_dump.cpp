/*
 * Writes points as JSON text, choosing the fields by each object's class. Json joins the objects
 * that PointJson builds, and ClassName supplies the class name, which LevelCheck uses as well.
 */
#include "padvinder-level/level_dump.h"

#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "grid/grid_walkable.h"
#include "padvinder-level/json_text.h"

namespace padvinder::level_tool {
namespace {

std::string PointJson(const GridPoint& point) {
  std::string json = "{\"class\": " + JsonText::String(LevelDump::ClassName(point)) +
                     ", \"type\": " + JsonText::String(GridPoint::TypeName(point.PointType)) +
                     ", \"position\": " + JsonText::Vector(point.Position) +
                     ", \"enabled\": " + (point.Enabled ? "true" : "false");
  if (const auto* trigger = dynamic_cast<const GridTrigger*>(&point)) {
    // Printed as a signed 32-bit number, so a mask with its top bit set shows as negative.
    json += ", \"idMask\": " + std::to_string(static_cast<std::int32_t>(trigger->IdMask));
  }
  if (const auto* movement = dynamic_cast<const GridMovement*>(&point)) {
    json += ", \"link\": " + JsonText::Vector(movement->LinkedGridPoint);
  }
  json += ", \"neighbours\": ";
  // A missing list is written as null and an empty one as [], which keeps the two apart for the
  // reader.
  if (!point.NeighbourPosList) return json + "null}";
  json += "[";
  for (std::size_t i = 0; i < point.NeighbourPosList->size(); ++i) {
    json += (i > 0 ? ", " : "") + JsonText::Vector((*point.NeighbourPosList)[i]);
  }
  return json + "]}";
}

}  // namespace

// Goes by the object's dynamic class and ignores PointType, so that the two can be compared.
const char* LevelDump::ClassName(const GridPoint& point) {
  if (dynamic_cast<const GridWalkable*>(&point) != nullptr) return "GridWalkable";
  if (dynamic_cast<const GridTrigger*>(&point) != nullptr) return "GridTrigger";
  if (dynamic_cast<const GridMovement*>(&point) != nullptr) return "GridMovement";
  return "GridPoint";
}

std::string LevelDump::Json(const std::vector<std::unique_ptr<GridPoint>>& points) {
  std::string json = "[";
  for (std::size_t i = 0; i < points.size(); ++i) json += (i > 0 ? ",\n " : "\n ") + PointJson(*points[i]);
  // Without points the result is "[]" on one line; otherwise the closing bracket gets its own
  // line.
  return json + (points.empty() ? "]\n" : "\n]\n");
}

}  // namespace padvinder::level_tool
