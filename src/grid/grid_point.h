#pragma once
// A spot of the level where a character can stand, with the spots it leads to in one step.
// The path search keeps its working data (parent, scores) in the points themselves, so only
// one search runs over a level at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace padvinder {

class alignas(64) GridPoint {
 public:
  // What happens to a character that arrives on the point.
  enum class PointTypeName : std::int32_t {
    walkable = 0,
    stairs = 1,
    trigger = 2,
    teleporter = 3,
    jump = 4,
    boost = 5
  };

  GridPoint() = default;
  virtual ~GridPoint() = default;
  GridPoint(const GridPoint&) = delete;
  GridPoint& operator=(const GridPoint&) = delete;

  // A new enabled point of class T; the neighbour-position list is left absent.
  template <class T>
  [[nodiscard]] static std::unique_ptr<T> CreateGridPoint(PointTypeName pointType, engine::Vector3 position) {
    auto point = std::make_unique<T>();
    point->Position = position;
    point->PointType = pointType;
    point->Enabled = true;
    return point;
  }

  // The value name, or the decimal number of a value without one.
  [[nodiscard]] static std::string TypeName(PointTypeName type);
  // A value name (exact case) or a decimal number.
  [[nodiscard]] static std::optional<PointTypeName> ParseType(std::string_view text);

  [[nodiscard]] float FScore() const { return GScore + HScore; }

  // Diagnostic hooks; nothing in the game calls them.
  virtual void Action() const {}
  virtual void Passover() const {}

  // What the path search reads of every point it meets comes first, so that it shares a cache
  // line (the class is aligned to one).
 private:
  friend class GridSearch;
  // The search that last put the point on its open list.
  std::uint64_t _searchMark = 0;

 public:
  // The key of the level dictionary.
  engine::Vector3 Position;
  float GScore = 0;
  float HScore = 0;
  PointTypeName PointType = PointTypeName::walkable;
  // A disabled point is never entered by a path nor chosen as a target.
  bool Enabled = true;

 private:
  // Steps from the search's start, set with the parent.
  std::uint32_t _steps = 0;

 public:
  // The indexed points at NeighbourPosList, in that order, positions without a point left out.
  std::vector<GridPoint*> NeighbourList;
  // Written by the path search: the point it was reached from, null for the search's start.
  GridPoint* ParentNode = nullptr;
  // Neighbour positions as read from the level file; absent for plain GridPoint elements.
  std::optional<std::vector<engine::Vector3>> NeighbourPosList;
};

}  // namespace padvinder
