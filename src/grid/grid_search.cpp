#include "grid/grid_search.h"

#include <algorithm>

#include "platform/log.h"

namespace padvinder {
namespace {

// Heap order: the smallest score on top, the earliest entry among equal scores.
struct LaterFirst {
  template <class Entry>
  bool operator()(const Entry& a, const Entry& b) const {
    return a.FScore > b.FScore || (a.FScore == b.FScore && a.Order > b.Order);
  }
};

// As Vector3::Distance, inline: the search spends most of its time here.
float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).Magnitude(); }

NavigationPath BuildPath(GridPoint& reached) {
  std::size_t length = 0;
  for (const GridPoint* p = &reached; p->ParentNode != nullptr; p = p->ParentNode) ++length;
  NavigationPath path;
  path.reserve(length);
  for (GridPoint* p = &reached; p->ParentNode != nullptr; p = p->ParentNode) path.push_back(p);
  return path;
}

}  // namespace

void GridSearch::Open(GridPoint& point) {
  point._searchMark = _mark;
  _open.push_back({point.FScore(), _entered++, &point});
  std::push_heap(_open.begin(), _open.end(), LaterFirst{});
}

NavigationPath GridSearch::FindPath(GridPoint& start, const GridPoint& target) {
  _open.clear();
  _entered = 0;
  _mark = ++_searches;
  start.ParentNode = nullptr;
  start.GScore = 0;
  start.HScore = 0;
  Open(start);

  for (int selections = 1;; ++selections) {
    if (_open.empty()) return {};
    std::pop_heap(_open.begin(), _open.end(), LaterFirst{});
    GridPoint& current = *_open.back().Point;
    _open.pop_back();
    if (!current.NeighbourPosList) return {};
    if (current.Position == target.Position) return BuildPath(current);

    for (GridPoint* neighbour : current.NeighbourList) {
      if (neighbour->_searchMark == _mark || !neighbour->Enabled) continue;
      neighbour->HScore = Distance(neighbour->Position, target.Position);
      neighbour->GScore = current.GScore + Distance(current.Position, neighbour->Position);
      neighbour->ParentNode = &current;
      Open(*neighbour);
    }
    if (selections >= MaxSelections) {
      engine::Log::Warning("[Movement] Didn't find a route ");
      return {};
    }
  }
}

}  // namespace padvinder
