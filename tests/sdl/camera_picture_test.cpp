// The camera picture drawn behind the scene: filling the view with its aspect kept (cropped, not
// stretched), under the scene's objects, sent to the GPU once per change; in a window of SDL's
// offscreen driver (EGL on Mesa), through desktop OpenGL and OpenGL ES.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/camera_picture.h"
#include "window_run.h"

namespace {

using namespace window_test;

constexpr const char* Scene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0, 0, 0]}]},
  {"name": "Block", "position": [0, 0, 10], "components": [
    {"type": "MeshRenderer", "Size": [0.5, 0.5, 0.5], "Material": "Materials/Yellow"}]}]})";

struct Rgb {
  std::uint8_t R, G, B;
};

// A picture of four coloured quarters (red top left, blue top right, green bottom left, white
// bottom right) inside a black border `border` pixels wide.
std::vector<std::uint8_t> Quarters(int width, int height, int borderX, int borderY) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool border = x < borderX || x >= width - borderX || y < borderY || y >= height - borderY;
      const bool left = x < width / 2, top = y < height / 2;
      const Rgb c = border ? Rgb{0, 0, 0}
                    : top  ? (left ? Rgb{255, 0, 0} : Rgb{0, 0, 255})
                           : (left ? Rgb{0, 255, 0} : Rgb{255, 255, 255});
      rgb.insert(rgb.end(), {c.R, c.G, c.B});
    }
  }
  return rgb;
}

class CameraPictureTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    _scratch.Write("Content/build.json", R"({"scenes": ["Picture"]})");
    _scratch.Write("Content/Scenes/Picture.json", Scene);
    _scratch.Write("Content/Materials/Yellow.json", R"({"shader": "Unlit", "color": [1, 1, 0]})");
    _run = std::make_unique<OffscreenRun>(_scratch.Path() / "Content", "Picture", GetParam());
    ASSERT_EQ(_run->Error(), "");
  }

  std::unique_ptr<Picture> Frame() { return _run->Frame(_scratch.Path() / "frame.png"); }
  [[nodiscard]] engine::CameraPicture& CameraPicture() { return _run->World().Service<engine::CameraPicture>(); }
  [[nodiscard]] int Uploads() const { return _run->FrontEnd().Scene().Picture().Uploads(); }

 private:
  testing_support::TempDir _scratch;
  std::unique_ptr<OffscreenRun> _run;
};

bool Is(Pixel p, int r, int g, int b) {
  return std::abs(p.R - r) < 8 && std::abs(p.G - g) < 8 && std::abs(p.B - b) < 8;
}

// Wider and narrower than the 16:9 window: the border lies in the part that is cut off (5.6 %
// of the width on each side for 2:1, 21.9 % of the height for 1:1), so a stretched picture would
// show it at the window's edge.
struct Shape {
  int Width, Height, BorderX, BorderY;
};
const Shape Shapes[] = {{200, 100, 10, 0}, {100, 100, 0, 20}};

TEST_P(CameraPictureTest, FillsTheViewCroppedBehindTheScene) {
  for (const Shape& shape : Shapes) {
    ASSERT_TRUE(CameraPicture().Set(shape.Width, shape.Height,
                                    Quarters(shape.Width, shape.Height, shape.BorderX, shape.BorderY)));
    const auto picture = Frame();
    ASSERT_TRUE(picture->Loaded());
    const float w = static_cast<float>(picture->Width()), h = static_cast<float>(picture->Height());
    SCOPED_TRACE(std::to_string(shape.Width) + "x" + std::to_string(shape.Height));
    EXPECT_TRUE(Is(picture->At(w / 4, h * 3 / 4), 255, 0, 0)) << "red top left";
    EXPECT_TRUE(Is(picture->At(w * 3 / 4, h * 3 / 4), 0, 0, 255)) << "blue top right";
    EXPECT_TRUE(Is(picture->At(w / 4, h / 4), 0, 255, 0)) << "green bottom left";
    EXPECT_TRUE(Is(picture->At(w * 3 / 4, h / 4), 255, 255, 255)) << "white bottom right";
    EXPECT_TRUE(Is(picture->At(w / 2, h / 2), 255, 255, 0)) << "the block in front";
    for (const auto& [x, y] :
         {std::pair{1.0f, h / 4}, std::pair{w - 2, h / 4}, std::pair{w / 4, 1.0f}, std::pair{w / 4, h - 2}}) {
      const Pixel p = picture->At(x, y);
      EXPECT_GT(p.R + p.G + p.B, 200) << "the border shows at " << x << ", " << y;
    }
  }
}

TEST_P(CameraPictureTest, GoesToTheGpuOncePerChangeAndLeavesWithClear) {
  (void)Frame();
  EXPECT_EQ(Uploads(), 0);
  ASSERT_TRUE(CameraPicture().Set(4, 2, Quarters(4, 2, 0, 0)));
  for (int i = 0; i < 3; ++i) (void)Frame();
  EXPECT_EQ(Uploads(), 1);
  ASSERT_TRUE(CameraPicture().Set(4, 2, std::vector<std::uint8_t>(4 * 2 * 3, 255)));
  const auto white = Frame();
  EXPECT_EQ(Uploads(), 2);
  EXPECT_TRUE(Is(white->At(10, 10), 255, 255, 255)) << "the new picture shows";
  CameraPicture().Clear();
  const auto sky = Frame();
  EXPECT_TRUE(Is(sky->At(10, 10), 0, 0, 0)) << "the background colour again";
  EXPECT_EQ(Uploads(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothApis, CameraPictureTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Gles" : "Desktop"; });

}  // namespace
