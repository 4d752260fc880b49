// The camera rig of a real level scene, played through the input source: a vertical drag
// raises the camera and moves it farther off, or lowers it and brings it nearer, and the camera
// turns slowly round the avatar who stands still.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/game_components.h"
#include "grid/level_manager.h"
#include "level/game_controller.h"
#include "level/player_input.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder::level_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Mode = CameraModeControl::CameraMode;

class LevelRigTest : public testing::Test {
 protected:
  LevelRigTest() : _world(engine::WorldOptions{testing_support::ProjectContent(), _data.Path(), 1}) {
    RegisterGameComponents(_world);
    Script = &_world.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
    _world.LoadScene("01_Orion_02");
  }
  ~LevelRigTest() override { LevelManager::OnDone.Clear(); }

  // Steps until `done` holds, at most `seconds`; whether it did.
  template <class Done>
  bool StepUntil(Done done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / engine::World::HeadlessStep) && !done(); ++frame) {
      _world.StepFrames(1);
    }
    return done();
  }
  void StepSeconds(double seconds) { _world.StepFrames(static_cast<int>(seconds / engine::World::HeadlessStep)); }
  bool Play() {
    return StepUntil([] { return GameController::INSTANCE && GameController::INSTANCE->Playing; }, 10);
  }
  [[nodiscard]] PlayerInput& Input() const { return *GameController::INSTANCE->Player->GetComponent<PlayerInput>(); }

  // The camera as seen from the point it looks at: its height above it and its distance.
  struct Pose {
    float Height;
    float Distance;
    float Heading;  // degrees about the vertical
  };
  [[nodiscard]] Pose CameraPose() {
    const Vector3 camera = engine::Camera::Main(_world)->GetTransform().Position();
    const Vector3 away = camera - GameController::INSTANCE->CameraLocator->Position();
    return {away.y, away.Magnitude(), std::atan2(away.x, away.z) * engine::Mathf::Rad2Deg};
  }
  // A drag up (positive pixels) or down the middle of the screen, then time for the rig to settle.
  void DragVertically(float pixels) {
    const Vector2 from{640, 360 - pixels / 2};
    Script->Drag(from, from + Vector2(0, pixels), 20);
    StepSeconds(2.5);
  }

  engine::LogCapture Log;
  engine::ScriptedInput* Script = nullptr;

 private:
  testing_support::TempDir _data;
  engine::World _world;
};

TEST_F(LevelRigTest, AVerticalDragRaisesOrLowersTheCamera) {
  ASSERT_TRUE(Play());
  StepSeconds(1);
  const Pose start = CameraPose();
  DragVertically(300);
  const Pose raised = CameraPose();
  EXPECT_GT(raised.Height, start.Height + 1);
  EXPECT_GT(raised.Distance, start.Distance + 1) << "a higher camera sits farther away";
  DragVertically(-400);
  const Pose lowered = CameraPose();
  EXPECT_LT(lowered.Height, raised.Height - 2);
  EXPECT_LT(lowered.Distance, raised.Distance - 2);
  EXPECT_GT(lowered.Height, 1) << "the camera stays above the avatar";
}

TEST_F(LevelRigTest, StandingStillTheCameraTurnsSlowlyRoundTheAvatar) {
  ASSERT_TRUE(Play());
  ASSERT_TRUE(StepUntil([this] { return Input().ModeCamera() == Mode::TurnAround; }, 10));
  StepSeconds(0.5);
  const float before = CameraPose().Heading;
  StepSeconds(2);
  const float turned = std::abs(engine::Mathf::DeltaAngle(before, CameraPose().Heading));
  EXPECT_GT(turned, 2 * 2.0f);
  EXPECT_LT(turned, 2 * 10.0f) << "degrees a second, not tens";
}

}  // namespace
}  // namespace padvinder::level_test
