/*
 * Drives ActionableBehavior through the kinds of level object it serves, with objects built in
 * code and a world stepped frame by frame. A test adds the object with any animator, sound or
 * panel, sets its fields and then steps, so that the start registers it with the level manager and
 * gives it its pose. Tests that switch it do so after that and read the outcome from the return
 * value, State, the animator and the captured log. The event for leaving the level is static, so
 * its listeners are shared state that the fixture clears after each test.
 */
#include "level_objects/actionable_behavior.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "actionable_fixture.h"
#include "level_objects/dialogue_panel.h"
#include "level_objects/light_beam.h"
#include "level_objects/tuto_step.h"
#include "support/case_name.h"

namespace padvinder::level_objects_test {
namespace {

using testing_support::CaseName;

using Lever = ActionableIds::LeverType;
using Caster = ActionableIds::CasterType;

class ActionableTest : public ActionableFixture {};

// One component may sit in several lists, one for each bit of its mask. Comparing the whole list
// with a single pointer catches a missing entry and a double one alike.
TEST_F(ActionableTest, RegistersOnceUnderEachOfItsBitsWhenStarted) {
  ActionableBehavior& both = Add(Object("Both"), Kind::Door, ID::ID_1 | ID::ID_2);
  ActionableBehavior& none = Add(Object("Nameless"), Kind::Door, ID{});
  Step();

  EXPECT_EQ(Registered(ID::ID_1), std::vector<Actionable*>{&both});
  EXPECT_EQ(Registered(ID::ID_2), std::vector<Actionable*>{&both});
  EXPECT_TRUE(Log.Contains("[Actionable] Nameless ID is nothing"));
  // An empty mask has no bit to look up, so all the lists are searched for the nameless door.
  for (const auto& [bit, list] : Manager->ActionableBehaviorDictionary) {
    for (const auto& actionable : list) EXPECT_NE(actionable.Get(), &none) << ActionableIds::IdName(bit);
  }

  // Enabled again later, it is not registered a second time.
  both.GetGameObject().SetActive(false);
  both.GetGameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(Registered(ID::ID_1), std::vector<Actionable*>{&both});
}

// An actionable placed before the level root in the scene still finds the level manager.
TEST(ActionableSceneOrderTest, RegistersWithALevelManagerMadeAfterIt) {
  // This needs a world of its own: the fixture's level manager is there before a test adds
  // anything, while here the door must come first. Both exist before the first frame, in which the
  // door registers.
  engine::World world({testing_support::ProjectContent(), {}, 1});
  auto& door = world.CreateObject("Door").AddComponent<ActionableBehavior>();
  door.Type = Kind::Door;
  door.IdMask = ID::ID_3;
  auto& manager = world.CreateObject("Level").AddComponent<LevelManager>();
  world.StepFrames(1);

  const auto found = manager.ActionableBehaviorDictionary.find(ID::ID_3);
  ASSERT_NE(found, manager.ActionableBehaviorDictionary.end());
  ASSERT_EQ(found->second.size(), 1u);
  EXPECT_EQ(found->second.front().Get(), &door);
}

// One object as the scene describes it and what its start makes of it. Where State comes from
// depends on the kind: levers go by their lever type, platform halves by DefaultState, while doors
// and casters keep SceneState. OpenDoor, for one, has a default of true and a scene state of
// false, and must end false.
struct StartCase {
  const char* Name;
  Kind Type;
  Lever LeverType;
  Caster CasterType;
  bool DefaultState;
  bool SceneState;
  const char* Controller;  // nullptr: no animator
  bool State;              // after start
  const char* AnimatorState;
};

class ActionableStartTest : public ActionableFixture, public testing::WithParamInterface<StartCase> {};

TEST_P(ActionableStartTest, SetsItsStateAndPoseByKind) {
  const StartCase& c = GetParam();
  engine::GameObject& object = Object(c.Name);
  engine::Animator* animator = c.Controller != nullptr ? &Animate(object, c.Controller) : nullptr;
  ActionableBehavior& actionable = Add(object, c.Type, ID::ID_0);
  actionable.leverType = c.LeverType;
  actionable.casterType = c.CasterType;
  actionable.DefaultState = c.DefaultState;
  actionable.State = c.SceneState;
  Step(3);

  EXPECT_EQ(actionable.State, c.State);
  if (animator != nullptr) {
    EXPECT_EQ(animator->GetCurrentStateInfo().Name, c.AnimatorState);
  }
  // This holds for the platform rows too, which have no animator and must start without complaint.
  EXPECT_FALSE(Log.Contains("[Actionable] No animator"));
}

// Both switch levers get flags that contradict their type: SwitchEnabledLever has false and false
// yet must end true in "On", SwitchDisabledLever has true and true yet must end false in "Off".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionableStartTest,
    testing::Values(
        StartCase{
            "SwitchEnabledLever", Kind::Lever, Lever::SwitchEnabled, {}, false, false, "Animators/Lever", true, "On"},
        StartCase{
            "SwitchDisabledLever", Kind::Lever, Lever::SwitchDisabled, {}, true, true, "Animators/Lever", false, "Off"},
        StartCase{"SingleUseLever", Kind::Lever, Lever::SingleUse, {}, true, true, "Animators/Lever", false, "Off"},
        // A door keeps the state the scene gave it; its default only poses it.
        StartCase{"OpenDoor", Kind::Door, {}, {}, true, false, "Animators/Door", false, "Open"},
        StartCase{"ClosedDoor", Kind::Door, {}, {}, false, true, "Animators/Door", true, "Closed"},
        StartCase{
            "RevertedPrism", Kind::LightCaster, {}, Caster::Prism, true, false, "Animators/Prism", false, "Reverted"},
        StartCase{
            "StraightPrism", Kind::LightCaster, {}, Caster::Prism, false, false, "Animators/Prism", false, "Straight"},
        StartCase{"Caster", Kind::LightCaster, {}, Caster::Caster, true, false, "Animators/LightCaster", false, "Idle"},
        StartCase{"DefaultPlatformHalf", Kind::Platform, {}, {}, true, false, nullptr, true, nullptr},
        StartCase{"OtherPlatformHalf", Kind::Platform, {}, {}, false, true, nullptr, false, nullptr}),
    CaseName());

TEST_F(ActionableTest, PlatformHalfTakesItsStopFromItsPlace) {
  ActionableBehavior& half = Add(Object("Half", {1, 0.5f, -2.5f}), Kind::Platform, ID::ID_0);
  // A wrong stop is planted first, so the match below proves that the start overwrote it with the
  // object's place.
  half.Position = {9, 9, 9};
  Step();
  EXPECT_EQ(half.Position, Vector3(1, 0.5f, -2.5f));
  EXPECT_TRUE(Log.Contains("[Actionable] >------ (1.0, 0.5, -2.5)"));
}

TEST_F(ActionableTest, WithoutAnAnimatorTheLeverStillSetsItsState) {
  ActionableBehavior& lever = Add(Object("Lever"), Kind::Lever, ID::ID_0);
  ActionableBehavior& door = Add(Object("Door"), Kind::Door, ID::ID_0);
  Step();
  EXPECT_TRUE(lever.State);
  EXPECT_EQ(Log.Count("[Actionable] No animator"), 1);

  EXPECT_TRUE(door.TryToActivate(nullptr));
  EXPECT_EQ(Log.Count("[Actionable] No animator"), 2);
}

struct LeverCase {
  const char* Name;
  Lever Type;
  std::vector<std::int32_t> Answers;
  std::vector<std::string> Lines;
  const char* FinalPose;
};

class LeverTest : public ActionableFixture, public testing::WithParamInterface<LeverCase> {};

TEST_P(LeverTest, AnswersEachUseAndPlaysItsSoundEveryTime) {
  const LeverCase& c = GetParam();
  engine::GameObject& object = Object("Lever");
  engine::Animator& animator = Animate(object, "Animators/Lever");
  Sound(object, "LeverPull");
  ActionableBehavior& lever = Add(object, Kind::Lever, ID::ID_0);
  lever.leverType = c.Type;
  Step(3);  // posed by its type
  Log.Clear();

  std::vector<std::int32_t> answers;
  for (std::size_t i = 0; i < c.Answers.size(); ++i) {
    answers.push_back(lever.TryToSwitchLever());
    // The lever's sound comes 1.2 seconds after the pull and its clip lasts one second, so it ends
    // at 2.2. The next pull, at 1.3, is heard at 2.5, and the two sounds do not overlap.
    StepSeconds(1.3);  // the pull and its sound
  }
  EXPECT_EQ(answers, c.Answers);
  EXPECT_FALSE(lever.TryToActivate(nullptr)) << "levers are operated, not activated";

  std::vector<std::string> lines;
  for (const std::string& text : Log.Texts()) {
    if (text.starts_with("[Actionable] ")) lines.push_back(text);
  }
  EXPECT_EQ(lines, c.Lines);
  // A spent single use lever answers 0 but is still heard, so the count follows the pulls and not
  // the changes.
  EXPECT_EQ(Log.Count("[Audio] Play: LeverPull"), static_cast<int>(c.Answers.size()));
  EXPECT_EQ(animator.GetCurrentStateInfo().Name, c.FinalPose);
}

const std::string On = "[Actionable] Switch lever triggered : false > true";
const std::string Off = "[Actionable] Switch lever triggered : true > false";

// An answer of 1 means switched on, -1 switched off and 0 that nothing changed. SwitchDisabled
// starts off, so three pulls give 1, -1, 1 and leave it "On"; SwitchEnabled is the mirror image.
// SingleUse takes the first pull only and then stays on.
INSTANTIATE_TEST_SUITE_P(
    Types, LeverTest,
    testing::Values(LeverCase{"SwitchDisabled", Lever::SwitchDisabled, {1, -1, 1}, {On, Off, On}, "On"},
                    LeverCase{"SwitchEnabled", Lever::SwitchEnabled, {-1, 1, -1}, {Off, On, Off}, "Off"},
                    LeverCase{
                        "SingleUse", Lever::SingleUse, {1, 0, 0}, {"[Actionable] Single use lever triggered"}, "On"}),
    CaseName());

// A switch during the opening answers false, yet is not lost: the door goes on to close with no
// further call.
TEST_F(ActionableTest, DoorOpensAndClosesWithItsAnimation) {
  engine::GameObject& object = Object("Door");
  engine::Animator& animator = Animate(object, "Animators/Door");
  ActionableBehavior& door = Add(object, Kind::Door, ID::ID_0);
  Step(3);
  ASSERT_TRUE(animator.IsInState("Closed"));

  EXPECT_TRUE(door.TryToActivate(nullptr));
  Step();
  EXPECT_TRUE(animator.IsInState("Opening"));
  EXPECT_FALSE(door.TryToActivate(nullptr)) << "a switch while opening is kept for later";
  // SecondsUntil gives -1 when its five seconds run out, so a door that fails to close breaks this
  // comparison just as one that moves too fast.
  EXPECT_GT(SecondsUntil([&] { return animator.IsInState("Closing"); }), 1.9);
  EXPECT_GT(SecondsUntil([&] { return animator.IsInState("Closed"); }), 1.9);
}

// The bridge animates from a bool that is set within the call, so the flag can be checked without
// a step. The false from the second call goes with a State of false, unlike the door's, which
// marks a switch put off until later.
TEST_F(ActionableTest, BridgeToggledTwiceEndsOff) {
  engine::GameObject& object = Object("Bridge");
  engine::Animator& animator = Animate(object, "Animators/Bridge");
  ActionableBehavior& bridge = Add(object, Kind::Bridge, ID::ID_0);
  Step();

  EXPECT_TRUE(bridge.TryToActivate(nullptr));
  EXPECT_TRUE(animator.GetBool("IsOn"));
  StepSeconds(1.5);
  EXPECT_TRUE(animator.IsInState("On"));

  EXPECT_FALSE(bridge.TryToActivate(nullptr));
  EXPECT_FALSE(animator.GetBool("IsOn"));
  EXPECT_FALSE(bridge.State);
  StepSeconds(1.5);
  EXPECT_TRUE(animator.IsInState("Off"));
}

struct SoundCase {
  const char* Name;
  Kind Type;
  double Delay;
};

class SoundDelayTest : public ActionableFixture, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundDelayTest, SwitchingPlaysTheSoundAfterItsDelay) {
  const SoundCase& c = GetParam();
  ActionableBehavior* actionable = nullptr;
  if (c.Type == Kind::Platform) {
    actionable = PlatformPair({}, {0, 0, 0}, {1, 0, 0}).DefaultHalf;
  } else {
    actionable = &Add(Object(c.Name), c.Type, ID::ID_0);
  }
  engine::AudioSource& source = Sound(actionable->GetGameObject(), c.Name);
  Step();

