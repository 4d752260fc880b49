/*
 * Runs the level manager inside a simulated world, in two groups. The loading tests write scene
 * and level files, add manager and navigator to a root object, and step time until points are
 * indexed, neighbours linked and OnDone raised. The registry tests work without a navigator: they
 * register fake actionables, switch them by identifier and watch the grid points that belong to
 * them. The events are static and outlive a single test, so the fixtures clear them when they go.
 */
#include "grid/level_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "grid/nav_manager.h"
#include "grid_builder.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::Vector3;
using ID = ActionableIds::ID;
using Kind = ActionableIds::ActionableType;

// The build list, the scene file and the level file all use this name, and the manager finds its
// level file by it.
constexpr const char* Scene = "01_Orion_01";

// The neighbours text is inserted as it stands, so callers pass finished V elements, several of
// them simply concatenated.
std::string Point(Vector3 p, const std::string& neighbours = "") {
  auto text = [](float v) { return std::to_string(v); };
  return R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x=")" + text(p.x) + "\" y=\"" + text(p.y) +
         "\" z=\"" + text(p.z) + "\"/><N>" + neighbours + "</N></P>";
}

std::string Neighbour(Vector3 p) {
  return "<V x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) + "\" z=\"" + std::to_string(p.z) + "\"/>";
}

std::string Level(const std::string& points) { return "<Level><Points>" + points + "</Points></Level>"; }

// A level scene whose root carries the level manager and the navigator.
class LevelLoadingTest : public testing_support::WorldFixture {
 protected:
  LevelLoadingTest() {
    Content().Write("build.json", std::string(R"({"scenes": [")") + Scene + "\"]}");
    Content().Write(std::string("Scenes/") + Scene + ".json", R"({"objects": []})");
  }
  // The handler captures this fixture. Left subscribed, it would be called by a later test after
  // the fixture is gone.
  ~LevelLoadingTest() override { LevelManager::OnDone.Clear(); }

  void WriteLevel(const std::string& xml) { Content().Write(std::string("Levels/") + Scene + ".xml", xml); }

  // Loads the scene, then adds the level root; loading starts as the navigator is enabled.
  LevelManager& StartLevel() {
    // Starting from a fresh world lets one test call this more than once.
    ResetWorld();
    World().LoadScene(Scene);
    Step();
    // Subscribing comes before the navigator is added, because adding it starts the loading that
    // ends in OnDone.
    LevelManager::OnDone.Subscribe([this] { ++Done; });
    engine::GameObject& root = World().CreateObject("Level");
    Manager = &root.AddComponent<LevelManager>();
    root.AddComponent<NavManager>();
    return *Manager;
  }

  LevelManager* Manager = nullptr;
  int Done = 0;
};

TEST_F(LevelLoadingTest, IndexesAfterHalfASecondAndRaisesOnDoneOnce) {
  WriteLevel(Level(Point({0, 0, 0}, Neighbour({1, 0, 0}) + Neighbour({5, 0, 0})) +
                   Point({1, 0, 0}, Neighbour({0, 0, 0})) + Point({0, 0, 0}, Neighbour({1, 0, 0}))));
  LevelManager& manager = StartLevel();
  // Just short of the half second nothing may be indexed yet; the next 0.1 s crosses it.
  StepSeconds(0.45);
  EXPECT_EQ(Done, 0);
  EXPECT_TRUE(manager.LevelPoints.empty());
  StepSeconds(0.1);
  EXPECT_EQ(Done, 1);
  // Asking again for a level that is already loaded must neither read the file nor raise OnDone a
  // second time, which the count of load lines at the end confirms.
  manager.LoadLevel();
  StepSeconds(1);
  EXPECT_EQ(Done, 1);

  ASSERT_EQ(manager.LevelPoints.size(), 3u);
  // Three points but two positions: the duplicate stays in the point list while the dictionary
  // keeps the first point at (0, 0, 0).
  ASSERT_EQ(manager.LevelDictionary.size(), 2u);
  GridPoint* first = manager.LevelPoints[0].get();
  GridPoint* second = manager.LevelPoints[1].get();
  GridPoint* duplicate = manager.LevelPoints[2].get();
  EXPECT_EQ(manager.LevelDictionary.at({0, 0, 0}), first);
  // The neighbour at (5, 0, 0) has no point and is dropped; only the first of a position is reached.
  EXPECT_EQ(first->NeighbourList, std::vector<GridPoint*>{second});
  EXPECT_EQ(second->NeighbourList, std::vector<GridPoint*>{first});
  EXPECT_EQ(duplicate->NeighbourList, std::vector<GridPoint*>{second});
  EXPECT_EQ(Log.Count("[Main-RUNTIME] ~~~~ LOAD "), 1);
}

