// Path search and level reading on generated levels.
//
// The navigation level is 30 x 30 points on three terraces joined by stairs, cut by walls into
// a winding corridor; each query goes as far along it as the 250-selection bound allows. The
// same queries run through Boost.Graph's astar_search on the same graph for comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "grid/grid_walkable.h"
#include "grid/level_container_runtime.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "platform/log.h"
#include "platform/world.h"
#include "platform/xml.h"

namespace {

using engine::Vector3;
using padvinder::GridPoint;

// Points along each side of the level. IsWall and MakeLevel take their far edge from it, while the
// stairs at x = 10 and x = 20 in Height stay where they are if it changes.
constexpr int Size = 30;

// Walls on every fourth column, open at the far end in turn, so the corridor winds.
bool IsWall(int x, int z) {
  // Wall columns are x = 2, 6, 10 and so on up to 26. Column 6 is wall number 6 / 4 = 1, odd, so
  // its only gap is at z = 0; column 10 is number 2, even, with its gap at z = 29.
  if (x % 4 != 2) return false;
  const bool openAtTop = (x / 4) % 2 == 0;
  return openAtTop ? z != Size - 1 : z != 0;
}

// Three terraces with a column of stairs between them.
float Height(int x) {
  // Stairs lie halfway between the terraces at 0, 1 and 2. Column 10 is also a wall column, so its
  // only stairs point is at z = 29, whereas column 20 is no wall and is stairs along its whole
  // length.
  if (x == 10 || x == 20) return x == 10 ? 0.5f : 1.5f;
  return x < 10 ? 0.0f : (x < 20 ? 1.0f : 2.0f);
}

// Neighbour lists and queries name points by position, so they must come from this one function to
// match the points exactly. Whole and half numbers of this size have no rounding error in a float.
Vector3 At(int x, int z) { return {static_cast<float>(x), Height(x), static_cast<float>(z)}; }

// Builds the points column by column and gives back their ownership. Neighbours are listed as
// positions, not pointers, because a neighbour with a higher x or z does not exist yet when its
// name is written down.
std::vector<std::unique_ptr<GridPoint>> MakeLevel() {
  std::vector<std::unique_ptr<GridPoint>> points;
  const int dx[] = {1, -1, 0, 0};
  const int dz[] = {0, 0, 1, -1};
  for (int x = 0; x < Size; ++x) {
    for (int z = 0; z < Size; ++z) {
      // A wall is simply a missing point. The neighbour test below uses the same IsWall, so no
      // list names a hole, and two adjoining points always list each other.
      if (IsWall(x, z)) continue;
      const auto type = (x == 10 || x == 20) ? GridPoint::PointTypeName::stairs : GridPoint::PointTypeName::walkable;
      auto point = GridPoint::CreateGridPoint<padvinder::GridWalkable>(type, At(x, z));
      // The list has to exist before the loop below pushes into it.
      point->NeighbourPosList.emplace();
      for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d];
        const int nz = z + dz[d];
        if (nx >= 0 && nx < Size && nz >= 0 && nz < Size && !IsWall(nx, nz))
          point->NeighbourPosList->push_back(At(nx, nz));
      }
      points.push_back(std::move(point));
    }
  }
  return points;
}

struct Query {
  Vector3 From;
  Vector3 To;
};

// The level on a navigator, and queries whose goal is the farthest corridor point (in steps)
// that the bounded search still reaches.
class NavigationLevel {
 public:
  // The order matters: the points must be loaded before the queries are made, since FarthestGoal
  // reads LevelDictionary and the neighbour links and runs real searches. The four starts are all
  // open points; one on a wall would have no entry to look up.
  NavigationLevel() : _world(engine::WorldOptions{}) {
    engine::GameObject& root = _world.CreateObject("Level");
    Manager = &root.AddComponent<padvinder::LevelManager>();
    Nav = &root.AddComponent<padvinder::NavManager>();
    Manager->LoadPointsNow(MakeLevel());
    for (const Vector3 from : {At(0, 0), At(0, 15), At(5, 29), At(1, 3)}) Queries.push_back({from, FarthestGoal(from)});
  }