  // Levers refuse TryToActivate, so they need the call of their own.
  if (c.Type == Kind::Lever) {
    actionable->TryToSwitchLever();
  } else {
    actionable->TryToActivate(nullptr);
  }
  const double expected = c.Delay > 0 ? c.Delay : Frame;  // a wait of nothing takes a frame
  // Time moves in whole frames, so the sound may be noticed a frame off; the extra hundredth
  // absorbs rounding. If it does not play within five seconds, the -1 from SecondsUntil is outside
  // the range.
  EXPECT_NEAR(SecondsUntil([&] { return source.IsPlaying(); }), expected, 1.01 * Frame);
  EXPECT_TRUE(Log.Contains(std::string("[Audio] Play: ") + c.Name));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundDelayTest,
                         testing::Values(SoundCase{"Door", Kind::Door, 2.2}, SoundCase{"Bridge", Kind::Bridge, 0.5},
                                         SoundCase{"Platform", Kind::Platform, 0.5},
                                         SoundCase{"Lever", Kind::Lever, 1.2},
                                         SoundCase{"Caster", Kind::LightCaster, 0}),
                         CaseName());

// Notes each request instead of showing a panel, so a test sees both how often it was asked and
// with what value.
class RecordingStep final : public TutoStep {
 public:
  void ShowCR(bool show) override { Shown.push_back(show); }
  std::vector<bool> Shown;
};

