// A text's picture keeps only what its letters cover (and the margin around them), not its
// whole rectangle: a short word in a large box costs a small texture, drawn where the whole
// picture would have put it.

#include <gtest/gtest.h>

#include <filesystem>

#include "backends/sdl/font_library.h"
#include "backends/sdl/text_renderer.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "window_run.h"

namespace {

using namespace window_test;

// A word in the middle of a 1000 x 400 box centred on the screen.
constexpr const char* Scene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0, 0, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1280, 720]}], "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "SizeDelta": [1000, 400]},
      {"type": "Text", "Text": "Hallo", "FontSize": 60, "Alignment": "middleCenter", "Color": "#FFFFFF"}]}]}]})";

class StartupTextTest : public testing::Test {
 protected:
  void SetUp() override {
    _scratch.Write("Content/build.json", R"({"scenes": ["Ui"]})");
    _scratch.Write("Content/Scenes/Ui.json", Scene);
    std::filesystem::copy(testing_support::ProjectContent() / "Fonts", _scratch.Path() / "Content" / "Fonts");
    _run = std::make_unique<OffscreenRun>(_scratch.Path() / "Content", "Ui", false);
    ASSERT_EQ(_run->Error(), "");
  }

  testing_support::TempDir _scratch;
  std::unique_ptr<OffscreenRun> _run;
};

bool Lit(Pixel p) { return p.R > 128 && p.G > 128 && p.B > 128; }

TEST_F(StartupTextTest, AShortWordInALargeBoxKeepsASmallPictureAroundItsLetters) {
  const auto& label = *_run->World().Find("Canvas/Label")->GetComponent<engine::ui::Text>();
  engine::sdl::FontLibrary fonts(_run->World().Resources());
  engine::sdl::TextRenderer texts(fonts);
  const engine::sdl::TextRenderer::Picture picture = texts.Render(label, {1000, 400}, 1);
  ASSERT_NE(picture.Texture, nullptr);
  EXPECT_LT(picture.Texture->Width(), 300) << "not the box's 1000 pixels and its margins";
  EXPECT_LT(picture.Texture->Height(), 150) << "not the box's 400 pixels and its margins";
  // The kept part lies about the middle of the box with its margin around it.
  const int middleX = picture.Left + picture.Texture->Width() / 2 - picture.Margin;
  const int middleY = picture.Top + picture.Texture->Height() / 2 - picture.Margin;
  EXPECT_NEAR(middleX, 500, 10);
  EXPECT_NEAR(middleY, 200, 20);
}

TEST_F(StartupTextTest, TheKeptPictureIsDrawnWhereTheWordBelongs) {
  const auto frame = _run->Frame(_scratch.Path() / "frame.png");
  ASSERT_TRUE(frame->Loaded());
  // The word sits in the middle of the screen, and nowhere else.
  EXPECT_GT(frame->Count({{640 - 120, 360 - 40}, {640 + 120, 360 + 40}}, Lit), 500);
  EXPECT_EQ(frame->Count({{0, 0}, {1280, 360 - 60}}, Lit), 0);
  EXPECT_EQ(frame->Count({{0, 360 + 60}, {1280, 720}}, Lit), 0);
  EXPECT_EQ(frame->Count({{0, 0}, {640 - 160, 720}}, Lit), 0);
  EXPECT_EQ(frame->Count({{640 + 160, 0}, {1280, 720}}, Lit), 0);
}

}  // namespace
