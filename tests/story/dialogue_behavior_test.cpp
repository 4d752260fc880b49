/*
 * Plays dialogue panels frame by frame with a scripted finger and checks their text, their timing
 * and what they report to the level. The fixture sets up a canvas with the dialogue controller,
 * and each test fills in its panels while they are inactive, activates them, waits until one has
 * slid in, then taps or lets time pass. The outcome is read from the recording level's counters,
 * from the controller's two indices and from whether the panel's object can still be found in the
 * world.
 */
#include "story/dialogue_behavior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_objects/actionable_behavior.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"
#include "story/dialogue_controller.h"
#include "story/story_level_control.h"
#include "story/target_position.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using Type = DialogueBehavior::DialogType;

// The level controller as the panels see it: it records what they ask of it.
class RecordingLevel final : public StoryLevelControl {
 public:
  // These are counts, not flags, so that a test expecting 1 also fails when a panel reports its
  // end twice.
  int Finished = 0;
  int Ended = 0;
  void EndLevel() override { ++Ended; }
  [[nodiscard]] const std::string& CurrentLevel() const override { return _level; }
  void RefreshHelpSteps(ActionableIds::ID, bool) override {}
  [[nodiscard]] bool CheckHelp(ActionableIds::ID) const override { return false; }
  void SaveCheckpoint(engine::Vector3) override {}
  void SetCameraFocus(engine::Vector3, engine::Vector3, engine::Collider&) override {}
  void CheckPlayerProgress() override {}
  [[nodiscard]] bool StartDialogueFinished() const override { return Finished > 0; }
  // Only true is counted: a call with false neither lowers the count nor makes
  // StartDialogueFinished() false again.
  void SetStartDialogueFinished(bool finished) override { Finished += finished ? 1 : 0; }
  [[nodiscard]] engine::AudioSource* MusicSource() const override { return nullptr; }
  [[nodiscard]] engine::GameObject* LevelDrone() const override { return nullptr; }
  void InstanciateDrone() override {}
  void PointAtPosition(engine::Vector3, float) override {}
  void FocusOnLocator(int, float) override {}

 private:
  std::string _level = "Test";
};

// A canvas with the dialogue controller, the level controller and panels made as the panel
// template makes them.
class DialogueBehaviorTest : public testing_support::WorldFixture {
 protected:
  DialogueBehaviorTest() {
    engine::GameObject& level = World().CreateObject("Level");
    Level = &level.AddComponent<RecordingLevel>();
    LevelControl::INSTANCE = Level;
    engine::GameObject& canvas = World().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::AudioSource>().PlayOnAwake = false;
    Controller = &canvas.AddComponent<DialogueController>();
    Finger = &World().Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  }
  // INSTANCE is static and outlasts this test's world, so it is cleared before the level it points
  // to goes away with the fixture.
  ~DialogueBehaviorTest() override { LevelControl::INSTANCE = nullptr; }

  // A panel of `lines`, inactive until Enable().
  DialogueBehavior& Panel(const std::string& name, std::vector<std::string> lines, Type type = Type::Simple) {
    engine::GameObject& o = World().CreateObject(name, &World().Find("Canvas")->GetTransform());
    // Made inactive before any component is added, so the lines, the type and what a test sets
    // afterwards are in place when the panel is activated.
    o.SetActive(false);
    o.AddComponent<engine::ui::RectTransform>();
    auto& mover = o.AddComponent<TargetPosition>();
    mover.StartOrigin = {0, -400};
    mover.LerpSpeed = 0.5f;
    mover.SendCallBack = true;
    auto& actionable = o.AddComponent<ActionableBehavior>();
    actionable.Type = ActionableIds::ActionableType::Tuto;
    actionable.IdMask = ActionableIds::ID::ID_Info00;
    engine::GameObject& box = World().CreateObject("TextBox", &o.GetTransform());
    box.AddComponent<engine::ui::RectTransform>();
    box.AddComponent<engine::ui::Text>();
    auto& panel = o.AddComponent<DialogueBehavior>();
    for (std::string& text : lines) {
      DialogueAudio line;
      line.TextToDisplay = std::move(text);
      panel.Dialogue.push_back(std::move(line));
    }
    panel.Type = type;
    return panel;
  }
  static std::string Shown(const DialogueBehavior& panel) { return panel.TextBox->GetText(); }
  // Two frames follow the tap, so that the check after it sees what the tap did.
  void Tap() {
    Finger->Tap({10, 10});
    Step(2);
  }
  // Steps until the panel has fully slid in.
  void UntilShown(const DialogueBehavior& panel) {
    // The limit of 300 frames turns a panel that never arrives into a failed test where an open
    // loop would hang.
    for (int frame = 0; frame < 300 && !panel.IsShown(); ++frame) Step();
    ASSERT_TRUE(panel.IsShown());
  }

