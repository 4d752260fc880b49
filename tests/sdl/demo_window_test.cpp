// The windowed program under Xvfb with Mesa's software renderer, as CI and reviewers run it: the
// demo scene's picture (the same through OpenGL ES), its state against a headless run, the
// stand-ins for missing content, and the one line without a display. Skipped where xvfb-run is
// missing.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "backends/sdl/sdl_window.h"
#include "window_run.h"

namespace {

using namespace window_test;

// Runs the program three times on the same scene: in a window, headless, and in a window through
// OpenGL ES. The first picture is checked against positions worked out from the content, then
// serves as the reference for the ES picture; the first state dump is compared with the headless
// one.
TEST(DemoWindowTest, ShowsSkyBlocksAndTextAndKeepsTheHeadlessState) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing_support::TempDir scratch;
  const auto content = testing_support::ProjectContent();
  // Shared by all three runs, so that they play the same level for the same 20 frames and differ
  // only in how they draw and what they write.
  const std::string scene = "--content " + Quote(content) + " --level Demo --frames 20";
  const ProgramRun windowed = RunProgram(Windowed,
                                         scene + " --screenshot " + Quote(scratch.Path() / "demo.png") +
                                             " --dump-state " + Quote(scratch.Path() / "windowed.json"),
                                         scratch);
  ASSERT_EQ(windowed.ExitCode, 0) << windowed.Errors;
  // Any message with the word "Shader" in it fails the test, even though the program exited with
  // 0.
  EXPECT_EQ(windowed.Errors.find("Shader"), std::string::npos) << windowed.Errors;
  const ProgramRun headless =
      RunProgram("", scene + " --headless --dump-state " + Quote(scratch.Path() / "headless.json"), scratch);
  ASSERT_EQ(headless.ExitCode, 0) << headless.Errors;

  Picture picture(scratch.Path() / "demo.png");
  ASSERT_TRUE(picture.Loaded());
  ASSERT_EQ(picture.Width(), 1280);
  ASSERT_EQ(picture.Height(), 720);
  // Expected places come from the scene's own content instead of fixed pixel numbers, so the
  // checks follow a block or a title that is moved in the scene.
  Layout layout(content, "Demo");

  const engine::Color sky = layout.Sky();
  // Picture counts y from the bottom, so 717 of 720 is just under the top edge: these are the two
  // upper corners, which the scene has to leave free.
  for (const auto& [x, y] : {std::pair{2.0f, 717.0f}, std::pair{1277.0f, 717.0f}}) {
    const Pixel p = picture.At(x, y);
    EXPECT_TRUE(Near(p.R, sky.r) && Near(p.G, sky.g) && Near(p.B, sky.b))
        << "sky at " << x << ", " << y << ": " << p.R << " " << p.G << " " << p.B;
  }

  // Looks judges a colour by how far its channels lie apart, not by exact values, which leaves
  // room for shading. For red, (200, 100, 90) passes, as 200 is above 180 and 170; (150, 90, 60)
  // fails, as 150 is not above 170.
  struct Block {
    const char* Path;
    std::function<bool(Pixel)> Looks;
  };
  // Yellow only asks that red and green both lead blue by more than 80; blue needs a lead of 80
  // over red but just 40 over green.
  const Block blocks[] = {
      {"Island/RedBlock", [](Pixel p) { return p.R > p.G + 80 && p.R > p.B + 80; }},
      {"Island/YellowBlock", [](Pixel p) { return p.R > p.B + 80 && p.G > p.B + 80; }},
      {"Island/BlueBlock", [](Pixel p) { return p.B > p.R + 80 && p.B > p.G + 40; }},
  };
  for (const Block& block : blocks) {
    // One pixel is read per block, at the point its position projects to, so nothing else in the
    // scene may cover that point.
    const engine::Vector3 at = layout.OnScreen(block.Path);
    const Pixel p = picture.At(at.x, at.y);
    EXPECT_TRUE(block.Looks(p)) << block.Path << " at " << at.x << ", " << at.y << ": " << p.R << " " << p.G << " "
                                << p.B;
  }

  // White letters on the dark banner: a good share of the title's rectangle, but far from all.
  const engine::ui::Rect title = layout.RectOf("Canvas/Banner/Title");
  // The limits scale with the rectangle: at 400 by 50 pixels the area is 20000, and the white
  // count has to lie above 500 and below 10000.
  const int area = static_cast<int>(title.Width() * title.Height());
  const int white = picture.Count(title, [](Pixel p) { return p.R > 230 && p.G > 230 && p.B > 230; });
  EXPECT_GT(white, area / 40) << "no text in the title";
  EXPECT_LT(white, area / 2) << "the title is a white block, not letters";

  // The same frame through OpenGL ES 3.0: the same shaders, with the ES prelude, on the same
  // software rasteriser.
  const ProgramRun es = RunProgram(Windowed + " env PADVINDER_GLES=1",
                                   scene + " --screenshot " + Quote(scratch.Path() / "demo-gles.png"), scratch);
  ASSERT_EQ(es.ExitCode, 0) << es.Errors;
  // Without this check a run that ignored the variable would draw through desktop OpenGL again,
  // and the comparison below would pass without testing ES.
  EXPECT_NE(es.Errors.find("OpenGL ES 3."), std::string::npos) << "the environment asks for ES: " << es.Errors;
  EXPECT_EQ(es.Errors.find("Shader"), std::string::npos) << es.Errors;
  // Small differences are allowed, since two graphics APIs need not round every pixel alike; both
  // the average and the share that differs are bounded.
  const Difference difference = Compare(picture, Picture(scratch.Path() / "demo-gles.png"));
  EXPECT_LT(difference.Mean, 0.5);
  EXPECT_LT(difference.Differing, 0.002);