  // Point indices in LevelPoints order, for the Boost graph.
  [[nodiscard]] std::size_t IndexOf(const GridPoint* p) const {
    // A linear scan, called only outside the timed loops. The pointer must come from LevelPoints,
    // because 0 is also the answer when nothing matches.
    for (std::size_t i = 0; i < Manager->LevelPoints.size(); ++i) {
      if (Manager->LevelPoints[i].get() == p) return i;
    }
    return 0;
  }

  padvinder::LevelManager* Manager;
  padvinder::NavManager* Nav;
  std::vector<Query> Queries;
  std::vector<std::size_t> PathLengths;

 private:
  Vector3 FarthestGoal(Vector3 from) {
    const engine::LogCapture quiet;
    // Breadth-first order from the start: later points are at least as many steps away.
    std::vector<GridPoint*> order{Manager->LevelDictionary.at(from)};
    // `order` doubles as the visited set. A point is entered when it is queued, not when it is
    // taken out, so it cannot be queued twice through two neighbours.
    std::deque<GridPoint*> queue{order.front()};
    while (!queue.empty()) {
      GridPoint* p = queue.front();
      queue.pop_front();
      for (GridPoint* n : p->NeighbourList) {
        if (std::find(order.begin(), order.end(), n) == order.end()) {
          order.push_back(n);
          queue.push_back(n);
        }
      }
    }
    // Walks back from the most distant point and stops at the first one for which the navigator
    // returns a path, so the bound is found by trying instead of being repeated here.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const auto path = Nav->NavigateToPoint(from, (*it)->Position, true);
      if (!path.empty()) {
        PathLengths.push_back(path.size());
        return (*it)->Position;
      }
    }
    // With no path at all the query leads from the start to itself.
    return from;
  }

  engine::World _world;
};

NavigationLevel& Level() {
  // Built on the first call, which both path benchmarks make before their timed loop, and then
  // shared, so that they search the same level for the same goals.
  static NavigationLevel level;
  return level;
}