TEST_F(LevelLoadingTest, MissingOrBrokenFileLeavesTheLevelUnloadedWithOneError) {
  struct Case {
    const char* Xml;
    std::string Error;
  };
  const std::string file = std::string("\"Levels/") + Scene + "\"";
  // The missing file has to come first, since the file written for the second case stays on disk.
  for (const Case& c :
       {Case{nullptr, "[Main-RUNTIME] Level file " + file + " not found"},
        Case{"<Level><Points><P/></Points></Level>",
             "[Main-RUNTIME] Level file " + file + " unreadable: point element 0: no child node 0 (info)"}}) {
    if (c.Xml != nullptr) WriteLevel(c.Xml);
    StartLevel();
    StepSeconds(1);
    EXPECT_EQ(Done, 0);
    std::vector<std::string> errors;
    for (const engine::LogLine& line : Log.Lines()) {
      if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
    }
    EXPECT_EQ(errors, std::vector<std::string>{c.Error});
    Log.Clear();
    // StartLevel subscribes anew on each pass, so an old handler would count the same event twice.
    LevelManager::OnDone.Clear();
  }
}

TEST_F(LevelLoadingTest, WithinOneFrameAllPointsAreIndexedAtOnce) {
  std::string points;
  // The points have no neighbours, which leaves indexing as the work being timed. This test runs
  // on the default clock, so the 500 points must really fit in one frame's budget.
  for (int i = 0; i < 500; ++i) points += Point({static_cast<float>(i), 0, 0});
  WriteLevel(Level(points));
  LevelManager& manager = StartLevel();
  while (manager.LevelDictionary.empty() && World().Time().GameTime() < 1) Step();
  // The loop ends at the first step that leaves anything in the dictionary, so finding all 500
  // shows that no frame end came in between.
  EXPECT_EQ(manager.LevelDictionary.size(), 500u);
  EXPECT_EQ(Done, 1);
}

TEST_F(LevelLoadingTest, OnceTheBudgetIsSpentEachPointWaitsForAFrameEnd) {
  constexpr int Count = 40;
  std::string points;
  // The last point names a neighbour at x = 40 where no point exists; that link is dropped.
  for (int i = 0; i < Count; ++i) points += Point({static_cast<float>(i), 0, 0}, Neighbour({i + 1.0f, 0, 0}));
  WriteLevel(Level(points));
  LevelManager& manager = StartLevel();
  // Each reading of the clock moves it on by 1.5 ms: the reading after the 11th point is over budget.
  int readings = 0;
  // Readings start at 0, so the tenth point reads 15 ms and the eleventh 16.5 ms, with the budget
  // running out between them. The lambda holds a reference to the local counter, so the manager
  // must not be stepped after this test's scope ends.
  manager.SetFrameClock([&readings] { return 0.0015 * readings++; });
  while (manager.LevelDictionary.empty() && World().Time().GameTime() < 1) Step();

  // 11 points before the first frame end, one at that frame end, then one per frame.
  EXPECT_EQ(manager.LevelDictionary.size(), 12u);
  // Once over budget the manager doesn't start a new allowance with the next frame; it goes on at
  // one point per step until 40 are indexed.
  for (std::size_t expected = 13; expected <= Count; ++expected) {
    EXPECT_EQ(Done, 0);
    Step();
    EXPECT_EQ(manager.LevelDictionary.size(), expected);
  }
  EXPECT_EQ(Done, 0);
  // Linking waits until all points are indexed, because a neighbour further along couldn't be
  // found earlier. It takes one more frame, and OnDone follows it.
  EXPECT_TRUE(manager.LevelPoints[0]->NeighbourList.empty());
  Step();
  EXPECT_EQ(Done, 1);
  EXPECT_EQ(manager.LevelPoints[0]->NeighbourList, std::vector<GridPoint*>{manager.LevelPoints[1].get()});
}

// An actionable that toggles and counts its switches.
class FakeActionable final : public Actionable {
 public:
  // Returns the state after the toggle, so odd calls give true and even calls false.
  bool TryToActivate(engine::Transform* /*agent*/) override {
    ++Activations;
    State = !State;
    return State;
  }
  bool State = false;
  int Activations = 0;
};

class ActionableRegistryTest : public testing_support::WorldFixture {
 protected:
  ActionableRegistryTest() {
    engine::GameObject& root = World().CreateObject("Level");
    Manager = &root.AddComponent<LevelManager>();
  }
  // The subscribed handler refers to a vector local to its test, so it must not survive into the
  // next one.
  ~ActionableRegistryTest() override { LevelManager::OnActionableActivated.Clear(); }

  // Mask, type and positions are set before registering, because the manager files the actionable
  // under the bits its mask has at that moment.
  FakeActionable& Add(ID mask, Kind type, std::vector<Vector3> points = {}) {
    auto& a = World().CreateObject("Actionable").AddComponent<FakeActionable>();
    a.IdMask = mask;
    a.Type = type;
    a.ChildGridpoints = std::move(points);
    Manager->AddActionableToDico(a);
    return a;
  }

  [[nodiscard]] std::vector<Actionable*> Under(ID bit) const {
    std::vector<Actionable*> found;
    // Uses find because indexing would insert an empty entry for an unknown bit and upset the
    // check on the dictionary's size.
    const auto it = Manager->ActionableBehaviorDictionary.find(bit);
    if (it != Manager->ActionableBehaviorDictionary.end()) {
      for (const auto& a : it->second) found.push_back(a.Get());
    }
    return found;
  }