class RecordingDialogue final : public DialoguePanel {
 public:
  void ShowDialogue(bool show) override { Shown.push_back(show); }
  std::vector<bool> Shown;
};

struct TutoCase {
  const char* Name;
  bool HasStep;
  bool HasDialogue;
  bool StepShown;
  bool DialogueShown;
};

class TutoTest : public ActionableFixture, public testing::WithParamInterface<TutoCase> {};

// A tutorial is not a toggle: the second activation answers true again and repeats the request
// with true, and State ends true.
TEST_P(TutoTest, ShowsItsStepOrElseItsDialogueEveryTime) {
  const TutoCase& c = GetParam();
  engine::GameObject& object = Object("Tuto");
  RecordingStep* step = c.HasStep ? &object.AddComponent<RecordingStep>() : nullptr;
  RecordingDialogue* dialogue = c.HasDialogue ? &object.AddComponent<RecordingDialogue>() : nullptr;
  ActionableBehavior& tuto = Add(object, Kind::Tuto, ID::ID_Info00);
  Step();

  EXPECT_TRUE(tuto.TryToActivate(nullptr));
  EXPECT_TRUE(tuto.TryToActivate(nullptr));
  EXPECT_TRUE(tuto.State);
  const std::vector<bool> twice{true, true};
  if (step != nullptr) {
    EXPECT_EQ(step->Shown, c.StepShown ? twice : std::vector<bool>{});
  }
  if (dialogue != nullptr) {
    EXPECT_EQ(dialogue->Shown, c.DialogueShown ? twice : std::vector<bool>{});
  }
}