void BM_NavigateToPoint(benchmark::State& state) {
  NavigationLevel& level = Level();
  const Query& q = level.Queries[static_cast<std::size_t>(state.range(0))];
  std::size_t steps = 0;
  for (auto _ : state) {
    const auto path = level.Nav->NavigateToPoint(q.From, q.To, true);
    steps = path.size();
    // Keeps the compiler from dropping a search whose result is otherwise unused.
    benchmark::DoNotOptimize(steps);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
// Both ends of the range count: 0 to 3 are the indices of the four queries. A query added to
// NavigationLevel needs a wider range here and at BM_BoostAstar.
BENCHMARK(BM_NavigateToPoint)->DenseRange(0, 3);

// --- the same graph and queries through Boost.Graph ---

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Thrown by GoalVisitor to leave astar_search, which has no other way to stop at a goal.
struct FoundGoal {};

class GoalVisitor : public boost::default_astar_visitor {
 public:
  explicit GoalVisitor(Vertex goal) : _goal(goal) {}
  template <class G>
  void examine_vertex(Vertex u, const G& /*g*/) {
    // A vertex is examined when it leaves the open queue. With this heuristic its shortest
    // distance is settled by then, so stopping here loses nothing.
    if (u == _goal) throw FoundGoal{};
  }

 private:
  Vertex _goal;
};

// Straight-line distance to the goal. Edge weights are straight-line distances too, so it never
// exceeds the real remaining cost and the path found is a shortest one.
class Distance : public boost::astar_heuristic<Graph, float> {
 public:
  Distance(const std::vector<Vector3>& positions, Vertex goal) : _positions(&positions), _goal(goal) {}
  float operator()(Vertex v) const { return Vector3::Distance((*_positions)[v], (*_positions)[_goal]); }

 private:
  // A pointer, so that the copies Boost makes stay cheap; the vector must outlive the search.
  const std::vector<Vector3>* _positions;
  Vertex _goal;
};

struct BoostLevel {
  // Vertex i stands for LevelPoints[i], which is why the graph gets exactly as many vertices as
  // there are points.
  BoostLevel() : graph(Level().Manager->LevelPoints.size()) {
    NavigationLevel& level = Level();
    const auto& points = level.Manager->LevelPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
      positions.push_back(points[i]->Position);
      for (const GridPoint* n : points[i]->NeighbourList) {
        // The graph is directed, but each link is added once from either end, which makes it
        // passable both ways.
        boost::add_edge(i, level.IndexOf(n), Vector3::Distance(points[i]->Position, n->Position), graph);
      }
    }
    // The search writes into these arrays through raw pointers, so each needs one slot per vertex.
    // Reusing them keeps their allocation out of the timing; astar_search resets them at the start
    // of a run.
    predecessors.resize(points.size());
    distances.resize(points.size());
    costs.resize(points.size());
    colors.resize(points.size());
  }

  std::size_t Steps(Vertex from, Vertex goal) const {
    std::size_t steps = 0;
    // Follows the predecessors back from the goal and counts edges: from, a, goal gives 2. A
    // vertex that was not reached is its own predecessor, which ends the loop there.
    for (Vertex v = goal; v != from && predecessors[v] != v; v = predecessors[v]) ++steps;
    return steps;
  }

  Graph graph;
  std::vector<Vector3> positions;
  std::vector<Vertex> predecessors;
  std::vector<float> distances;
  std::vector<float> costs;
  std::vector<boost::default_color_type> colors;
};

void BM_BoostAstar(benchmark::State& state) {
  NavigationLevel& level = Level();
  static BoostLevel boostLevel;
  const Query& q = level.Queries[static_cast<std::size_t>(state.range(0))];
  const Vertex from = level.IndexOf(level.Manager->LevelDictionary.at(q.From));
  const Vertex goal = level.IndexOf(level.Manager->LevelDictionary.at(q.To));
  for (auto _ : state) {
    // Reaching the goal ends the search by exception, so the cost of one throw is part of each
    // measured iteration.
    try {
      boost::astar_search(boostLevel.graph, from, Distance(boostLevel.positions, goal),
                          boost::visitor(GoalVisitor(goal))
                              .predecessor_map(boostLevel.predecessors.data())
                              .distance_map(boostLevel.distances.data())
                              .rank_map(boostLevel.costs.data())
                              .color_map(boostLevel.colors.data()));
    } catch (const FoundGoal&) {
    }
    benchmark::DoNotOptimize(boostLevel.predecessors.data());
  }
  // The predecessors written before the throw remain, so the path of the last run can be counted
  // here.
  state.counters["steps"] = static_cast<double>(boostLevel.Steps(from, goal));
}
BENCHMARK(BM_BoostAstar)->DenseRange(0, 3);

// --- reading a level file ---

std::string LevelText(int count) {
  // Points lie half a unit apart in rows of 50: i = 75 gives x = 12.5 and z = 0.5. Four neighbours
  // are written for every point, so those at the edge also name positions without a point, such as
  // x = -0.5.
  std::string xml = "<Level><Points>";
  char buffer[512];
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 50) * 0.5f;
    const float z = static_cast<float>(i / 50) * 0.5f;
    std::snprintf(buffer, sizeof buffer,
                  "<P c=\"GridWalkable\"><I t=\"walkable\" e=\"True\" m=\"0\"/><Q x=\"%g\" y=\"0\" z=\"%g\"/><N>"
                  "<V x=\"%g\" y=\"0\" z=\"%g\"/><V x=\"%g\" y=\"0\" z=\"%g\"/>"
                  "<V x=\"%g\" y=\"0\" z=\"%g\"/><V x=\"%g\" y=\"0\" z=\"%g\"/></N></P>\n",
                  x, z, x + 0.5, z, x - 0.5, z, x, z + 0.5, x, z - 0.5);
    xml += buffer;
  }
  return xml + "</Points></Level>";
}

void BM_LoadCustom(benchmark::State& state) {
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  const engine::LogCapture quiet;
  for (auto _ : state) {
    // The points are freed at the end of each iteration, so the figure covers releasing them as
    // well as reading them.
    auto points = padvinder::LevelContainerRuntime().LoadCustom(text, true);
    benchmark::DoNotOptimize(points.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadCustom)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The XML parse alone, the floor under BM_LoadCustom.
void BM_XmlParse(benchmark::State& state) {
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  std::string error;
  for (auto _ : state) {
    auto document = engine::XmlDocument::Parse(text, error);
    benchmark::DoNotOptimize(document.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
// The same point count as BM_LoadCustom, so the two times can be subtracted to see what is spent
// beyond parsing.
BENCHMARK(BM_XmlParse)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
