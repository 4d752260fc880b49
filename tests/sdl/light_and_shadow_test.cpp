// The scene's light as the window draws it: the sun's shadow on the ground under a roof, the
// ground lit beside it, the sky fading from the background colour overhead to the fog's colour at
// the horizon; the same frame through OpenGL ES. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include "window_run.h"

namespace {

using namespace window_test;

// The camera stands 3 high, looking 10 degrees down over a ground 10 wide; a roof 2 above the
// ground's middle, the sun straight overhead. Shade and Sun mark two points of the ground.
constexpr const char* Scene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [10, 0, 0], "components": [
    {"type": "Camera", "BackgroundColor": [0.1, 0.2, 0.6]}]},
  {"name": "Look", "components": [{"type": "SceneRenderSettings", "AmbientLight": [0.3, 0.3, 0.3], "Fog": true,
    "FogColor": [0.9, 0.9, 0.9], "FogMode": "Linear", "FogStartDistance": 40, "FogEndDistance": 80}]},
  {"name": "Sun", "rotation": [90, 0, 0], "components": [
    {"type": "Light", "Type": "Directional", "LightColor": [1, 1, 1], "Intensity": 0.7}]},
  {"name": "Ground", "position": [0, 0, 0], "components": [
    {"type": "MeshRenderer", "Size": [10, 0.2, 10], "Tint": [0.8, 0.8, 0.8]}]},
  {"name": "Roof", "position": [0, 2, 0], "components": [
    {"type": "MeshRenderer", "Size": [2, 0.2, 2], "Tint": [0.8, 0.2, 0.2]}]},
  {"name": "Shade", "position": [0, 0.1, 0]},
  {"name": "Sunlit", "position": [3, 0.1, 0]}]})";

class LightAndShadowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    _scratch.Write("Content/build.json", R"({"scenes": ["Light"]})");
    _scratch.Write("Content/Scenes/Light.json", Scene);
  }

  ProgramRun Shoot(const std::string& file, bool gles) { return ShootScene(_scratch, "Light", file, gles); }
  [[nodiscard]] std::filesystem::path Content() const { return _scratch.Path() / "Content"; }
  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return _scratch.Path() / name; }

 private:
  testing_support::TempDir _scratch;
};

TEST_F(LightAndShadowTest, TheSunCastsShadowsAndTheSkyFadesToTheFogAtTheHorizon) {
  const ProgramRun desktop = Shoot("light.png", false);
  ASSERT_EQ(desktop.ExitCode, 0) << desktop.Errors;
  EXPECT_EQ(desktop.Errors.find("Shader"), std::string::npos) << desktop.Errors;
  EXPECT_EQ(desktop.Errors.find("shadow"), std::string::npos) << desktop.Errors;
  const Picture picture(File("light.png"));
  ASSERT_TRUE(picture.Loaded());
  Layout layout(Content(), "Light");
  const auto at = [&](const char* object) {
    const engine::Vector3 p = layout.OnScreen(object);
    return picture.At(p.x, p.y);
  };

  // The ground under the roof has only the ambient; beside it the sun too.
  const Pixel shade = at("Shade"), sunlit = at("Sunlit");
  EXPECT_GT(sunlit.R, shade.R + 80) << "shade " << shade.R << ", sunlit " << sunlit.R;
  EXPECT_NEAR(shade.R, shade.B, 8) << "the shadow is the ground's own colour, darker";

  // Overhead (the top of the view looks 20 degrees up) mostly the background; at the horizon (10
  // degrees above the middle, beyond the ground) the fog's colour.
  const Pixel top = picture.At(640, 717);
  const float horizonY = 360 + 360 * std::tan(10 * engine::Mathf::Deg2Rad) / std::tan(30 * engine::Mathf::Deg2Rad);
  const Pixel horizon = picture.At(640, horizonY);
  EXPECT_LT(top.R, 100) << top.R << " " << top.G << " " << top.B;
  EXPECT_GT(top.B, top.R + 60);
  EXPECT_TRUE(Near(horizon.R, 0.9f) && Near(horizon.G, 0.9f) && Near(horizon.B, 0.9f))
      << horizon.R << " " << horizon.G << " " << horizon.B;

  // The same frame through OpenGL ES 3.0.
  const ProgramRun es = Shoot("light-gles.png", true);
  ASSERT_EQ(es.ExitCode, 0) << es.Errors;
  EXPECT_EQ(es.Errors.find("Shader"), std::string::npos) << es.Errors;
  const Difference difference = Compare(picture, Picture(File("light-gles.png")));
  EXPECT_LT(difference.Mean, 0.5);
  EXPECT_LT(difference.Differing, 0.002);
}

}  // namespace
