// The drone lands beside the avatar where it does not stand between the camera and the avatar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/drone_landing.h"
#include "drone_fixture.h"
#include "platform/camera.h"

namespace padvinder::drone_test {
namespace {

// Around the avatar's point (0, 0, 0): towards the camera, away from it, and to either side.
constexpr Vector3 AvatarPoint{0, 0, 0};
constexpr Vector3 Front{0, 0, -0.5f};
constexpr Vector3 Behind{0, 0, 0.5f};
constexpr Vector3 Left{-0.5f, 0, 0};
constexpr Vector3 Right{0.5f, 0, 0};

struct LandingCase {
  std::string Name;
  // The avatar's point's neighbours, in the level file's order.
  std::vector<Vector3> Neighbours;
  bool Camera;
  Vector3 Landing;
};

class DroneLandingTest : public DroneFixture, public testing::WithParamInterface<LandingCase> {
 protected:
  void SetUp() override {
    GridPoint& avatar = Grid.Walkable(AvatarPoint);
    for (const Vector3 neighbour : GetParam().Neighbours)
      grid_test::GridBuilder::TwoWay(avatar, Grid.Walkable(neighbour));
    Load();
    if (GetParam().Camera) {
      // The level camera's place: up and back from the avatar, looking at it over Front.
      engine::GameObject& eye = World().CreateObject("Main Camera");
      eye.SetTag("MainCamera");
      eye.AddComponent<engine::Camera>().FieldOfView = 50;
      eye.GetTransform().SetPosition(RootAt + Vector3(0, 3.5f, -6));
      eye.GetTransform().LookAt(RootAt + Vector3(0, DroneSightHeight, 0));
    }
  }
};

TEST_P(DroneLandingTest, ComesDownWhereTheAvatarStaysInSight) {
  MakeAvatar(AvatarPoint);
  MakeDrone(Vector3(3, 0, 0));
  Drone->GoDown(AvatarPoint);
  StepSeconds(AfterFlight);
  EXPECT_EQ(DroneAt(), GetParam().Landing);
}

TEST_P(DroneLandingTest, FollowStyleWalksToTheSamePlace) {
  MakeAvatar(AvatarPoint);
  MakeDrone(AvatarPoint, Style::FollowPlayer);
  StepSeconds(0.1);  // the drone's AI has found the avatar
  PlayerAgent::OnActionDone.Raise(AvatarPoint, false, State::MoveEnd);
  StepSeconds(3);
  EXPECT_EQ(DroneAt(), GetParam().Landing);
}

INSTANTIATE_TEST_SUITE_P(Cases, DroneLandingTest,
                         testing::Values(LandingCase{"FrontIsPassedOverForTheSide", {Front, Left, Right}, true, Left},
                                         LandingCase{"SideIsKept", {Right, Front}, true, Right},
                                         // Behind the avatar the drone hides nothing.
                                         LandingCase{"BehindIsKept", {Behind, Front}, true, Behind},
                                         LandingCase{"OnlyFrontLeftIsTaken", {Front}, true, Front},
                                         LandingCase{"WithoutCameraTheFirst", {Front, Left}, false, Front}),
                         testing_support::CaseName());

}  // namespace
}  // namespace padvinder::drone_test
