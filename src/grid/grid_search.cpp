#include "grid/grid_search.h"

#include <bit>
#include <cmath>

#include "platform/log.h"

namespace padvinder {
namespace {

// The open list is a min-heap of unique keys, so the entry on top is the one selected whichever
// way the heap is kept. Four children per entry make it half as deep as a binary heap, and the
// smallest of four is found with comparisons that do not wait on each other.
constexpr std::size_t Arity = 4;

// Moves the hole up from `hole` to where `entry` belongs and puts it there (also the push of a
// new entry at the end).
template <class Entry>
void SiftUp(std::vector<Entry>& heap, std::size_t hole, Entry entry) {
  while (hole > 0) {
    const std::size_t parent = (hole - 1) / Arity;
    if (heap[parent].Key < entry.Key) break;
    heap[hole] = heap[parent];
    hole = parent;
  }
  heap[hole] = entry;
}

// The smaller child of the pair at `first`.
template <class Entry>
std::size_t Smaller(const std::vector<Entry>& heap, std::size_t first) {
  return first + static_cast<std::size_t>(heap[first + 1].Key < heap[first].Key);
}

// Removes the top entry (the heap is not empty): the hole goes down along the smallest children
// to the bottom, and the last entry comes up from there to its place.
template <class Entry>
GridPoint& PopSmallest(std::vector<Entry>& heap) {
  GridPoint& top = *heap.front().Point;
  const Entry last = heap.back();
  heap.pop_back();
  const std::size_t size = heap.size();
  if (size == 0) return top;
  std::size_t hole = 0;
  for (std::size_t child = 1; child < size; child = Arity * hole + 1) {
    if (child + Arity <= size) {
      const std::size_t a = Smaller(heap, child);
      const std::size_t b = Smaller(heap, child + 2);
      child = heap[b].Key < heap[a].Key ? b : a;
    } else {
      for (std::size_t other = child + 1; other < size; ++other) {
        if (heap[other].Key < heap[child].Key) child = other;
      }
    }
    heap[hole] = heap[child];
    hole = child;
  }
  SiftUp(heap, hole, last);
  return top;
}

// As Vector3::Distance, inline: the search spends most of its time here.
float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).Magnitude(); }

}  // namespace

NavigationPath GridSearch::BuildPath(GridPoint& reached) {
  NavigationPath path(reached._steps);
  GridPoint* p = &reached;
  for (GridPoint*& step : path) {
    step = p;
    p = p->ParentNode;
  }
  return path;
}

NavigationPath GridSearch::FindPath(GridPoint& start, const GridPoint& target) {
  // Locals rather than members, so the stores into the points cannot alias them.
  const std::uint64_t mark = ++_searches;
  const engine::Vector3 goal = target.Position;
  std::uint32_t entered = 0;
  std::vector<OpenEntry>& open = _open;
  open.clear();
  const auto enter = [&](GridPoint& point) {
    point._searchMark = mark;
    // Adding +0 turns a -0 score into +0, the only non-negative value whose bits would order wrong.
    const auto score = std::bit_cast<std::uint32_t>(point.FScore() + 0.0f);
    const OpenEntry entry{std::uint64_t{score} << 32 | entered++, &point};
    open.push_back(entry);
    SiftUp(open, open.size() - 1, entry);
  };
  start.ParentNode = nullptr;
  start.GScore = 0;
  start.HScore = 0;
  start._steps = 0;
  enter(start);
  float lastSquare = -1;
  float lastStep = 0;

  for (int selections = 1;; ++selections) {
    if (open.empty()) return {};
    GridPoint& current = PopSmallest(open);
    if (!current.NeighbourPosList) return {};
    if (current.Position == goal) return BuildPath(current);

    const engine::Vector3 here = current.Position;
    const float reached = current.GScore;
    const std::uint32_t steps = current._steps + 1;
    for (GridPoint* neighbour : current.NeighbourList) {
      if (neighbour->_searchMark == mark || !neighbour->Enabled) continue;
      neighbour->HScore = Distance(neighbour->Position, goal);
      // Steps come in few lengths: the last one is kept, a square root being the slowest part.
      const float square = (here - neighbour->Position).SqrMagnitude();
      if (square != lastSquare) {
        lastSquare = square;
        lastStep = std::sqrt(square);
      }
      neighbour->GScore = reached + lastStep;
      neighbour->ParentNode = &current;
      neighbour->_steps = steps;
      enter(*neighbour);
    }
    if (selections >= MaxSelections) {
      engine::Log::Warning("[Movement] Didn't find a route ");
      return {};
    }
  }
}

}  // namespace padvinder
