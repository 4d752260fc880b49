#pragma once
// A level scene made of the project's in-level menu template and a bare game controller (no
// avatar, no level file), over a data directory, so that saves are real files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "level/victory_screen.h"
#include "online/zorvan_example.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/level_score.h"
#include "story/target_position.h"
#include "story/text_animator.h"
#include "support/world_fixture.h"

namespace padvinder::level_test {

class LevelMenuFixture : public ::testing::Test {
 protected:
  static constexpr double Frame = engine::World::HeadlessStep;

  ~LevelMenuFixture() override { world.reset(); }

  // Builds the world and loads the level `scene` (a build list of it and the area scenes).
  void LoadLevel(const std::string& scene = "01_Orion_03") {
    content.Write("Templates/LevelMenu.json", ProjectFile("Templates/LevelMenu.json"));
    content.Write("build.json", R"({"scenes": ["MainMenu", ")" + scene + R"(", "08_AreaSelect_Orion"]})");
    for (const std::string& other : {std::string("MainMenu"), std::string("08_AreaSelect_Orion")}) {
      content.Write("Scenes/" + other + ".json", R"({"objects": []})");
    }
    content.Write("Scenes/" + scene + ".json", R"({"objects": [
        {"name": "GameController", "components": [{"type": "GameController", "CinematiqueException": true}],
         "children": [{"name": "PadvinderKaart"}]},
        {"template": "Templates/LevelMenu"}]})");
    world = std::make_unique<engine::World>(engine::WorldOptions{content.Path(), data.Path(), 1});
    auto& components = world->Components();
    components.Register<GameController>("GameController");
    components.Register<MenuController>("MenuController");
    components.Register<VictoryScreen>("VictoryScreen");
    components.Register<LevelScore>("LevelScore");
    components.Register<TargetPosition>("TargetPosition");
    components.Register<TextAnimator>("TextAnimator");
    world->SceneLoaded.Subscribe([this](const std::string& name, int) { Loads.push_back(name); });
    world->LoadScene(scene);
    Step();
    Loads.clear();
    ASSERT_TRUE(MenuController::INSTANCE) << "the level menu did not build";
    Menu = MenuController::INSTANCE.Get();
    Victory = VictoryScreen::INSTANCE.Get();
    Score = Menu->GetComponent<LevelScore>();
    Data = DataManager::INSTANCE.Get();
    ASSERT_NE(Data, nullptr);
  }

  void Step(int frames = 1) { world->StepFrames(frames); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / Frame + 0.5)); }
  // Steps until `done` holds, at most `seconds` of frames; whether it did.
  template <class Done>
  bool StepUntil(Done done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / Frame) && !done(); ++frame) Step();
    return done();
  }

  [[nodiscard]] float TimeScale() const { return world->Time().TimeScale(); }
  [[nodiscard]] std::filesystem::path SaveFile() const { return data.Path() / "playerDataSaved08.gd"; }

  static std::string ProjectFile(const std::string& relative) {
    std::ifstream in(testing_support::ProjectContent() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  engine::LogCapture Log;
  testing_support::TempDir content;
  testing_support::TempDir data;
  std::unique_ptr<engine::World> world;
  std::vector<std::string> Loads;
  MenuController* Menu = nullptr;
  VictoryScreen* Victory = nullptr;
  LevelScore* Score = nullptr;
  DataManager* Data = nullptr;
};

// A small and a large window of the reference shape, to lay the menus out at.
inline const std::vector<std::pair<int, int>> WindowSizes{{854, 480}, {1920, 1080}};
inline std::string WindowName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
  return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

[[nodiscard]] inline bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// The screen box around every shown graphic of `element` and its children.
[[nodiscard]] inline engine::ui::Rect Extent(const engine::GameObject& element) {
  engine::ui::Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const engine::ui::Graphic* graphic : element.GetComponentsInChildren<engine::ui::Graphic>()) {
    const engine::ui::Rect r = graphic->ScreenRect();
    box.Min = engine::Vector2(std::min(box.Min.x, r.Min.x), std::min(box.Min.y, r.Min.y));
    box.Max = engine::Vector2(std::max(box.Max.x, r.Max.x), std::max(box.Max.y, r.Max.y));
  }
  return box;
}

}  // namespace padvinder::level_test