// StepAndDialogue settles the order of choice: the step records two requests and the dialogue
// none. With Neither, the activations must still answer true.
INSTANTIATE_TEST_SUITE_P(Panels, TutoTest,
                         testing::Values(TutoCase{"StepAndDialogue", true, true, true, false},
                                         TutoCase{"StepOnly", true, false, true, false},
                                         TutoCase{"DialogueOnly", false, true, false, true},
                                         TutoCase{"Neither", false, false, false, false}),
                         CaseName());

class RecordingBeam final : public LightBeam {
 public:
  void Desactivate() override { ++PutOut; }
  int PutOut = 0;
};

TEST_F(ActionableTest, TurningACasterPutsOutWhatItLitAndPausesItsBeam) {
  engine::GameObject& object = Object("Caster");
  engine::Animator& animator = Animate(object, "Animators/LightCaster");
  auto& own = object.AddComponent<RecordingBeam>();
  ActionableBehavior& caster = Add(object, Kind::LightCaster, ID::ID_0);
  auto& prism = Object("Prism").AddComponent<RecordingBeam>();
  auto& receiver = Object("Receiver").AddComponent<RecordingBeam>();
  Step();
  // Filled by hand, after the start, to stand for two beams that this caster has lit. The switch
  // goes through the list, puts out each beam once and empties it.
  caster.CasterActivate = {&prism, &receiver};

  EXPECT_TRUE(caster.TryToActivate(nullptr));
  // The caster's own beam is marked as held for the turn but is not put out.
  EXPECT_TRUE(own.AnimPlaying);
  EXPECT_EQ(own.PutOut, 0);
  EXPECT_EQ(prism.PutOut, 1);
  EXPECT_EQ(receiver.PutOut, 1);
  EXPECT_TRUE(caster.CasterActivate.empty());
  EXPECT_FALSE(caster.State);
  Step();
  EXPECT_TRUE(animator.IsInState("Turning"));
  EXPECT_NEAR(SecondsUntil([&] { return animator.IsInState("Idle"); }), 1.0, 1.01 * Frame);
}

