/*
 * Checks a camera's conversions between world, viewport, screen and rays against each other,
 * against the matrices used for drawing and against values worked out by hand. Viewport points run
 * from 0 to 1 and screen points in pixels, both from the bottom left, and z carries the depth in
 * front of the camera. The later tests cover which camera counts as the main one and how a scene
 * file sets the lens. Where no aspect is set, the expected values rest on the fixture's screen of
 * 1280 by 720.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/vector_near.h"
#include "platform/camera.h"
#include "platform/rendering.h"
#include "platform/screen.h"
#include "support/world_fixture.h"

using engine::Camera;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Vector3;
using engine_test::Near;

namespace {

class CameraTest : public testing_support::WorldFixture {
 protected:
  // Leaves the object untagged, so Camera::Main passes over the camera until a test tags it,
  // whatever its name.
  Camera& MakeCamera(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
    GameObject& o = World().CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
};

// --- conversions ---

struct Pose {
  const char* Name;
  Vector3 Position;
  Vector3 Euler;
  float FieldOfView;
  float Aspect;  // 0: the screen's
};

class CameraRoundTripTest : public CameraTest, public testing::WithParamInterface<Pose> {};

TEST_P(CameraRoundTripTest, PointsComeBackFromViewportAndScreen) {
  const Pose& pose = GetParam();
  Camera& camera = MakeCamera("Camera", pose.Position, pose.Euler);
  camera.FieldOfView = pose.FieldOfView;
  camera.SetAspect(pose.Aspect);
  // For the camera at the origin the first point has depth 0 and the last lies behind it, so the
  // way back has to work for those depths too.
  for (const Vector3 world : {Vector3(0, 0, 0), Vector3(3, -2, 8), Vector3(-15, 4, 1), Vector3(7, 7, -30)}) {
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 2e-3f)) << "viewport " << world.x;
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 2e-3f)) << "screen " << world.x;
    EXPECT_NEAR(screen.z, viewport.z, 1e-5f);
    // The renderer's matrices put the point at the same place (clip space -1..1 is viewport 0..1).
    const Vector3 clip = (camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).MultiplyPoint(world);
    // The matrices end in a division by depth, which has no finite result at 0, so they are
    // compared only for points beyond the near plane.
    if (viewport.z > camera.NearClipPlane) {
      EXPECT_NEAR((clip.x + 1) / 2, viewport.x, 1e-3f);
      EXPECT_NEAR((clip.y + 1) / 2, viewport.y, 1e-3f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTripTest,
                         testing::Values(Pose{"AtTheOrigin", {}, {}, 60, 0},
                                         Pose{"TurnedAndTilted", {2, 10, -20}, {35, -40, 0}, 45, 0},
                                         Pose{"RolledWide", {-5, 1, 3}, {10, 170, 25}, 90, 2.0f},
                                         Pose{"NarrowTall", {0, 0, -50}, {0, 0, 0}, 20, 0.5f}),
                         [](const testing::TestParamInfo<Pose>& info) { return std::string(info.param.Name); });

struct ViewportCase {
  const char* Name;
  Vector3 World;
  Vector3 Viewport;
};

class ViewportValueTest : public CameraTest, public testing::WithParamInterface<ViewportCase> {};

// A camera at the origin looking along +z, 90 degrees high, twice as wide as high: at depth 10
// the view reaches 10 up and 20 to the side.
TEST_P(ViewportValueTest, ProjectsAsThePerspectiveSays) {
  Camera& camera = MakeCamera("Camera");
  camera.FieldOfView = 90;
  camera.SetAspect(2);
  EXPECT_TRUE(Near(camera.WorldToViewportPoint(GetParam().World), GetParam().Viewport, 1e-4f));
}

// For LeftEdgeHalfway, at depth 5 the view reaches 5 up and 10 to the side: x = -10 is the edge,
// 0, and y = 2.5 is half the way up, (1 + 0.5) / 2 = 0.75. For BehindOnTheRight, 5 / (2 * -10) =
// -0.25, which gives (1 - 0.25) / 2 = 0.375.
INSTANTIATE_TEST_SUITE_P(
    Values, ViewportValueTest,
    testing::Values(ViewportCase{"Centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
                    ViewportCase{"TopRightCorner", {20, 10, 10}, {1, 1, 10}},
                    ViewportCase{"LeftEdgeHalfway", {-10, 2.5f, 5}, {0, 0.75f, 5}},
                    // Behind the camera the depth is negative and the sides swap, as the projection gives them.
                    ViewportCase{"BehindOnTheRight", {5, 0, -10}, {0.375f, 0.5f, -10}},
                    ViewportCase{"BehindAbove", {0, 5, -10}, {0.5f, 0.25f, -10}}),
    [](const testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.Name); });

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeft) {
  Camera& camera = MakeCamera("Camera", {0, 0, -10});
  EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f) << "the screen's shape unless set";
  // The world's origin lies 10 ahead of this camera and on its axis, so it falls on the middle of
  // the screen.
  EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 0, 0}), {640, 360, 10}, 1e-3f));
  EXPECT_TRUE(Near(camera.ScreenToViewportPoint({1280, 0, 3}), {1, 0, 3}));
  // The aspect follows the new size without a call on the camera, since none was set on it.
  World().Service<engine::Screen>().SetSize(1000, 1000);
  EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
  EXPECT_TRUE(Near(camera.ViewportToScreenPoint({0.5f, 1, 2}), {500, 1000, 2}));
}

TEST_F(CameraTest, PointOnTheCameraPlaneStaysFinite) {
  Camera& camera = MakeCamera("Camera");
  const Vector3 v = camera.WorldToViewportPoint({3, 0, 0});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_EQ(v.z, 0.0f);
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  Camera& camera = MakeCamera("Camera", {1, 2, 3}, {20, 30, 0});
  camera.NearClipPlane = 0.5f;
  const Vector3 screen{900, 200, 0};
  const engine::Ray ray = camera.ScreenPointToRay(screen);
  EXPECT_NEAR(camera.WorldToViewportPoint(ray.Origin).z, 0.5f, 1e-4f);
  // The same pixel at depth 25 must lie on the ray. Walking the plain distance along Direction
  // reaches it only if Direction has length 1.
  const Vector3 far = camera.ScreenToWorldPoint({screen.x, screen.y, 25});
  const Vector3 along = ray.Origin + ray.Direction * Vector3::Distance(ray.Origin, far);
  EXPECT_TRUE(Near(along, far, 1e-3f));
  const engine::Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_TRUE(Near(centre.Direction, camera.GetTransform().Forward()));
}

TEST_F(CameraTest, ProjectionDepthRunsFromNearToFar) {
  Camera& camera = MakeCamera("Camera");
  camera.NearClipPlane = 1;
  camera.FarClipPlane = 100;
  const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  // Depth in clip space is -1 on the near plane and 1 on the far plane.
  EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  EXPECT_TRUE(Near(view.Inverse().MultiplyPoint3x4(view.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6}));
}

// --- the main camera ---

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(World()), nullptr);
  // Made before the others, so a choice by order alone, without the tag, would pick it.
  Camera& untagged = MakeCamera("Untagged");
  Camera& first = MakeCamera("First");
  first.GetGameObject().SetTag("MainCamera");
  Camera& second = MakeCamera("Second");
  second.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(World()), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(World()), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(World()), nullptr);
  // Both a disabled camera and an inactive object are passed over. Once enabled again, the first
  // camera is back in front, so being switched off does not cost it its place.
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(World()), &first);
  EXPECT_NE(&untagged, Camera::Main(World()));
}

TEST_F(CameraTest, SceneFilesSetTheLens) {
  // Needed before the load, as the scene names its component by the type "Camera".
  engine::RegisterRenderComponents(World().Components());
  const auto scene = engine::Json::parse(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "FieldOfView": 40, "Aspect": 1.5, "NearClipPlane": 0.1, "FarClipPlane": 50}]}]})");
  ASSERT_TRUE(World().LoadSceneObjects(scene, "camera scene")) << testing::PrintToString(Log.Texts());
  Camera* main = Camera::Main(World());
  ASSERT_NE(main, nullptr);
  EXPECT_FLOAT_EQ(main->FieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(main->Aspect(), 1.5f);
  // Gives up the 1.5 from the scene and goes back to the screen's shape.
  main->ResetAspect();
  EXPECT_FLOAT_EQ(main->Aspect(), 1280.0f / 720.0f);
}

}  // namespace
