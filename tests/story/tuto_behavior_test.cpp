/*
 * Drives tutorial panels and the camera hint through a headless world and checks, in game time,
 * when they open, move and disappear. The first fixture puts a DialogueManager on a canvas and
 * builds inactive panels beneath it on request; a test sets a panel's fields, activates it and
 * steps frames. The second fixture builds a hint with its hand and text and hands both to a
 * TutoManager. Tests of a deadline step to just before it and then just past it, so a change that
 * comes too early or too late fails.
 */
#include "story/tuto_behavior.h"

#include <gtest/gtest.h>

#include <memory>

#include "level_objects/actionable_behavior.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "story/dialogue_manager.h"
#include "story/text_animator.h"
#include "story/tuto_manager.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

// Tutorial panels under a dialogue manager, made as a scene makes them.
class TutoBehaviorTest : public testing_support::WorldFixture {
 protected:
  TutoBehaviorTest() {
    engine::GameObject& canvas = World().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::AudioSource>().PlayOnAwake = false;
    Manager = &canvas.AddComponent<DialogueManager>();
  }

  TutoBehavior& Panel(const std::string& text) {
    engine::GameObject& o = World().CreateObject("Tuto", &World().Find("Canvas")->GetTransform());
    // Inactive until the test activates it, so fields such as Timer and AutoStart can be set
    // before the panel starts to run.
    o.SetActive(false);
    o.AddComponent<engine::ui::RectTransform>();
    o.AddComponent<TargetPosition>().StartOrigin = {0, -400};
    auto& actionable = o.AddComponent<ActionableBehavior>();
    actionable.Type = ActionableIds::ActionableType::Tuto;
    actionable.IdMask = ActionableIds::ID::ID_Info01;
    engine::GameObject& box = World().CreateObject("TextBox", &o.GetTransform());
    box.AddComponent<engine::ui::RectTransform>();
    auto& panel = o.AddComponent<TutoBehavior>();
    panel.textBox = &box.AddComponent<engine::ui::Text>();
    panel.Texts = {text};
    o.AddComponent<TextAnimator>();
    return panel;
  }

  DialogueManager* Manager = nullptr;
};

TEST_F(TutoBehaviorTest, ShowCRWaitsItsDelayBeforeClosing) {
  TutoBehavior& panel = Panel("Tik op een tegel.");
  panel.GetGameObject().SetActive(true);
  panel.Show(true);
  ASSERT_TRUE(panel.IsShown());
  panel.WaitBeforeShow = 2;
  panel.ShowCR(false);
  // At 60 frames a second this is 114 frames, short of the 2 s delay; the next 12 frames bring it
  // to 126, past the 120 needed.
  StepSeconds(1.9);
  EXPECT_TRUE(panel.IsShown());
  StepSeconds(0.2);
  EXPECT_FALSE(panel.IsShown());
  EXPECT_TRUE(Manager->LastDialogue);
}

TEST_F(TutoBehaviorTest, ATimerClosesThePanelWhetherOrNotItsTextIsComplete) {
  TutoBehavior& panel = Panel("Een heel lange zin die nog lang niet getypt is als de tijd om is.");
  panel.Timer = 5;
  panel.AutoStart = true;
  panel.GetGameObject().SetActive(true);
  // Two frames let AutoStart open the panel without a call to Show.
  Step(2);
  ASSERT_TRUE(panel.IsShown());
  StepSeconds(4.9);
  EXPECT_TRUE(panel.IsShown());
  // The 294 frames above plus these 12 make 306, past the 300 of the 5 s timer.
  StepSeconds(0.2);
  EXPECT_FALSE(panel.IsShown());
}

TEST_F(TutoBehaviorTest, ClosingTheLastPanelOfAChainMovesTheManagerToTheNextChain) {
  TutoBehavior& panel = Panel("Klaar!");
  panel.GetGameObject().SetActive(true);
  panel.Show(true);
  Step(60);
  panel.Show(false);
  Step(300);  // the exit move arrives and destroys the panel
  EXPECT_EQ(World().Find("Canvas/Tuto"), nullptr);
  // The list index moves on, while the position inside the list starts again at 0.
  EXPECT_EQ(Manager->CurrentDialogueList, 1);
  EXPECT_EQ(Manager->CurrentDialogue, 0);
}

class TutoManagerTest : public testing_support::WorldFixture {
 protected:
  TutoManagerTest() {
    engine::GameObject& hint = World().CreateObject("Hint");
    hint.AddComponent<engine::ui::Canvas>();
    engine::GameObject& hand = World().CreateObject("Hand", &hint.GetTransform());
    Hand = &hand.AddComponent<engine::ui::RectTransform>();
    engine::GameObject& text = World().CreateObject("Text", &hint.GetTransform());
    text.AddComponent<engine::ui::RectTransform>();
    Manager = &hint.AddComponent<TutoManager>();
    Manager->HandImage = &hand.AddComponent<engine::ui::Image>();
    Manager->IndicationText = &text.AddComponent<engine::ui::Text>();
  }

  engine::ui::RectTransform* Hand = nullptr;
  TutoManager* Manager = nullptr;
};

TEST_F(TutoManagerTest, TheCameraHintRisesThenBobs) {
  Manager->Setup(TutoManager::CameraHint);
  EXPECT_EQ(Manager->IndicationText->GetText(), "Swipe om naar deze kant te kijken");
  StepSeconds(2.05);
  EXPECT_TRUE(Manager->Bobbing());
  // Only a change of height is checked half a second later, not its direction.
  const float first = Hand->AnchoredPosition.y;
  StepSeconds(0.5);
  EXPECT_NE(Hand->AnchoredPosition.y, first);
}

TEST_F(TutoManagerTest, MovingTheCameraRemovesTheHintAFewTenthsLater) {
  EXPECT_EQ(TutoManager::INSTANCE.Get(), Manager);
  // A default-valued movement is enough; the hint is still there after 18 frames and gone after
  // 30.
  Manager->MoveCamera({});
  StepSeconds(0.3);
  EXPECT_NE(World().Find("Hint"), nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(World().Find("Hint"), nullptr);
}

}  // namespace
}  // namespace padvinder