  RecordingLevel* Level = nullptr;
  DialogueController* Controller = nullptr;
  engine::ScriptedInput* Finger = nullptr;
};

// A tap means two things: while a line is being typed it fills in the rest, and once the line is
// complete it closes the panel. The level hears of the end at the second tap, before the panel's
// object is gone.
TEST_F(DialogueBehaviorTest, TheFirstTapCompletesTheLineAndTheSecondClosesThePanel) {
  DialogueBehavior& panel = Panel("Hallo", {"Hallo daar, padvinder!"});
  panel.GetGameObject().SetActive(true);
  panel.ShowDialogue(true);
  UntilShown(panel);
  // Checks that typing is still under way; with the line already complete, the first tap would not
  // be the completing one.
  ASSERT_NE(Shown(panel), "Hallo daar, padvinder!");

  Tap();
  EXPECT_EQ(Shown(panel), "Hallo daar, padvinder!");
  EXPECT_EQ(Level->Finished, 0);

  Tap();
  EXPECT_EQ(Level->Finished, 1);
  // Leaves time for the panel to go away. The controller then stands at the start of the next
  // chain: list 1, dialogue 0.
  Step(120);
  EXPECT_EQ(World().Find("Canvas/Hallo"), nullptr);
  EXPECT_EQ(Controller->CurrentDialogueList, 1);
  EXPECT_EQ(Controller->CurrentDialogue, 0);
}

// The placeholder stands twice in the line, so replacing just the first one would fail. The tap
// completes the line, so that the whole text can be compared.
TEST_F(DialogueBehaviorTest, TheRankPlaceholderShowsThePlayersRank) {
  World().CreateObject("DataManager").AddComponent<DataManager>().SetPlayerRank(3);
  DialogueBehavior& panel = Panel("Rang", {"Jij bent nu <rank>, <rank>!"});
  panel.GetGameObject().SetActive(true);
  panel.ShowDialogue(true);
  UntilShown(panel);
  Tap();
  EXPECT_EQ(Shown(panel), "Jij bent nu Luitenant Commandant, Luitenant Commandant!");
}

// Without a tap, each line is typed, stays for its own DelayBeforeErase and makes way for the
// next. The second pause is much longer than the first, so "Twee." is still there when it is
// checked, 2 s after the panel was shown.
TEST_F(DialogueBehaviorTest, ALineTypedToItsEndGoesOnToTheNextAfterItsPause) {
  DialogueBehavior& panel = Panel("Twee", {"Een.", "Twee."});
  panel.Dialogue[0].DelayBeforeErase = 0.5f;
  panel.Dialogue[1].DelayBeforeErase = 5;
  panel.AutoStart = true;
  panel.GetGameObject().SetActive(true);
  UntilShown(panel);
  StepSeconds(0.5);
  EXPECT_EQ(Shown(panel), "Een.");
  StepSeconds(1.5);
  EXPECT_EQ(Shown(panel), "Twee.");
  // With the second of two lines on display this is 2, so it runs one ahead of that line's index
  // in Dialogue.
  EXPECT_EQ(panel.CurrentSentence(), 2);
  StepSeconds(5);  // after the last line's pause the panel closes by itself
  EXPECT_EQ(Level->Finished, 1);
}

// Two taps would normally complete a line and close the panel. Here the line is already complete
// and its 2 s pause is running, far longer than the half second and the four frames used, so both
// the text and the panel must stay.
TEST_F(DialogueBehaviorTest, TapsDuringTheLineChangeAreIgnored) {
  DialogueBehavior& panel = Panel("Wissel", {"Een.", "Twee."});
  panel.Dialogue[0].DelayBeforeErase = 2;
  panel.AutoStart = true;
  panel.GetGameObject().SetActive(true);
  UntilShown(panel);
  StepSeconds(0.5);  // "Een." is typed; the erase wait runs
  Tap();
  Tap();
  EXPECT_EQ(Shown(panel), "Een.");
  EXPECT_EQ(World().Find("Canvas/Wissel"), &panel.GetGameObject());
}

