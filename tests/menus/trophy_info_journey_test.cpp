// A returning player with three totems reaches the trophy room and the info pages from the main
// menu's home bar by taps alone, from the start-up `padvinder` uses (headless, scripted input):
// the count, a step, a drag of the ring, the way back, the info pages' wrap-around and a web page
// (no web view headless: the browser is asked, and there is none either).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/autoplay.h"
#include "app/finger.h"
#include "app/play_device.h"
#include "menus/info_menu_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_trophy.h"
#include "menus/scroll_trophies.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/file_load_and_save.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {
namespace {

constexpr std::int64_t Patience = 60 * 10;

class TrophyInfoJourneyTest : public ::testing::Test {
 protected:
  // What an earlier session left: the first level chosen, three totems found.
  void SetUp() override {
    PlayerDataSerializable save = DataManager::NewSave();
    for (const int id : {2, 9, 18}) save.Collectibles.push_back({"Totem", id, true});
    ASSERT_TRUE(FileLoadAndSave::SaveFile(save, Data.Path(), DataManager::_fileName));
    std::ofstream(Data.Path() / "preferences.json") << R"({"OrionStarted": {"type": "int", "value": 1}})";
  }
  std::unique_ptr<PlayDevice> Start() {
    AppOptions options;
    options.Headless = true;
    options.ContentDir = testing_support::ProjectContent();
    options.DataDir = Data.Path();
    return PlayDevice::Open(options);
  }
  static engine::GameObject* Root(engine::World& world, const std::string& name) {
    for (const auto& root : world.Roots()) {
      if (root->Name() == name) return root.get();
    }
    return nullptr;
  }
  static std::string Text(engine::World& world, const std::string& path) {
    engine::GameObject* object = Root(world, path.substr(0, path.find('/')));
    engine::Transform* found =
        object != nullptr ? object->GetTransform().Find(path.substr(path.find('/') + 1)) : nullptr;
    auto* text = found != nullptr ? found->Owner().GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "(none)";
  }

  engine::LogCapture Log;
  testing_support::TempDir Data;
};

TEST_F(TrophyInfoJourneyTest, TheHomeBarLeadsIntoTheTrophyRoomAndTheInfoPagesAndBack) {
  const auto device = Start();
  ASSERT_TRUE(device);
  Autoplay play(*device);
  engine::World& world = device->World();
  ASSERT_TRUE(play.StepUntil([&] { return world.ActiveSceneName() == MainMenuManager::SceneName; }, 10));

  ASSERT_TRUE(play.TapButton("Totems"));
  engine::GameObject* room = Root(world, "TrophyRoom");
  ASSERT_NE(room, nullptr);
  auto* trophies = room->GetComponentInChildren<ScrollTrophies>();
  ASSERT_NE(trophies, nullptr);
  ASSERT_TRUE(play.StepUntil([&] { return trophies->CanScroll(); }, Patience));
  EXPECT_EQ(Text(world, "TrophyRoom/CountPanel/Number"), "03");
  ASSERT_TRUE(play.TapButton(">"));
  EXPECT_EQ(trophies->SelectedTrophy(), 1);
  EXPECT_EQ(Text(world, "TrophyRoom/NameLine"), trophies->NotFound + trophies->InfoTrophy[1]);
  play.StepUntil([] { return false; }, 60);
  // A drag to the left of 400 pixels turns the ring by about 42 degrees: it snaps two models on.
  device->Finger().Drag({900, 400}, {500, 400}, 20);
  play.StepUntil([] { return false; }, 60);
  EXPECT_NE(trophies->SelectedTrophy(), 1) << "the drag turned the ring";
  EXPECT_TRUE(trophies->PlacedTrophies()[static_cast<std::size_t>(trophies->SelectedTrophy())]->Focused());
  ASSERT_TRUE(play.TapButton("Terug"));
  EXPECT_FALSE(room->ActiveSelf());

  ASSERT_TRUE(play.TapButton("Info"));
  engine::GameObject* screen = Root(world, "InfoScreen");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->ActiveSelf());
  auto* info = screen->GetComponent<InfoMenuManager>();
  ASSERT_NE(info, nullptr);
  play.StepUntil([] { return false; }, 30);
  for (int i = 1; i <= info->MaxInfo(); ++i) {
    ASSERT_TRUE(play.TapButton("Volgende")) << i;
    EXPECT_EQ(info->CurrentInfo(), i % info->MaxInfo());
  }
  ASSERT_TRUE(play.TapButton("Vorige"));
  EXPECT_EQ(info->CurrentInfo(), info->MaxInfo() - 1) << "back from the first page to the last";
  play.StepUntil([] { return false; }, 60);
  ASSERT_TRUE(play.TapButton("Alle licenties"));
  play.StepUntil([] { return false; }, 5);
  const std::vector<std::string> lines = Log.Texts();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("[Browser] no browser in this run: file://") &&
           line.find("Licenties.html") != std::string::npos;
  })) << "headless, the page was handed to the browser that is not there";
  ASSERT_TRUE(play.TapButton("Terug"));
  EXPECT_FALSE(screen->ActiveSelf());
  ASSERT_TRUE(play.TapButton("Totems")) << "the home bar is back";
  EXPECT_TRUE(room->ActiveSelf());
}

}  // namespace
}  // namespace padvinder::menus_test
