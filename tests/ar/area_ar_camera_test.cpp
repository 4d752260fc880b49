// An area scene in AR from a camera video: its AR camera stands where the camera is, seen from
// the printed target under the landscape, and moves with it, as a level's AR camera does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include "app/game_components.h"
#include "backends/ar/opencv_ar_kit.h"
#include "menus/level_selection_manager.h"
#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "support/world_fixture.h"
#include "synthetic_camera.h"

namespace ar_test {
namespace {

using engine::Vector3;

// A still camera over the target for the first half of the video, then moved 6 cm to the side.
constexpr int Still = 45;
const Pose First{15, 0, {0, 0, 400}};
const Pose Moved{15, 0, {60, 0, 400}};

// Where the camera of `pose` stands in the scene frame of a target `width` scene units wide: the
// target frame's x to the right, y up out of the paper, z towards the picture's top edge.
Vector3 CameraInScene(const Pose& pose, double widthMm, float width) {
  const cv::Vec3d p = -(pose.Rotation().t() * pose.CentreMm);
  const double scale = width / widthMm;
  return Vector3(static_cast<float>(p[0] * scale), static_cast<float>(-p[2] * scale),
                 static_cast<float>(-p[1] * scale));
}

class AreaArCameraTest : public testing::Test {
 protected:
  AreaArCameraTest() {
    SyntheticCamera camera;
    WidthMm = camera.WidthMm();
    for (int k = 0; k < 2 * Still; ++k) {
      const std::string name = "frame" + std::to_string(k) + ".png";
      cv::imwrite((Frames.Path() / name).string(), camera.Picture(k < Still ? First : Moved));
    }
    _world = std::make_unique<engine::World>(engine::WorldOptions{testing_support::ProjectContent(), Data.Path(), 1});
    padvinder::RegisterGameComponents(*_world);
    engine::ar::KitOptions options;
    options.Video = Frames.Path() / "frame%d.png";
    options.FieldOfView = FieldOfView;
    options.DataSets = {TargetXml()};
    std::string error;
    auto kit = engine::ar::OpenCvArKit::Open(options, error);
    EXPECT_NE(kit, nullptr) << error;
    _world->Service<engine::ArTracker>().SetKit(std::move(kit));
  }

  engine::World& World() { return *_world; }
  void StepSeconds(double seconds) { _world->StepFrames(static_cast<int>(seconds / engine::World::HeadlessStep)); }
  [[nodiscard]] const engine::Camera& ArCamera() const { return *padvinder::LevelSelectionManager::INSTANCE->ARCamera; }
  [[nodiscard]] Vector3 Expected(const Pose& pose) const {
    return CameraInScene(pose, WidthMm, padvinder::LevelSelectionManager::INSTANCE->ARTargetWidth);
  }

  engine::LogCapture Log;
  testing_support::TempDir Frames;
  testing_support::TempDir Data;
  double WidthMm = 180;

 private:
  std::unique_ptr<engine::World> _world;
};

TEST_F(AreaArCameraTest, TheAreaCameraStandsWhereTheCameraIsAndMovesWithIt) {
  World().LoadScene("08_AreaSelect_Orion");
  StepSeconds(0.1);
  ASSERT_NE(padvinder::LevelSelectionManager::INSTANCE, nullptr) << testing::PrintToString(Log.Texts());
  ASSERT_TRUE(ArCamera().Enabled()) << "with a kit the area starts in AR";

  StepSeconds(1.2);
  ASSERT_TRUE(World().Service<engine::ArTracker>().Tracked());
  const Vector3 first = ArCamera().GetTransform().Position();
  const float distance = Expected(First).Magnitude();
  EXPECT_LT(Vector3::Distance(first, Expected(First)), 0.02f * distance)
      << first.x << ", " << first.y << ", " << first.z;
  // Looking down at the target's centre, which the first picture has in its middle.
  EXPECT_GT(Vector3::Dot(ArCamera().GetTransform().Forward(), (-1.0f * first).Normalized()), 0.9f);

  StepSeconds(1.5);
  ASSERT_TRUE(World().Service<engine::ArTracker>().Tracked());
  const Vector3 moved = ArCamera().GetTransform().Position();
  EXPECT_LT(Vector3::Distance(moved, Expected(Moved)), 0.02f * distance)
      << moved.x << ", " << moved.y << ", " << moved.z;
  EXPECT_LT(Vector3::Distance(moved - first, Expected(Moved) - Expected(First)), 0.02f * distance);
}

}  // namespace
}  // namespace ar_test