  LevelManager* Manager = nullptr;
};

// An actionable with two bits appears under both, and those sharing a bit keep their order of
// registration. ID_Info05 gets no entry at all, so the keys are ID_1, ID_2 and ID_Info04.
TEST_F(ActionableRegistryTest, RegistersUnderEachBitUpToBitThirty) {
  FakeActionable& both = Add(ID::ID_1 | ID::ID_2, Kind::Door);
  FakeActionable& one = Add(ID::ID_1, Kind::Door);
  FakeActionable& info = Add(ID::ID_Info04 | ID::ID_Info05, Kind::Tuto);
  Add(ID::ID_Info05, Kind::Tuto);
  EXPECT_EQ(Under(ID::ID_1), (std::vector<Actionable*>{&both, &one}));
  EXPECT_EQ(Under(ID::ID_2), std::vector<Actionable*>{&both});
  EXPECT_EQ(Under(ID::ID_Info04), std::vector<Actionable*>{&info});
  EXPECT_TRUE(Under(ID::ID_Info05).empty());
  EXPECT_EQ(Manager->ActionableBehaviorDictionary.size(), 3u);
}

TEST_F(ActionableRegistryTest, EnableActionableSwitchesOnlyTheAskedTypeAndItsPoints) {
  grid_test::GridBuilder grid;
  GridPoint& bridgePoint = grid.Walkable({0, 0, 0});
  GridPoint& doorPoint = grid.Walkable({1, 0, 0});
  // The references taken above are used after the points change hands, so the points must keep
  // their addresses.
  Manager->LoadPointsNow(grid.Take());
  FakeActionable& bridge = Add(ID::ID_4, Kind::Bridge, {{0, 0, 0}});
  FakeActionable& door = Add(ID::ID_4, Kind::Door, {{1, 0, 0}});
  std::vector<ID> activated;
  LevelManager::OnActionableActivated.Subscribe([&activated](ID id) { activated.push_back(id); });

  // The first switch returns true, which enables the bridge's points and raises the event. The
  // door shares the identifier but not the type, so it isn't touched.
  Manager->EnableActionable(ID::ID_4, Kind::Bridge);
  EXPECT_EQ(bridge.Activations, 1);
  EXPECT_EQ(door.Activations, 0);
  EXPECT_TRUE(bridgePoint.Enabled);
  EXPECT_TRUE(doorPoint.Enabled);
  EXPECT_EQ(activated, std::vector<ID>{ID::ID_4});
  EXPECT_TRUE(Log.Contains("[ACTIONABLE] True 1"));

  // The second switch returns false: the bridge's point is disabled and no event is raised, so the
  // list still holds one entry.
  Manager->EnableActionable(ID::ID_4, Kind::Bridge);
  EXPECT_FALSE(bridgePoint.Enabled);
  EXPECT_TRUE(doorPoint.Enabled);
  EXPECT_EQ(activated.size(), 1u);
  EXPECT_TRUE(Log.Contains("[ACTIONABLE] False 1"));
}

TEST_F(ActionableRegistryTest, EnableActionableFaultsAreLoggedNotThrown) {
  grid_test::GridBuilder grid;
  GridPoint& point = grid.Walkable({0, 0, 0});
  point.Enabled = false;
  Manager->LoadPointsNow(grid.Take());
  // The position without a point comes first, so the enabled point at the end proves that the loop
  // carries on after logging the fault.
  Add(ID::ID_5, Kind::Bridge, {{9, 0, 0}, {0, 0, 0}});

  Manager->EnableActionable(ID::ID_6, Kind::Bridge);
  EXPECT_TRUE(Log.Contains("[Actionable] No actionable registered under ID_6"));
  Manager->EnableActionable(ID::ID_5, Kind::Bridge);
  EXPECT_TRUE(Log.Contains("[Actionable] No grid point at (9.0, 0.0, 0.0) for Actionable"));
  EXPECT_TRUE(point.Enabled);
}

TEST_F(ActionableRegistryTest, ASecondLevelManagerRemovesItselfAndASecondNavigatorItsObject) {
  engine::GameObject& other = World().CreateObject("Other");
  other.AddComponent<LevelManager>();
  // The surplus manager is checked after a step, by which time it has removed itself.
  Step();
  EXPECT_EQ(LevelManager::INSTANCE.Get(), Manager);
  EXPECT_EQ(other.GetComponent<LevelManager>(), nullptr);

  // The first navigator joins the first manager, so the pair created next is surplus in both
  // parts.
  Manager->GetGameObject().AddComponent<NavManager>();
  engine::GameObject& second = World().CreateObject("SecondLevel");
  second.AddComponent<LevelManager>();
  second.AddComponent<NavManager>();
  Step();
  EXPECT_EQ(NavManager::INSTANCE->LevelManager, Manager);
  // A surplus navigator takes its whole object with it, whereas a surplus manager on its own
  // removes just the component, so "Other" is still there.
  EXPECT_EQ(World().Find("SecondLevel"), nullptr);
  EXPECT_NE(World().Find("Other"), nullptr);
}

}  // namespace
}  // namespace padvinder
