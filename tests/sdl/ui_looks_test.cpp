// The UI as the renderer draws it beyond plain rectangles: turned elements (and their children
// with them), and the glow of a label whose material has "GLOW_ON"; in a window of SDL's
// offscreen driver, through desktop OpenGL and OpenGL ES.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "window_run.h"

namespace {

using namespace window_test;

constexpr const char* Scene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0, 0, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1280, 720]}], "children": [
    {"name": "Bar", "rotation": [0, 0, 90], "components": [
      {"type": "RectTransform", "AnchoredPosition": [-300, 0], "SizeDelta": [400, 40]},
      {"type": "Image", "Color": "#FF0000"}]},
    {"name": "Wheel", "rotation": [0, 0, 45], "components": [
      {"type": "RectTransform", "SizeDelta": [200, 200]}, {"type": "Image", "Color": "#00FF00"}], "children": [
      {"name": "Spoke", "components": [
        {"type": "RectTransform", "AnchoredPosition": [0, 150], "SizeDelta": [20, 20]},
        {"type": "Image", "Color": "#0000FF"}]}]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "AnchoredPosition": [380, 0], "SizeDelta": [400, 160]},
      {"type": "Text", "Text": "Hallo", "FontSize": 80, "Alignment": "middleCenter", "Color": "#FFFFFF"}]}]}]})";

class UiLooksTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    _scratch.Write("Content/build.json", R"({"scenes": ["Ui"]})");
    _scratch.Write("Content/Scenes/Ui.json", Scene);
    std::filesystem::copy(testing_support::ProjectContent() / "Fonts", _scratch.Path() / "Content" / "Fonts");
    _run = std::make_unique<OffscreenRun>(_scratch.Path() / "Content", "Ui", GetParam());
    ASSERT_EQ(_run->Error(), "");
  }

  std::unique_ptr<Picture> Frame() { return _run->Frame(_scratch.Path() / "frame.png"); }
  engine::World& World() { return _run->World(); }

 private:
  testing_support::TempDir _scratch;
  std::unique_ptr<OffscreenRun> _run;
};

bool Red(Pixel p) { return p.R > 200 && p.G < 50 && p.B < 50; }
bool Green(Pixel p) { return p.G > 200 && p.R < 50 && p.B < 50; }
bool Blue(Pixel p) { return p.B > 200 && p.R < 50 && p.G < 50; }
// Warm light that is neither the white letters nor their grey edges.
bool Glow(Pixel p) { return p.R > 60 && p.R > p.B + 40; }

TEST_P(UiLooksTest, TurnedElementsAreDrawnTurnedWithTheirChildren) {
  const auto picture = Frame();
  ASSERT_TRUE(picture->Loaded());
  // The bar, 400 x 40, stands upright.
  EXPECT_TRUE(Red(picture->At(340, 360)));
  EXPECT_TRUE(Red(picture->At(340, 360 + 170)));
  EXPECT_TRUE(Red(picture->At(340, 360 - 170)));
  EXPECT_FALSE(Red(picture->At(340 + 60, 360)));
  EXPECT_FALSE(Red(picture->At(340 - 60, 360)));
  // The wheel, 200 x 200 turned by 45 degrees, is a diamond reaching 141 pixels up.
  EXPECT_TRUE(Green(picture->At(640, 360 + 130)));
  EXPECT_FALSE(Green(picture->At(640 + 90, 360 + 90)));
  // Its spoke, 150 above its middle, turned with it to the upper left.
  EXPECT_TRUE(Blue(picture->At(640 - 106, 360 + 106)));
}

TEST_P(UiLooksTest, AGlowingLabelGlowsUntilTheKeywordGoes) {
  auto* label = World().Find("Canvas/Label")->GetComponent<engine::ui::Text>();
  const engine::ui::Rect around{{1020 - 260, 360 - 100}, {1020 + 260, 360 + 100}};
  const int plain = Frame()->Count(around, Glow);
  label->GetMaterial().EnableKeyword("GLOW_ON");
  const int glowing = Frame()->Count(around, Glow);
  label->GetMaterial().DisableKeyword("GLOW_ON");
  const int after = Frame()->Count(around, Glow);
  EXPECT_LT(plain, 50);
  EXPECT_GT(glowing, 3000);
  EXPECT_EQ(after, plain);
}

INSTANTIATE_TEST_SUITE_P(BothApis, UiLooksTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Gles" : "Desktop"; });

}  // namespace
