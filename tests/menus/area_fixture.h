#pragma once
// A world's area scene from the project's content, on a save whose progress the test sets
// through the save owner (as won levels leave it), with the scripted input.

#include <string>

#include "menu_fixture.h"
#include "menus/level_selection.h"
#include "menus/level_selection_manager.h"
#include "platform/camera.h"
#include "platform/transform.h"
#include "progression/data_manager.h"

namespace padvinder::menus_test {

inline constexpr const char* Pads = "ImageTarget/Pads/Pad ";

class AreaFixture : public MenuFixture {
 protected:
  // The save owner of a fresh save (an area scene makes one when it starts without it).
  DataManager& Save() {
    if (!DataManager::INSTANCE) World().CreateObject("DataManager").AddComponent<DataManager>();
    return *DataManager::INSTANCE;
  }
  // Wins the first `count` levels of the world of `prefix` ("01_Orion_0") with these scores.
  void Win(const std::string& prefix, const std::vector<int>& scores) {
    for (std::size_t i = 0; i < scores.size(); ++i) {
      const std::string level = prefix + std::to_string(i + 1);
      Save().SetScoreLevel(level, scores[i]);
      Save().UnlockNextLevel(level);
    }
  }
  void OpenArea(const std::string& world) {
    World().LoadScene("08_AreaSelect_" + world);
    Step(2);
    ASSERT_EQ(World().ActiveSceneName(), "08_AreaSelect_" + world) << ::testing::PrintToString(Log.Texts());
  }
  LevelSelectionManager& Manager() { return *LevelSelectionManager::INSTANCE; }
  LevelSelection& Pad(int level) { return Find<LevelSelection>(Pads + std::to_string(level)); }
  std::string PadText(int level) {
    const engine::ui::Text* text = Pad(level).LevelText;
    return text != nullptr ? text->GetText() : "(no text)";
  }
  void TapPad(int level) {
    const engine::Camera* camera = engine::Camera::Main(World());
    const engine::Vector3 at =
        camera->WorldToScreenPoint(Object(Pads + std::to_string(level))->GetTransform().Position());
    Script->Tap({at.x, at.y});
    Step(3);
  }
};

}  // namespace padvinder::menus_test
