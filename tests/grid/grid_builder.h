#pragma once
// Builds small levels in code for the grid tests: points by position, neighbour links by
// position, handed to a level manager as the reader would give them.

#include <memory>
#include <vector>

#include "grid/actionable_ids.h"
#include "grid/grid_movement.h"
#include "grid/grid_point.h"
#include "grid/grid_trigger.h"
#include "grid/grid_walkable.h"
#include "platform/math.h"

namespace padvinder::grid_test {

using Type = GridPoint::PointTypeName;
using engine::Vector3;

class GridBuilder {
 public:
  GridPoint& Walkable(Vector3 position, Type type = Type::walkable) {
    return Add(GridPoint::CreateGridPoint<GridWalkable>(type, position));
  }
  GridTrigger& Trigger(Vector3 position, ActionableIds::ID mask = ActionableIds::ID::ID_0) {
    auto point = GridPoint::CreateGridPoint<GridTrigger>(Type::trigger, position);
    point->IdMask = mask;
    return Add(std::move(point));
  }
  GridMovement& Movement(Vector3 position, Type type, Vector3 link) {
    auto point = GridPoint::CreateGridPoint<GridMovement>(type, position);
    point->LinkedGridPoint = link;
    return Add(std::move(point));
  }
  // A point without a neighbour-position list, as a plain GridPoint element reads.
  GridPoint& Plain(Vector3 position) {
    auto point = GridPoint::CreateGridPoint<GridPoint>(Type::walkable, position);
    _points.push_back(std::move(point));
    return *_points.back();
  }

  // `from` lists `to` as a neighbour.
  static void OneWay(GridPoint& from, Vector3 to) { from.NeighbourPosList->push_back(to); }
  static void TwoWay(GridPoint& a, GridPoint& b) {
    OneWay(a, b.Position);
    OneWay(b, a.Position);
  }
  // Points along +x from `start`, each linked both ways to the next.
  std::vector<GridPoint*> Line(Vector3 start, int count) {
    std::vector<GridPoint*> line;
    for (int i = 0; i < count; ++i) {
      line.push_back(&Walkable(start + Vector3(static_cast<float>(i), 0, 0)));
      if (i > 0) TwoWay(*line[i - 1], *line[i]);
    }
    return line;
  }

  [[nodiscard]] std::vector<std::unique_ptr<GridPoint>> Take() { return std::move(_points); }

 private:
  template <class T>
  T& Add(std::unique_ptr<T> point) {
    point->NeighbourPosList.emplace();
    T& added = *point;
    _points.push_back(std::move(point));
    return added;
  }

  std::vector<std::unique_ptr<GridPoint>> _points;
};

}  // namespace padvinder::grid_test
