// EndCinematique over the project's end-cinematic and level-menu templates: the credits hold play
// and end the level once, after them or at once when skipped; holding the screen runs them fast
// while the hint is shown; a newer end cinematic replaces the older; the boss flies off through
// the teleporter where the scene has them.

#include "level/end_cinematique.h"

#include <gtest/gtest.h>

#include <memory>

#include "menu_controller_fixture.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/rigid_body.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace padvinder::level_test {
namespace {

using engine::Vector3;
using Mode = CameraModeControl::CameraMode;

class FakeCameraMode final : public CameraModeControl {
 public:
  void SetCameraMode(CameraMode mode) override { Mode = mode; }
  CameraMode Mode = CameraMode::Game;
};

class EndCinematiqueTest : public LevelMenuFixture {
 protected:
  static constexpr const char* EndLevelLine = "Called end level";

  void SetUp() override {
    content.Write("Templates/EndCinematic.json", ProjectFile("Templates/EndCinematic.json"));
    LoadLevel();
    ASSERT_FALSE(HasFatalFailure());
    world->Components().Register<EndCinematique>("EndCinematique");
    Ending = &Add();
    Controller = GameController::INSTANCE.Get();
    Controller->Playing = true;
  }

  EndCinematique& Add() {
    engine::GameObject* object = world->Instantiate(*world->Resources().LoadTemplate("Templates/EndCinematic"));
    return *object->GetComponent<EndCinematique>();
  }

  [[nodiscard]] bool HintShown() const { return Ending->AccelerationButton->GetGameObject().ActiveInHierarchy(); }
  [[nodiscard]] bool VictoryShown() const { return Victory->CanvasGroupVictory->GetGameObject().ActiveSelf(); }

  EndCinematique* Ending = nullptr;
  GameController* Controller = nullptr;
};

TEST_F(EndCinematiqueTest, HoldsPlayThroughTheCreditsAndThenEndsTheLevelOnce) {
  engine::GameObject& avatar = world->CreateObject("Avatar");
  auto& camera = avatar.AddComponent<FakeCameraMode>();
  Controller->Player = &avatar;
  EXPECT_FLOAT_EQ(Ending->CreditCanvasGroup->Alpha, 0);
  EXPECT_FALSE(HintShown());

  Ending->Init();
  EXPECT_TRUE(Ending->PlayCine);
  EXPECT_FALSE(Controller->Playing);
  EXPECT_EQ(camera.Mode, Mode::Cinematic);
  EXPECT_TRUE(Ending->CreditCanvasGroup->Interactable);
  EXPECT_TRUE(Ending->CreditCanvasGroup->BlocksRaycasts);

  // Something hands control back meanwhile: the cinematic takes it again.
  StepSeconds(4.2);
  Controller->Playing = true;
  Step();
  EXPECT_FALSE(Controller->Playing);
  EXPECT_FLOAT_EQ(Ending->BlackFade->Alpha, 1);

  // The screen fades in on the credits; the menu bar has gone.
  StepSeconds(3.5);
  EXPECT_FLOAT_EQ(Ending->BlackFade->Alpha, 0);
  EXPECT_FLOAT_EQ(Ending->CreditCanvasGroup->Alpha, 1);
  EXPECT_TRUE(HintShown());
  EXPECT_FALSE(Menu->Buttons->GetGameObject().ActiveSelf());
  EXPECT_EQ(Log.Count(EndLevelLine), 0);

  // The level ends 4 s after the credits' timeline would have, with the credits faded out.
  ASSERT_TRUE(StepUntil([this] { return Log.Count(EndLevelLine) > 0; }, Ending->Duration + 4 - 7.7 + 0.1));
  EXPECT_NEAR(world->Time().GameTimeAsDouble(), Ending->Duration + 4, 0.2);
  EXPECT_FLOAT_EQ(Ending->CreditCanvasGroup->Alpha, 0);
  EXPECT_FALSE(VictoryShown());
  StepSeconds(0.4);
  EXPECT_FALSE(VictoryShown());
  StepSeconds(0.2);
  EXPECT_TRUE(VictoryShown());
  StepSeconds(1);
  EXPECT_FALSE(Ending->GetGameObject().ActiveSelf());
  StepSeconds(20);
  EXPECT_EQ(Log.Count(EndLevelLine), 1);
}

TEST_F(EndCinematiqueTest, SkippingEndsTheLevelAtOnce) {
  Ending->Init();
  StepSeconds(8);
  Ending->SetTimeScale(EndCinematique::FastTimeScale);
  Ending->SkipButton->OnClick.Raise();
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_EQ(Log.Count(EndLevelLine), 1);
  EXPECT_FALSE(Ending->GetGameObject().ActiveSelf());
  StepSeconds(0.6);
  EXPECT_TRUE(VictoryShown());
  // The credits' own end no longer comes: it would set the time scale back to 1.
  ASSERT_TRUE(StepUntil([this] { return Victory->Finished(); }, 30));
  world->Time().SetTimeScale(3);
  ASSERT_TRUE(StepUntil([this] { return world->Time().GameTimeAsDouble() > Ending->Duration + 6; }, 10));
  EXPECT_FLOAT_EQ(TimeScale(), 3);
  EXPECT_EQ(Log.Count(EndLevelLine), 1);
}

TEST_F(EndCinematiqueTest, HoldingTheScreenRunsTheCreditsFastWhileTheHintIsShown) {
  auto& finger = world->Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  const engine::Vector2 middle(640, 360);
  Ending->Init();
  finger.Hold(middle, 10);
  Step(5);
  EXPECT_FALSE(HintShown());
  EXPECT_FLOAT_EQ(TimeScale(), 1) << "the hint is not shown yet";

  ASSERT_TRUE(StepUntil([this] { return HintShown(); }, 10));
  finger.Hold(middle, 10);
  Step(5);
  EXPECT_FLOAT_EQ(TimeScale(), EndCinematique::FastTimeScale);
  Step(10);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(EndCinematiqueTest, ANewerEndCinematicReplacesTheOlder) {
  const engine::Ref<EndCinematique> older = Ending;
  EndCinematique& newer = Add();
  EXPECT_EQ(EndCinematicControl::INSTANCE.Get(), &newer);
  Step();
  EXPECT_FALSE(older);
  EXPECT_EQ(EndCinematicControl::INSTANCE.Get(), &newer);
}

TEST_F(EndCinematiqueTest, TheBossRisesThroughTheOpenedTeleporterWhichThenCloses) {
  engine::GameObject& boss = world->CreateObject("Boss");
  Ending->EnemyBoss = &boss.AddComponent<engine::RigidBody>();
  boss.GetComponent<engine::RigidBody>()->UseGravity = false;
  engine::GameObject& teleport = world->CreateObject("Teleport");
  Ending->Teleport = &teleport.GetTransform();
  Ending->Init();

  // Without walk targets the boss moves as soon as the screen has faded in.
  StepSeconds(6.5);
  EXPECT_EQ(teleport.GetTransform().LocalScale(), Vector3::one);
  StepSeconds(1);
  EXPECT_GT(teleport.GetTransform().LocalScale().y, 8.9f);
  const float risen = boss.GetTransform().LocalPosition().y;
  EXPECT_GT(risen, 0);
  EXPECT_LT(risen, 0.4f);
  StepSeconds(1.5);
  EXPECT_GT(boss.GetTransform().LocalPosition().y, risen + 1) << "pushed off";
  EXPECT_LT(teleport.GetTransform().LocalScale().x, 0.1f);
  EXPECT_GT(teleport.GetTransform().LocalScale().y, 8.9f);
}

}  // namespace
}  // namespace padvinder::level_test