struct EndCase {
  const char* Name;
  ID Mask;
  bool Enable;
  int EndLevelCalls;
};

class SelfActivationTest : public ActionableFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(SelfActivationTest, EndsTheLevelOnlyForTheEndBitGoingAway) {
  const EndCase& c = GetParam();
  testing_support::RecordingLevelControl& controller = Controller();
  ActionableBehavior& tuto = Add(Object("Dialogue"), Kind::Tuto, c.Mask);
  Step();
  tuto.SelfActivation(c.Enable);
  EXPECT_EQ(controller.EndLevels, c.EndLevelCalls);
}

// Two things must hold for the level to end: the argument is false and the mask is the end bit
// alone. EndBitAmongOthers adds ID_0 to the mask, and with that the level goes on.
INSTANTIATE_TEST_SUITE_P(Masks, SelfActivationTest,
                         testing::Values(EndCase{"EndBitGoingAway", ID::ID_EndLevel, false, 1},
                                         EndCase{"EndBitShown", ID::ID_EndLevel, true, 0},
                                         EndCase{"EndBitAmongOthers", ID::ID_EndLevel | ID::ID_0, false, 0},
                                         EndCase{"OtherBit", ID::ID_Info01, false, 0}),
                         CaseName());

TEST_F(ActionableTest, SelfActivationWithoutAControllerDoesNothing) {
  ActionableBehavior& tuto = Add(Object("Dialogue"), Kind::Tuto, ID::ID_EndLevel);
  Step();
  tuto.SelfActivation(false);
  EXPECT_FALSE(tuto.State);
}

TEST_F(ActionableTest, LetsGoOfTheLevelEndWhenItComes) {
  Add(Object("Door"), Kind::Door, ID::ID_0);
  Add(Object("Lever"), Kind::Lever, ID::ID_0);
  Step();
  // The event is static and the fixture clears it after each test, so the two listeners counted
  // here are the door and the lever.
  EXPECT_EQ(LevelControl::OnLeaveLevel.ListenerCount(), 2);
  LevelControl::OnLeaveLevel.Raise(true);
  EXPECT_EQ(LevelControl::OnLeaveLevel.ListenerCount(), 0);
}

TEST_F(ActionableTest, DeprecatedOperationsFail) {
  ActionableBehavior& door = Add(Object("Door"), Kind::Door, ID::ID_0);
  // Turns the outcome of a call into text. A call that returns normally gives "no failure", which
  // matches neither message, and an exception of another type leaves the lambda and fails the
  // test.
  auto message = [](auto call) -> std::string {
    try {
      call();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "no failure";
  };
  EXPECT_EQ(message([&] { door.Trigger(ID::ID_0); }), "[Actionable] Deprecated");
  EXPECT_EQ(message([&] { door.Action(ID::ID_0); }), "Deprecated");
}

}  // namespace
}  // namespace padvinder::level_objects_test
