// Smooth edges (RenderSettings::AntiAliasing) as the window draws them: a tilted red square on
// black has blended pixels along its edges only when they are smoothed. Mesa's llvmpipe, which
// these tests run on, is a software renderer: there the automatic choice leaves them off.
// Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <string>

#include "window_run.h"

namespace {

using namespace window_test;

// The camera 6 before a square 3 wide turned 20 degrees in the picture's plane.
std::string TurnedSquareScene(const std::string& smoothing) {
  return R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -6], "components": [
    {"type": "Camera", "BackgroundColor": [0, 0, 0]}]},
  {"name": "Look", "components": [{"type": "SceneRenderSettings", "AmbientLight": [1, 1, 1],
    "AntiAliasing": ")" +
         smoothing + R"("}]},
  {"name": "Square", "rotation": [0, 0, 20], "components": [
    {"type": "MeshRenderer", "Size": [3, 3, 0.2], "Tint": [1, 0, 0]}]}]})";
}

struct SmoothingCase {
  const char* Smoothing;
  bool Gles;
  bool Smooth;
};

class SmoothEdgesTest : public testing::TestWithParam<SmoothingCase> {};

TEST_P(SmoothEdgesTest, EdgesAreBlendedOnlyWhenSmoothed) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const SmoothingCase c = GetParam();
  const testing_support::TempDir scratch;
  scratch.Write("Content/build.json", R"({"scenes": ["Edges"]})");
  scratch.Write("Content/Scenes/Edges.json", TurnedSquareScene(c.Smoothing));
  const ProgramRun run = ShootScene(scratch, "Edges", "edges.png", c.Gles);
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(run.Errors.find("Smooth edges"), std::string::npos) << run.Errors;
  const Picture picture(scratch.Path() / "edges.png");
  ASSERT_TRUE(picture.Loaded());
  const int red = picture.At(640, 360).R;
  ASSERT_GT(red, 150) << "the square fills the middle";
  // Between the black around it and its own red: blended, or the edge of a triangle inside it.
  const int blended = picture.Count({{0, 0}, {1280, 720}},
                                    [red](Pixel p) { return p.R > 40 && p.R < red - 40 && p.G < 20 && p.B < 20; });
  // Its four edges are about 1200 pixels long; smoothed, about 800 of their pixels are blended.
  if (c.Smooth) {
    EXPECT_GT(blended, 400) << c.Smoothing;
  } else {
    EXPECT_LT(blended, 20) << c.Smoothing;
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, SmoothEdgesTest,
                         testing::Values(SmoothingCase{"On", false, true}, SmoothingCase{"On", true, true},
                                         SmoothingCase{"Off", false, false}, SmoothingCase{"Automatic", false, false}));

}  // namespace
