#pragma once
// A level root with a level manager and a navigator over a grid built in code.

#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "grid_builder.h"
#include "support/world_fixture.h"

namespace padvinder::grid_test {

class NavFixture : public testing_support::WorldFixture {
 protected:
  NavFixture() {
    engine::GameObject& root = World().CreateObject("Level");
    Manager = &root.AddComponent<LevelManager>();
    Nav = &root.AddComponent<NavManager>();
  }

  // Hands the grid built so far to the level manager.
  void Load() {
    Manager->LoadPointsNow(Grid.Take());
    Log.Clear();
  }
  // The path in walking order, as positions.
  [[nodiscard]] static std::vector<Vector3> Walk(const NavigationPath& path) {
    std::vector<Vector3> positions;
    for (auto it = path.rbegin(); it != path.rend(); ++it) positions.push_back((*it)->Position);
    return positions;
  }

  GridBuilder Grid;
  LevelManager* Manager = nullptr;
  NavManager* Nav = nullptr;
};

}  // namespace padvinder::grid_test
