#pragma once
// The main menu scene from the project's content in a headless world with every game component,
// the save in a fresh data directory: as the game starts it, minus the window.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "level/game_controller.h"
#include "menus/play_menu.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {

// The scene file of the main menu (build index 0).
inline constexpr const char* MenuScene = "MainMenu";

// An object of `world` by its path from a scene root, active or not.
inline engine::GameObject* ObjectAt(const engine::World& world, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (const auto& object : world.Roots()) {
    if (object->Name() != root) continue;
    if (slash == std::string::npos) return object.get();
    engine::Transform* found = object->GetTransform().Find(path.substr(slash + 1));
    return found != nullptr ? &found->Owner() : nullptr;
  }
  return nullptr;
}

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() { NewWorld(); }
  ~MenuFixture() override {
    _world.reset();
    PlayMenu::ShowTuto = false;
    GameController::FinishWorld = false;
  }

  void NewWorld() {
    _world.reset();
    _world = std::make_unique<engine::World>(engine::WorldOptions{testing_support::ProjectContent(), Data.Path(), 1});
    RegisterGameComponents(*_world);
    Script = &_world->Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  }
  // Loads the menu and runs the frame that builds it.
  void OpenMenu() {
    _world->LoadScene(MenuScene);
    Step(1);
    ASSERT_EQ(_world->ActiveSceneName(), MenuScene) << ::testing::PrintToString(Log.Texts());
  }

  engine::World& World() { return *_world; }
  void Step(int frames = 1) { _world->StepFrames(frames); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / engine::World::HeadlessStep + 0.5)); }
  // An object by its path from a scene root, active or not.
  engine::GameObject* Object(const std::string& path) { return ObjectAt(*_world, path); }
  template <class T>
  T& Find(const std::string& path) {
    engine::GameObject* object = Object(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  engine::LogCapture Log;
  testing_support::TempDir Data;
  engine::ScriptedInput* Script = nullptr;

 private:
  std::unique_ptr<engine::World> _world;
};

}  // namespace padvinder::menus_test
