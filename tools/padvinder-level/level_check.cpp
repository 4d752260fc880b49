/*
 * Checks a loaded list of points and describes what is wrong in lines of text. Checker first
 * indexes the points by position, then visits them in order, looking up duplicates, neighbours and
 * links in that index. The index must be complete before the first check, since a point may refer
 * to a later one.
 */
#include "padvinder-level/level_check.h"

#include <unordered_map>

#include "grid/grid_movement.h"
#include "padvinder-level/json_text.h"
#include "padvinder-level/level_dump.h"

namespace padvinder::level_tool {
namespace {

using Type = GridPoint::PointTypeName;
using Index = std::unordered_map<engine::Vector3, std::size_t, engine::Vector3KeyHash, engine::Vector3KeyEqual>;

std::string Text(engine::Vector3 v) {
  return "(" + JsonText::Number(v.x) + ", " + JsonText::Number(v.y) + ", " + JsonText::Number(v.z) + ")";
}

// The class the agents take a point of this type for; null for a type the game does not know.
const char* ClassFor(Type type) {
  switch (type) {
    case Type::walkable:
    case Type::stairs:
      return "GridWalkable";
    case Type::trigger:
      return "GridTrigger";
    case Type::teleporter:
    case Type::jump:
    case Type::boost:
      return "GridMovement";
  }
  // Reached by a value that matches no case, such as a number from a file that names no type.
  return nullptr;
}

const char* LinkRole(Type type) {
  switch (type) {
    case Type::teleporter:
      return "teleport target";
    case Type::jump:
      return "jump target";
    case Type::boost:
      return "boost direction point";
    default:
      return "link";
  }
}

// Serves one run: it refers to the caller's points, which must outlive it, and Run moves the
// findings out.
class Checker {
 public:
  explicit Checker(const std::vector<std::unique_ptr<GridPoint>>& points) : _points(points) {
    // try_emplace leaves an existing entry alone, so the first point at a position keeps it.
    for (std::size_t i = 0; i < points.size(); ++i) _index.try_emplace(points[i]->Position, i);
  }

  std::vector<std::string> Run() {
    for (std::size_t i = 0; i < _points.size(); ++i) CheckPoint(i, *_points[i]);
    return std::move(_findings);
  }

 private:
  void Add(std::size_t i, const std::string& what) {
    _findings.push_back("point " + std::to_string(i) + " at " + Text(_points[i]->Position) + ": " + what);
  }

  [[nodiscard]] bool Exists(engine::Vector3 position) const { return _index.contains(position); }

  void CheckPoint(std::size_t i, const GridPoint& point) {
    const char* expected = ClassFor(point.PointType);
    // Held as a std::string so that the comparison below is by text and not by pointer.
    const std::string actual = LevelDump::ClassName(point);
    if (expected == nullptr) {
      Add(i, "type " + GridPoint::TypeName(point.PointType) + " is not a point type");
    } else if (actual != expected) {
      Add(i, "type " + GridPoint::TypeName(point.PointType) + " needs class " + expected + ", not " + actual);
    }
    // The index gives the first holder of the position: if points 2 and 5 share one, 5 is reported
    // and 2 is not.
    if (const std::size_t first = _index.at(point.Position); first != i) {
      Add(i, "same position as point " + std::to_string(first) + ", which the game keeps instead");
    }
    // A missing list is no finding.
    if (point.NeighbourPosList) {
      for (const engine::Vector3& n : *point.NeighbourPosList) {
        if (!Exists(n)) Add(i, "neighbour " + Text(n) + " is no point");
      }
    }
    // The object's class decides here, not its type: a GridMovement of the wrong type still has
    // its link checked, while another class marked as a jump has none to check.
    if (const auto* movement = dynamic_cast<const GridMovement*>(&point)) CheckLink(i, *movement);
  }

  void CheckLink(std::size_t i, const GridMovement& point) {
    if (!Exists(point.LinkedGridPoint)) {
      Add(i, std::string(LinkRole(point.PointType)) + " " + Text(point.LinkedGridPoint) + " is no point");
    }
    // Measured even when the link names no point, so one jump can give two findings. A length of
    // exactly 1 is reported.
    const float length = engine::Vector3::Distance(point.Position, point.LinkedGridPoint);
    if (point.PointType == Type::jump && length <= 1.0f) {
      Add(i, "jump of length " + JsonText::Number(length) + "; a jump must be longer than 1");
    }
  }

  const std::vector<std::unique_ptr<GridPoint>>& _points;
  Index _index;
  std::vector<std::string> _findings;
};

}  // namespace

std::vector<std::string> LevelCheck::Findings(const std::vector<std::unique_ptr<GridPoint>>& points) {
  return Checker(points).Run();
}

}  // namespace padvinder::level_tool