// The timer counts from the moment the panel is fully shown, not from its activation: nothing is
// reported 2.9 s later, and the end is reported by 3.1 s. The line's own pause of 10 s keeps it
// from causing the close.
TEST_F(DialogueBehaviorTest, ATimerClosesThePanelAfterItHasAppeared) {
  DialogueBehavior& panel = Panel("Klok", {"Even wachten."});
  panel.Timer = 3;
  panel.Dialogue[0].DelayBeforeErase = 10;  // it would close by itself only then
  panel.AutoStart = true;
  panel.GetGameObject().SetActive(true);
  UntilShown(panel);
  StepSeconds(2.9);
  EXPECT_EQ(Level->Finished, 0);
  StepSeconds(0.2);
  EXPECT_EQ(Level->Finished, 1);
}

// The two checks lie on either side of the 1.5 s delay, at 1.45 s and 1.55 s. The entrance starts
// from y -400, so a y below -50 shows the panel has been moved there and is still on its way up.
TEST_F(DialogueBehaviorTest, DelayBeforeShowPostponesTheFirstOpenOnly) {
  DialogueBehavior& panel = Panel("Later", {"Daar ben ik."});
  panel.DelayBeforeShow = 1.5f;
  panel.GetGameObject().SetActive(true);
  const auto& rect = *panel.GetComponent<engine::ui::RectTransform>();
  panel.ShowDialogue(true);
  StepSeconds(1.45);
  EXPECT_EQ(rect.AnchoredPosition.y, 0);  // not yet placed at the entrance's origin
  StepSeconds(0.1);
  EXPECT_LT(rect.AnchoredPosition.y, -50);  // the entrance has begun
  UntilShown(panel);
  // The delay is used up by the first opening; left at 1.5 it could hold up the close that the two
  // taps below expect at once.
  EXPECT_EQ(panel.DelayBeforeShow, 0);
  Tap();
  Tap();
  EXPECT_EQ(Level->Finished, 1);  // the closing is immediate
}

// Closing a panel that has a successor opens that one and reports nothing to the level; only the
// last panel's close does. CurrentDialogue goes to 1 within the chain, then back to 0 as
// CurrentDialogueList moves on.
TEST_F(DialogueBehaviorTest, AChainOpensItsNextPanelAndTheGateOpensAfterTheLast) {
  DialogueBehavior& first = Panel("Eerste", {"Een."}, Type::TriggerAnotherOnClick);
  DialogueBehavior& second = Panel("Tweede", {"Twee."});
  second.GetComponent<ActionableBehavior>()->IdMask = ActionableIds::ID::ID_Info05;
  first.NextDialogue = second.GetComponent<ActionableBehavior>();
  first.AutoStart = true;
  // The second panel is active but has no AutoStart, so it waits until the first one opens it.
  second.GetGameObject().SetActive(true);
  first.GetGameObject().SetActive(true);
  UntilShown(first);
  Tap();
  Tap();
  EXPECT_EQ(Level->Finished, 0);
  UntilShown(second);
  EXPECT_EQ(Controller->CurrentDialogue, 1);
  Tap();
  Tap();
  EXPECT_EQ(Level->Finished, 1);
  Step(120);
  EXPECT_EQ(Controller->CurrentDialogue, 0);
  EXPECT_EQ(Controller->CurrentDialogueList, 1);
}

// Skipping deals with the whole chain, including a last panel that was never shown: the level ends
// once, the start dialogue is reported finished once, and both objects are gone two frames later.
TEST_F(DialogueBehaviorTest, SkippingAChainWithAnEndLevelPanelEndsTheLevel) {
  DialogueBehavior& first = Panel("Begin", {"Een."}, Type::TriggerAnotherOnClick);
  DialogueBehavior& last = Panel("Einde", {"Klaar."}, Type::EndLevel);
  first.NextDialogue = last.GetComponent<ActionableBehavior>();
  DialogueConfigiguration chain;
  // The chain is handed to the controller in playing order, since the skip starts there and not at
  // a panel.
  chain._dialogues = {&first, &last};
  Controller->SetChains({chain});
  first.AutoStart = true;
  last.GetGameObject().SetActive(true);
  first.GetGameObject().SetActive(true);
  UntilShown(first);

  Controller->SkipCurrentDialogue();
  Step(2);
  EXPECT_EQ(Level->Ended, 1);
  EXPECT_EQ(Level->Finished, 1);
  EXPECT_EQ(World().Find("Canvas/Begin"), nullptr);
  EXPECT_EQ(World().Find("Canvas/Einde"), nullptr);
}

}  // namespace
}  // namespace padvinder