  std::ifstream windowedState(scratch.Path() / "windowed.json"), headlessState(scratch.Path() / "headless.json");
  const engine::Json a = engine::Json::parse(windowedState), b = engine::Json::parse(headlessState);
  // The frame number and the particles are checked first because equality alone proves little: two
  // dumps of a scene that never ran would be equal as well.
  EXPECT_EQ(a["frame"], 20);
  EXPECT_FALSE(a["particleSystems"][0]["particles"].empty()) << "the sparkles run";
  EXPECT_EQ(a, b) << "the window changed the game state";
}

// In a window of another size than the default, so that the screen the layout uses must follow it;
// with a point light, which has a shader of its own.
TEST(DemoWindowTest, MissingFontAndPictureAreWarnedAndStoodInFor) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing_support::TempDir scratch;
  scratch.Write("Content/build.json", R"({"scenes": ["Probe"]})");
  // The plane is turned by 90 degrees to stand upright as a wall at z = 5, and the lamp hangs half
  // a unit in front of it, well within its range of 2.5. The picture and the words lie 300 units
  // left and right of the canvas centre, so their rectangles do not overlap.
  scratch.Write("Content/Scenes/Probe.json", R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0.2, 0.2, 0.2]}]},
    {"name": "Wall", "position": [0, 0, 5], "rotation": [-90, 0, 0], "components": [
      {"type": "MeshRenderer", "Shape": "Plane", "Size": [30, 1, 30], "Tint": [0.5, 0.5, 0.5]}]},
    {"name": "Lamp", "position": [0, 2, 4.5], "components": [
      {"type": "Light", "Type": "Point", "Range": 2.5, "Intensity": 2, "LightColor": [1, 0.8, 0.4]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1280, 720]}], "children": [
      {"name": "Picture", "components": [
        {"type": "RectTransform", "AnchoredPosition": [-300, 0], "SizeDelta": [200, 200]},
        {"type": "Image", "Sprite": "Sprites/Missing"}]},
      {"name": "Words", "components": [
        {"type": "RectTransform", "AnchoredPosition": [300, 0], "SizeDelta": [400, 200]},
        {"type": "Text", "Text": "Hallo daar", "FontSize": 60, "Alignment": "middleCenter", "Color": "#FFFF00"}]}]}]})");
  const auto content = scratch.Path() / "Content";
  // 960 by 540 is 0.75 of the reference resolution on both axes, so the picture's 200 units come
  // to about 150 pixels, or some 22500 pixels in all. The counts of 1000 below ask for only a
  // small part of that.
  const ProgramRun run =
      RunProgram(Windowed,
                 "--content " + Quote(content) + " --level Probe --width 960 --height 540 --frames 2 --screenshot " +
                     Quote(scratch.Path() / "probe.png"),
                 scratch);
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_NE(run.Errors.find("Texture missing: Sprites/Missing; drawn as a checkerboard"), std::string::npos)
      << run.Errors;
  // The text stops after "in " because the folder that follows depends on where the scratch
  // directory lies.
  EXPECT_NE(run.Errors.find("Font missing: Fonts/Comfortaa-Regular.ttf in "), std::string::npos) << run.Errors;

  Picture picture(scratch.Path() / "probe.png");
  ASSERT_TRUE(picture.Loaded());
  ASSERT_EQ(picture.Width(), 960);
  ASSERT_EQ(picture.Height(), 540);
  // The size has to match the one given to the program, or the rectangles would be worked out for
  // another screen.
  Layout layout(content, "Probe", 960, 540);
  const engine::ui::Rect image = layout.RectOf("Canvas/Picture");
  // Pink and white are counted apart, and no pixel can be both (green below 90 against above 240),
  // so a plain block of one colour fails one of the two checks.
  EXPECT_GT(picture.Count(image, [](Pixel p) { return p.R > 240 && p.G < 90 && p.B > 180; }), 1000) << "pink";
  EXPECT_GT(picture.Count(image, [](Pixel p) { return p.R > 240 && p.G > 240 && p.B > 240; }), 1000) << "white";
  const engine::ui::Rect words = layout.RectOf("Canvas/Words");
  // The low blue limit keeps out neutral grey, whose three channels are equal.
  EXPECT_GT(picture.Count(words, [](Pixel p) { return p.R > 120 && p.G > 120 && p.B < 80; }), 1000) << "yellow bars";

  EXPECT_EQ(run.Errors.find("Shader"), std::string::npos) << run.Errors;
  const engine::Vector3 lamp = layout.OnScreen("Lamp");
  // The corner pixel is the measure for the wall away from the lamp. The lit spot has to be
  // brighter in red than the corner, and its red has to lead its own blue, as the light's colour
  // (1 against 0.4) gives on a grey wall.
  const Pixel lit = picture.At(lamp.x, lamp.y), far = picture.At(5, 5);
  EXPECT_GT(lit.R, far.R + 60) << "the wall glows warm under the lamp";
  EXPECT_GT(lit.R, lit.B + 30);
}

// Needs no Xvfb. Both display variables are removed and SDL is held to its x11 driver, so it
// cannot fall back to Wayland or an offscreen driver and open a window after all.
TEST(NoDisplayTest, SaysSoInOneLineAndFails) {
  testing_support::TempDir scratch;
  const ProgramRun run =
      RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                 "--content " + Quote(testing_support::ProjectContent()) + " --level Demo --frames 1", scratch);
  EXPECT_NE(run.ExitCode, 0);
  // The whole error output is compared, so a second line or a stray warning fails the test too.
  EXPECT_EQ(run.Errors, std::string(engine::sdl::SdlWindow::NoDisplay) + "\n");
}

}  // namespace
