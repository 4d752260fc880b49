/*
 * Drives Animator frame by frame in a test world and checks the order and the frame of what it
 * does. A controller written as JSON is parsed and given to an animator, a test sets parameters,
 * and Step() lets the world evaluate them. State behaviours and an event listener append lines to
 * one vector, reached through a static pointer that the fixture sets and clears, and tests compare
 * that vector whole. Most expected frame numbers rest on the fixture's Make(), which uses up frame
 * 1 to enter the default state, so a test's first Step() is frame 2. Further groups cover refused
 * assets and animators loaded from a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation_event_receiver.h"
#include "platform/animator.h"
#include "platform/state_machine_behaviour_registry.h"
#include "support/world_fixture.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using engine::GameObject;
using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Writes "<frame> enter|exit <state> <length>" for every notification.
struct Notes {
  // Static because behaviours are created from their registered name and cannot be handed a
  // vector. It does not own the vector; while it is null, notes are dropped.
  static inline std::vector<std::string>* Out = nullptr;
};

// Controllers get this by listing "Note" under a state's "behaviours"; a state that does not list
// it is entered and left without a line in the notes.
class Note : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override { Write(animator, "enter", state); }
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override { Write(animator, "exit", state); }

 private:
  static void Write(Animator& animator, const char* what, const AnimatorStateInfo& state) {
    // The fixture clears the pointer before its vector goes away, so a notification arriving
    // during the later teardown of the world ends here.
    if (Notes::Out == nullptr) return;
    char length[16];
    // Two fixed decimals keep the notes comparable as text: a length of 0.5 is written as "0.50".
    // snprintf cuts off what does not fit the buffer.
    std::snprintf(length, sizeof length, "%.2f", state.Length);
    Notes::Out->push_back(std::to_string(animator.GetWorld().Time().FrameCount()) + " " + what + " " +
                          std::string(state.Name) + " " + length);
  }
};

// Sets a trigger from its Update in a chosen frame, as game code does.
class TriggerAtFrame : public engine::Component {
 public:
  // Lies below the frame numbers a world reaches, so the component does nothing until a test picks
  // a frame.
  std::int64_t Frame = -1;
  std::string Trigger;

 protected:
  void Update() override {
    // Equality, not "at least", so the trigger is set in one frame and not again in those that
    // follow. The component must sit on the animator's own object, where GetComponent looks for
    // it.
    if (GetWorld().Time().FrameCount() == Frame) GetComponent<Animator>()->SetTrigger(Trigger);
  }
};

// Idle (loop, 1 s) -> Jump on trigger "Jump"; Jump (0.5 s) -> Idle at its end; any state -> Dead
// on trigger "Die"; a float "Blend", an int "Eyes" and bool "Happy" to test conditions with.
constexpr const char* Character = R"({
  "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                  {"name": "Blend", "type": "float", "default": 0.25}, {"name": "Eyes", "type": "int", "default": 2},
                  {"name": "Happy", "type": "bool"}, {"name": "Pace", "type": "float", "default": 1} ],
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "behaviours": ["Note"],
     "transitions": [ {"to": "Jump", "conditions": [ {"parameter": "Jump", "mode": "trigger"} ]} ]},
    {"name": "Jump", "length": 0.5, "speedParameter": "Pace", "behaviours": ["Note"],
     "transitions": [ {"to": "Idle", "hasExitTime": true, "exitTime": 1} ]},
    {"name": "Dead", "length": 2, "behaviours": ["Note"]}
  ],
  "anyState": [ {"to": "Dead", "conditions": [ {"parameter": "Die", "mode": "trigger"} ]} ]
})";

class AnimatorTest : public testing_support::WorldFixture {
 protected:
  AnimatorTest() {
    // The vector is a member and already constructed when this body runs, although it is declared
    // further down.
    Notes::Out = &notes;
    Content().Write("Animators/Character.json", Character);
    ResetWorld();
    // Registered after ResetWorld(), so that it lands in the world the tests will use, and before
    // any controller that lists "Note" is given to an animator.
    World().Service<engine::StateMachineBehaviourRegistry>().Register<Note>("Note");
  }
  // Runs before the notes member and the base fixture are destroyed, so nothing can write to a
  // dead vector while the world is torn down.
  ~AnimatorTest() override { Notes::Out = nullptr; }

  // An animator playing `asset`, already in its default state.
  Animator& Make(const std::string& asset = Character) {
    // EXPECT is used below because ASSERT returns without a value and does not compile in a
    // function that returns one. The name "test" given to Parse reappears in the warnings that
    // tests compare.
    std::string error;
    auto controller = AnimatorController::Parse(Json::parse(asset), "test", &error);
    EXPECT_NE(controller, nullptr) << error;
    GameObject& o = World().CreateObject("Hero");
    auto& animator = o.AddComponent<Animator>();
    animator.SetController(controller);
    // The default state is entered at the first evaluation, not by SetController, so one frame has
    // to pass here.
    Step();
    // Drops the entry into the default state, so that tests list only what they caused themselves.
    notes.clear();
    return animator;
  }

  std::vector<std::string> notes;
};

TEST_F(AnimatorTest, DefaultStateIsEnteredAtTheFirstEvaluationWithItsLength) {
  GameObject& o = World().CreateObject("Hero");
  auto& animator = o.AddComponent<Animator>();
  // Unlike Make(), this reads the file that the fixture wrote, by its path without the extension,
  // and leaves the first Step() to the test.
  animator.SetController(AnimatorController::Load(World().Resources(), "Animators/Character"));
  EXPECT_EQ(animator.GetCurrentStateInfo().Name, "") << "no state before the first evaluation";
  Step();
  EXPECT_THAT(notes, ElementsAre("1 enter Idle 1.00"));
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(animator.GetCurrentStateInfo().NameHash, AnimatorController::StringToHash("Idle"));
}

TEST_F(AnimatorTest, TriggerSetInAnUpdateFiresInThatFrameWithExitBeforeEntry) {
  Animator& animator = Make();
  auto& setter = animator.GetGameObject().AddComponent<TriggerAtFrame>();
  setter.Trigger = "Jump";
  // Make() has finished frame 1, so this is frame 4, the last of the three stepped below. The
  // animator was added before the setter, yet it reacts in that same frame, so it must evaluate
  // after the setter's Update.
  setter.Frame = World().Time().FrameCount() + 3;
  Step(3);
  EXPECT_THAT(notes, ElementsAre("4 exit Idle 1.00", "4 enter Jump 0.50"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionThatUsesIt) {
  Animator& animator = Make();
  animator.SetTrigger("Jump");
  animator.SetTrigger("Jump");  // twice before an evaluation is still one trigger
  Step();
  ASSERT_TRUE(animator.IsInState("Jump"));
  // Entered in frame 2 and 0.5 s long, which is 30 frames at 60 a second, so Jump ends in frame
  // 32.
  Step(30);  // Jump is 0.5 s long and returns to Idle at its end
  EXPECT_TRUE(animator.IsInState("Idle"));
  // Frames 33 to 122: a trigger left over from the double set would have started a second jump
  // here.
  Step(90);
  EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was used up by the first jump";
  EXPECT_THAT(notes, ElementsAre("2 exit Idle 1.00", "2 enter Jump 0.50", "32 exit Jump 0.50", "32 enter Idle 1.00"));
}

TEST_F(AnimatorTest, UnusedTriggerWaitsUntilATransitionTakesIt) {
  Animator& animator = Make();
  animator.SetTrigger("Jump");
  Step();
  animator.SetTrigger("Jump");  // Jump has no transition on it: the trigger stays set
  // Ends in frame 32, where Jump goes back to Idle. An evaluation takes one transition here, so
  // Idle's own, though its trigger is already set, waits for frame 33.
  Step(30);
  ASSERT_TRUE(animator.IsInState("Idle"));
  Step();
  EXPECT_TRUE(animator.IsInState("Jump")) << "taken by Idle's transition in the next evaluation";

  animator.SetTrigger("Jump");
  animator.ResetTrigger("Jump");
  // Thirty frames play Jump to its end, and the 31st is the evaluation in which Idle would have
  // taken a trigger that was still set.
  Step(31);
  EXPECT_TRUE(animator.IsInState("Idle")) << "a reset trigger is gone";
}

// The three factors multiply: Jump takes 0.5 s * 60 / (AnimatorSpeed * Pace * TimeScale) frames.
// Plain gives 30, an animator speed of 2 gives 15, and a Pace or a time scale of 0.5 gives 60.
struct ExitTimeCase {
  const char* Name;
  float AnimatorSpeed;
  float Pace;  // Jump's speed parameter
  float TimeScale;
  int FramesInJump;  // frames from entering Jump to leaving it, at 60 frames per second
};

// WithParamInterface and not TestWithParam, since the latter would bring in testing::Test a second
// time beside the one from the fixture.
class AnimatorExitTimeTest : public AnimatorTest, public testing::WithParamInterface<ExitTimeCase> {};

TEST_P(AnimatorExitTimeTest, StateLeavesWhenItsLengthHasBeenPlayed) {
  const ExitTimeCase& c = GetParam();
  Animator& animator = Make();
  animator.Speed = c.AnimatorSpeed;
  animator.SetFloat("Pace", c.Pace);
  World().Time().SetTimeScale(c.TimeScale);
  animator.SetTrigger("Jump");
  // The frame that enters Jump plays none of it, so counting starts with the next one.
  Step();
  ASSERT_TRUE(animator.IsInState("Jump"));
  // Stopping one frame short pins the length from both sides: still in Jump here, out of it one
  // step later.
  Step(c.FramesInJump - 1);
  EXPECT_TRUE(animator.IsInState("Jump")) << "one frame early";
  Step();
  EXPECT_TRUE(animator.IsInState("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorExitTimeTest,
                         testing::Values(ExitTimeCase{"Plain", 1, 1, 1, 30}, ExitTimeCase{"FastAnimator", 2, 1, 1, 15},
                                         ExitTimeCase{"SlowParameter", 1, 0.5f, 1, 60},
                                         ExitTimeCase{"HalfTimeScale", 1, 1, 0.5f, 60}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimatorTest, LoopingExitTimeBelowOneIsTakenOnlyWhereALoopPassesIt) {
  // Idle loops every second; its transition waits for half way through a loop with Happy set.
  Animator& animator = Make(R"({
    "parameters": [ {"name": "Happy", "type": "bool"} ],
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "behaviours": ["Note"],
       "transitions": [ {"to": "Wave", "hasExitTime": true, "exitTime": 0.5,
                         "conditions": [ {"parameter": "Happy", "mode": "true"} ]} ]},
      {"name": "Wave", "behaviours": ["Note"]}
    ]})");
  // Idle was entered in Make() at time 0, so 42 frames are 0.7 s. The moment at 0.5 s has passed
  // while the condition was false, and setting Happy afterwards must not catch up on it.
  Step(42);  // 0.7 s into the first loop: half way has gone by without Happy
  animator.SetBool("Happy", true);
  // Makes 89 frames, about 1.483 s; the 90th reaches 1.5 s, the half way of the second loop, and
  // falls in frame 91.
  Step(47);  // up to 1.48 s
  EXPECT_TRUE(animator.IsInState("Idle")) << "waits for the next loop's half way";
  Step();  // 1.5 s
  EXPECT_TRUE(animator.IsInState("Wave"));
  // Wave gives no length in its asset, so 1.00 is the default.
  EXPECT_THAT(notes, ElementsAre("91 exit Idle 1.00", "91 enter Wave 1.00"));
}

// The counterpart to the looping case: in a state that does not loop, an exit time once passed
// stays passed, and from then on the condition alone decides.
TEST_F(AnimatorTest, NonLoopingExitTimeWaitsForItsConditionsPastTheEnd) {
  Animator& animator = Make(R"({
    "parameters": [ {"name": "Happy", "type": "bool"} ],
    "states": [
      {"name": "Bow", "length": 0.5, "transitions": [ {"to": "Rest", "hasExitTime": true,
                                                       "conditions": [ {"parameter": "Happy", "mode": "true"} ]} ]},
      {"name": "Rest"}
    ]})");
  // Two seconds in a state of 0.5 s: normalized time reaches about 4, well past the 2 checked
  // below, since it is not held at 1.
  Step(120);
  EXPECT_TRUE(animator.IsInState("Bow"));
  EXPECT_GT(animator.GetCurrentStateInfo().NormalizedTime, 2.0f) << "time runs on past the end";
  animator.SetBool("Happy", true);
  Step();
  EXPECT_TRUE(animator.IsInState("Rest"));
}

struct ConditionCase {
  const char* Name;
  const char* Parameter;  // declared as "type"
  const char* Type;
  const char* Mode;
  float Threshold;
  // A float for all three types: the test casts it for an int and takes non-zero as true for a
  // bool. The whole numbers used here survive the cast exactly.
  float Value;  // set before the evaluation
  bool Fires;
};

class AnimatorConditionTest : public AnimatorTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionFiresExactlyWhenItsConditionHolds) {
  const ConditionCase& c = GetParam();
  // A brace around a single object makes it a one-element array, which is why "parameters",
  // "transitions" and "conditions" each have one more level than the object inside. State A comes
  // first and is the default, so B can be reached only through the condition.
  const Json asset = {
      {"parameters", {{{"name", c.Parameter}, {"type", c.Type}}}},
      {"states",
       {{{"name", "A"},
         {"transitions",
          {{{"to", "B"},
            {"conditions", {{{"parameter", c.Parameter}, {"mode", c.Mode}, {"threshold", c.Threshold}}}}}}}},
        {{"name", "B"}}}}};
  Animator& animator = Make(asset.dump());
  const std::string type = c.Type;
  // The setter has to fit the declared type, because a mismatched one warns and changes nothing;
  // the empty log checked at the end confirms that none did.
  if (type == "float") animator.SetFloat(c.Parameter, c.Value);
  if (type == "int") animator.SetInteger(c.Parameter, static_cast<int>(c.Value));
  if (type == "bool") animator.SetBool(c.Parameter, c.Value != 0);
  Step();
  EXPECT_EQ(animator.IsInState("B"), c.Fires);
  EXPECT_TRUE(Log.Lines().empty());
}

// The comparisons are strict: 0.5 is not greater than a threshold of 0.5. IntLess uses -2 against
// -1, so signs count. The bool cases have a threshold of 0 and are decided by the mode and the
// value.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditionTest,
                         testing::Values(ConditionCase{"FloatGreaterAbove", "f", "float", "greater", 0.5f, 0.6f, true},
                                         ConditionCase{"FloatGreaterEqual", "f", "float", "greater", 0.5f, 0.5f, false},
                                         ConditionCase{"FloatLessBelow", "f", "float", "less", 0.5f, 0.4f, true},
                                         ConditionCase{"FloatLessAbove", "f", "float", "less", 0.5f, 0.6f, false},
                                         ConditionCase{"IntEquals", "i", "int", "equals", 3, 3, true},
                                         ConditionCase{"IntEqualsOther", "i", "int", "equals", 3, 4, false},
                                         ConditionCase{"IntNotEquals", "i", "int", "notEquals", 3, 4, true},
                                         ConditionCase{"IntNotEqualsSame", "i", "int", "notEquals", 3, 3, false},
                                         ConditionCase{"IntGreater", "i", "int", "greater", 3, 4, true},
                                         ConditionCase{"IntLess", "i", "int", "less", -1, -2, true},
                                         ConditionCase{"BoolTrue", "b", "bool", "true", 0, 1, true},
                                         ConditionCase{"BoolFalseWhenSet", "b", "bool", "false", 0, 1, false},
                                         ConditionCase{"BoolFalseWhenClear", "b", "bool", "false", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimatorTest, AnyStateTransitionGoesFirstAndDoesNotReenterItsTarget) {
  Animator& animator = Make();
  animator.SetTrigger("Jump");
  animator.SetTrigger("Die");
  // Both triggers are set, and both Idle's transition and the any-state one could fire; the
  // any-state one wins, so Jump is never entered.
  Step();
  EXPECT_TRUE(animator.IsInState("Dead"));
  animator.SetTrigger("Die");
  // Already in Dead, the animator ignores the any-state transition that leads there. A re-entry
  // would have added an exit and an entry for frame 3.
  Step();
  EXPECT_THAT(notes, ElementsAre("2 exit Idle 1.00", "2 enter Dead 2.00")) << "no re-entry of Dead";
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtTheNextEvaluation) {
  Animator& animator = Make();
  // Play only records the request: the state is still Idle right after it and changes in the next
  // evaluation, with the same exit and entry notes as a transition.
  animator.Play("Dead");
  EXPECT_TRUE(animator.IsInState("Idle"));
  Step();
  EXPECT_TRUE(animator.IsInState("Dead"));
  // Exactly zero, because the evaluation that enters a state does not advance it.
  EXPECT_EQ(animator.GetCurrentStateInfo().NormalizedTime, 0.0f);
  EXPECT_THAT(notes, ElementsAre("2 exit Idle 1.00", "2 enter Dead 2.00"));
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateAndTime) {
  Animator& animator = Make();
  animator.SetTrigger("Jump");
  // The first of these ten frames enters Jump, which leaves nine that count towards its 30.
  Step(10);
  animator.SetEnabled(false);
  // Twice the length of Jump: had time run on while the animator was disabled, the state would be
  // over.
  Step(60);
  animator.SetEnabled(true);
  EXPECT_TRUE(animator.IsInState("Jump"));
  Step(20);
  EXPECT_TRUE(animator.IsInState("Jump")) << "9 + 20 of its 30 frames";
  Step();
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndAnswerWhatWasSet) {
  Animator& animator = Make();
  EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.25f);
  EXPECT_EQ(animator.GetInteger("Eyes"), 2);
  // Happy declares no default and starts as false.
  EXPECT_FALSE(animator.GetBool("Happy"));
  animator.SetFloat("Blend", -1);
  animator.SetInteger("Eyes", -1);
  animator.SetBool("Happy", true);
  EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), -1);
  EXPECT_EQ(animator.GetInteger("Eyes"), -1);
  EXPECT_TRUE(animator.GetBool("Happy"));
  EXPECT_TRUE(animator.HasParameter("Jump"));
  // Asking with HasParameter is the quiet way to test for a name: it answers false, and the log
  // stays empty, whereas setting or reading an unknown parameter warns.
  EXPECT_FALSE(animator.HasParameter("Fly"));
  EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOncePerNameAndChangeNothing) {
  Animator& animator = Make();
  animator.SetTrigger("Fly");
  animator.SetTrigger("Fly");
  animator.SetFloat("Happy", 3);  // a bool
  // A second attempt with the same name and the same mistake adds no further line.
  animator.SetFloat("Happy", 4);
  EXPECT_FALSE(animator.GetBool("Happy"));
  // Reading an unknown parameter also warns, and answers 0.
  EXPECT_EQ(animator.GetInteger("Nothing"), 0);
  animator.Play("Nowhere");
  Step();
  EXPECT_TRUE(animator.IsInState("Idle"));
  // "Hero" and "test" are the object name and controller name chosen in Make(). The lines come in
  // the order of the calls, one for each wrong name.
  EXPECT_THAT(Log.Texts(), ElementsAre("[Animation] Hero: no parameter 'Fly' in test",
                                       "[Animation] Hero: parameter 'Happy' is a bool, not a float",
                                       "[Animation] Hero: no parameter 'Nothing' in test",
                                       "[Animation] Hero: no state 'Nowhere' to play"));
}

TEST_F(AnimatorTest, AnimatorWithoutControllerWarnsAndStaysQuiet) {
  auto& animator = World().CreateObject("Prop").AddComponent<Animator>();
  animator.SetTrigger("Trigger");
  // Three evaluations without a controller add nothing to the log; the one warning comes from
  // SetTrigger.
  Step(3);
  EXPECT_EQ(animator.GetCurrentStateInfo().Name, "");
  EXPECT_THAT(Log.Texts(), ElementsAre("[Animation] Prop: no controller for parameter 'Trigger'"));
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
  Animator& first = Make();
  Animator& second = Make();
  const auto a = first.GetBehaviours<Note>();
  const auto b = second.GetBehaviours<Note>();
  // Character lists Note on Idle, Jump and Dead. ASSERT guards the indexing below.
  ASSERT_EQ(a.size(), 3u) << "one per state that lists it";
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NE(a[0], b[0]);
}

TEST_F(AnimatorTest, BehaviourAddedInCodeIsToldLikeTheListedOnes) {
  Animator& animator = Make();
  // Ownership passes to the animator. The result tells whether the state was found; for an unknown
  // state it is false and a warning is logged.
  EXPECT_TRUE(animator.AddBehaviour("Dead", std::make_unique<Note>()));
  EXPECT_FALSE(animator.AddBehaviour("Nowhere", std::make_unique<Note>()));
  animator.SetTrigger("Die");
  Step();
  // Dead lists one Note in its asset and got a second one in code, hence two equal entries for
  // frame 2, while Idle has just its own.
  EXPECT_THAT(notes, ElementsAre("2 exit Idle 1.00", "2 enter Dead 2.00", "2 enter Dead 2.00"));
  EXPECT_THAT(Log.Texts(), ElementsAre("[Animation] Hero: no state 'Nowhere' for a behaviour"));
}

// Swaps the controller while being told of an exit: taken up after the notifications.
class SwapOnExit : public engine::StateMachineBehaviour {
 public:
  std::shared_ptr<const AnimatorController> Next;
  // Runs in the middle of a transition, after the old state's exit and before the new state's
  // entry.
  void OnStateExit(Animator& animator, const AnimatorStateInfo&) override { animator.SetController(Next); }
};

TEST_F(AnimatorTest, ControllerSetDuringANotificationTakesEffectAfterIt) {
  Animator& animator = Make();
  auto swap = std::make_unique<SwapOnExit>();
  // The error argument is left out here, so Parse can be called without one.
  swap->Next = AnimatorController::Parse(Json::parse(R"({"states": [ {"name": "Other"} ]})"), "other");
  animator.AddBehaviour("Idle", std::move(swap));
  animator.SetTrigger("Jump");
  Step();
  EXPECT_THAT(notes, ElementsAre("2 exit Idle 1.00", "2 enter Jump 0.50")) << "the old controller finishes";
  // The new controller is in place but has not been evaluated, so there is no current state, just
  // as with a freshly created animator. The next Step() enters Other.
  EXPECT_EQ(animator.GetCurrentStateInfo().Name, "");
  Step();
  EXPECT_TRUE(animator.IsInState("Other"));
  // The parameters change together with the controller; those of the old one are gone.
  EXPECT_FALSE(animator.HasParameter("Jump"));
}

// Idle -> Turn on trigger "Turn"; Turn (1 s) turns the object a quarter about y and lifts its
// child "Lid" by 1, then goes back to Idle at its end.
constexpr const char* Turner = R"({
  "parameters": [ {"name": "Turn", "type": "trigger"} ],
  "states": [
    {"name": "Idle", "loop": true,
     "transitions": [ {"to": "Turn", "conditions": [ {"parameter": "Turn", "mode": "trigger"} ]} ]},
    {"name": "Turn", "length": 1, "motions": [ {"rotate": [0, 90, 0]}, {"path": "Lid", "move": [0, 1, 0]} ],
     "transitions": [ {"to": "Idle", "hasExitTime": true, "exitTime": 1},
                      {"to": "Turn", "conditions": [ {"parameter": "Turn", "mode": "trigger"} ]} ]}
  ]
})";

TEST_F(AnimatorTest, StateMotionsTurnAndMoveFromWhereTheObjectStoodAndCompleteWhenLeftEarly) {
  Animator& animator = Make(Turner);
  // Created after Make() has already entered Idle; the "Lid" path of the motion still finds it
  // when Turn plays.
  engine::Transform& lid = World().CreateObject("Lid").GetTransform();
  lid.SetParent(&animator.GetTransform(), false);
  const auto yaw = [&] { return animator.GetTransform().LocalRotation().EulerAngles().y; };

  animator.SetTrigger("Turn");
  // The first frame enters Turn, so slightly less than half of it has been played, about 29 of 60
  // frames; the tolerances leave room for that and for the easing.
  StepSeconds(0.5);
  EXPECT_NEAR(yaw(), 45, 4) << "half way through the state, about half the turn (eased in and out)";
  EXPECT_NEAR(lid.LocalPosition().y, 0.5f, 0.05f);
  // Takes the total to 1.1 s, past the end of Turn, so the motion must have landed on its full
  // value and not on that of the last frame before the end.
  StepSeconds(0.6);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_NEAR(yaw(), 90, 1e-3) << "a state played to its end lands exactly";
  EXPECT_NEAR(lid.LocalPosition().y, 1, 1e-5);

  animator.SetTrigger("Turn");
  StepSeconds(0.2);
  // Turn has a transition to itself on this trigger, and an ordinary transition may re-enter its
  // own state, unlike the any-state one.
  animator.SetTrigger("Turn");  // turned again before the first turn ended
  StepSeconds(1.2);
  // 90 from the first turn, 90 from the interrupted one, which jumps to its end when left, and 90
  // from the last make 270. The lid rises by 1 each time, from 0 to 3.
  EXPECT_NEAR(yaw(), 270, 1e-3) << "each turn adds its quarter, the interrupted one completed";
  EXPECT_NEAR(lid.LocalPosition().y, 3, 1e-4);
}

TEST_F(AnimatorTest, MotionPivotStaysPutWhileItsTargetTurns) {
  Animator& animator = Make(R"({
    "parameters": [ {"name": "Open", "type": "trigger"} ],
    "states": [
      {"name": "Shut", "loop": true,
       "transitions": [ {"to": "Swing", "conditions": [ {"parameter": "Open", "mode": "trigger"} ]} ]},
      {"name": "Swing", "length": 1, "motions": [ {"path": "Leaf", "rotate": [0, 90, 0], "pivot": [-0.5, 0, 0]} ]}
    ]})");
  engine::Transform& leaf = World().CreateObject("Leaf").GetTransform();
  leaf.SetParent(&animator.GetTransform(), false);
  leaf.SetLocalPosition({0, 1, 0});
  // The pivot is given in the leaf's own space: from its position (0, 1, 0) the offset (-0.5, 0,
  // 0) leads to (-0.5, 1, 0) in the parent's space.
  const engine::Vector3 hinge(-0.5f, 1, 0);
  // Carries the pivot through the leaf's current position and rotation. Turning about a point
  // other than its centre has to move the leaf as well, and this sum stays constant only if both
  // changes match.
  const auto hingeNow = [&] { return leaf.LocalPosition() + leaf.LocalRotation() * engine::Vector3(-0.5f, 0, 0); };

  animator.SetTrigger("Open");
  StepSeconds(0.5);
  EXPECT_NEAR(engine::Vector3::Distance(hingeNow(), hinge), 0, 1e-5) << "half way round its hinge";
  StepSeconds(0.6);
  EXPECT_NEAR(engine::Vector3::Distance(hingeNow(), hinge), 0, 1e-5);
  // The leaf's centre lies (0.5, 0, 0) from the hinge at the start; that offset turned by the
  // quarter and added back to the hinge gives where it must end.
  const engine::Vector3 end = hinge + engine::Quaternion::Euler({0, 90, 0}) * engine::Vector3(0.5f, 0, 0);
  EXPECT_NEAR(engine::Vector3::Distance(leaf.LocalPosition(), end), 0, 1e-5) << "swung a quarter about its edge";
  EXPECT_NEAR(leaf.LocalPosition().y, 1, 1e-6) << "neither up nor down";
}

// Writes "<frame> <event>" for the events it knows (every name but "Unknown").
class Listener : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Tells several listeners apart in the notes. It must contain no space, or Names() would drop
  // the line.
  std::string Prefix;

  bool OnAnimationEvent(std::string_view name) override {
    // False means the event was not taken, which leads to the animator's warning when no other
    // receiver takes it.
    if (name == "Unknown") return false;
    if (Notes::Out != nullptr) {
      Notes::Out->push_back(std::to_string(GetWorld().Time().FrameCount()) + " " + Prefix + std::string(name));
    }
    // The event counts as taken even when there is no vector to note it in.
    return true;
  }
};

// Stand -> Run on "Go"; Run (loop, 1 s) fires Start at 0, Left at 0.25 and Right at 0.75 and goes
// back on "Stop"; Bow (0.5 s, once) fires Half at 0.5 and End at 1 and leaves at its end.
constexpr const char* Walker = R"({
  "parameters": [ {"name": "Go", "type": "trigger"}, {"name": "Stop", "type": "trigger"},
                  {"name": "Bow", "type": "trigger"} ],
  "states": [
    {"name": "Stand", "loop": true,
     "transitions": [ {"to": "Run", "conditions": [ {"parameter": "Go", "mode": "trigger"} ]},
                      {"to": "Bow", "conditions": [ {"parameter": "Bow", "mode": "trigger"} ]} ]},
    {"name": "Run", "length": 1, "loop": true, "behaviours": ["Note"],
     "events": [ {"time": 0.75, "name": "Right"}, {"time": 0.25, "name": "Left"}, {"time": 0, "name": "Start"} ],
     "transitions": [ {"to": "Stand", "conditions": [ {"parameter": "Stop", "mode": "trigger"} ]} ]},
    {"name": "Bow", "length": 0.5, "behaviours": ["Note"],
     "events": [ {"time": 1, "name": "End"}, {"time": 0.5, "name": "Half"} ],
     "transitions": [ {"to": "Stand", "hasExitTime": true, "exitTime": 1} ]}
  ]
})";

class AnimatorEventTest : public AnimatorTest {
 protected:
  // A walker with a listener on its object, standing (frame 1 done).
  Animator& MakeWalker() {
    Animator& animator = Make(Walker);
    // Added after Make(), which is early enough: Stand has no events. It has no Note either, so
    // returning to Stand leaves no line of its own.
    animator.GetGameObject().AddComponent<Listener>();
    return animator;
  }
  // The event names noted, without their frames.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const std::string& note : notes) {
      // Cuts the frame off. "2 Start" becomes "Start" and is kept; "2 enter Run 1.00" becomes
      // "enter Run 1.00", which still has a space and so is a state note to leave out.
      const std::string name = note.substr(note.find(' ') + 1);
      if (name.find(' ') == std::string::npos) names.push_back(name);
    }
    return names;
  }
};

TEST_F(AnimatorEventTest, LoopingStateFiresItsEventsAtTheirTimesInEveryLoop) {
  Animator& animator = MakeWalker();
  animator.SetTrigger("Go");
  Step(80);  // Run entered in frame 2, then 1 s a loop at 60 frames a second
  // Start fires on entry in frame 2. A quarter of a second is 15 frames, giving 17, three quarters
  // are 45, giving 47, and the second loop starts 60 frames on, at 62. The asset lists its events
  // in the opposite order, so they are put in order of time.
  EXPECT_THAT(notes, ElementsAre("2 enter Run 1.00", "2 Start", "17 Left", "47 Right", "62 Start", "77 Left"));
}

struct EventStepCase {
  const char* Name;
  float AnimatorSpeed;
  float TimeScale;
  int Frames;  // after the one that enters Run
  std::vector<std::string> Events;
};

class AnimatorEventStepTest : public AnimatorEventTest, public testing::WithParamInterface<EventStepCase> {};

TEST_P(AnimatorEventStepTest, EachEventReachedInAStepFiresOnceInTimeOrder) {
  const EventStepCase& c = GetParam();
  Animator& animator = MakeWalker();
  animator.Speed = c.AnimatorSpeed;
  World().Time().SetTimeScale(c.TimeScale);
  animator.SetTrigger("Go");
  // The extra frame is the one that enters Run and fires Start, whatever the speed.
  Step(1 + c.Frames);
  EXPECT_EQ(Names(), c.Events);
}

// Plain plays 50 frames, 0.83 s, and passes 0.25 and 0.75; at half time scale it is 0.42 s and
// reaches just Left. A speed of 60 plays a whole loop per frame, so each of two frames brings
// Left, Right and Start after the first Start. A speed of 120 passes two loops in one frame, yet
// each event comes once for that step. Paused and Backwards fire nothing beyond the entry.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatorEventStepTest,
    testing::Values(EventStepCase{"Plain", 1, 1, 50, {"Start", "Left", "Right"}},
                    EventStepCase{"HalfTimeScale", 1, 0.5f, 50, {"Start", "Left"}},
                    EventStepCase{"Paused", 1, 0, 100, {"Start"}},
                    EventStepCase{
                        "ALoopAFrame", 60, 1, 2, {"Start", "Left", "Right", "Start", "Left", "Right", "Start"}},
                    EventStepCase{"TwoLoopsAFrame", 120, 1, 1, {"Start", "Left", "Right", "Start"}},
                    EventStepCase{"Backwards", -1, 1, 50, {"Start"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimatorEventTest, StateLeftBeforeAnEventsTimeDoesNotFireItButAStepThatReachesItDoes) {
  Animator& animator = MakeWalker();
  animator.SetTrigger("Go");
  // Run is entered in frame 2, so this ends in frame 12 with ten frames played.
  Step(11);  // 10 frames into Run: Left is 5 frames away
  animator.SetTrigger("Stop");
  // Frame 13 is the eleventh in Run, still short of the fifteenth, where Left is due.
  Step();
  animator.SetTrigger("Go");
  // Run is entered again in frame 14 and starts from 0, with Start firing anew; by frame 28 it has
  // played 14 frames.
  Step(15);  // 14 frames in
  animator.SetTrigger("Stop");
  Step();  // the 15th frame reaches Left and leaves
  // A second more than covers the rest of a loop, so an event still pending from the state that
  // was left would show up here.
  Step(60);
  EXPECT_THAT(notes, ElementsAre("2 enter Run 1.00", "2 Start", "13 exit Run 1.00", "14 enter Run 1.00", "14 Start",
                                 "29 Left", "29 exit Run 1.00"));
}

TEST_F(AnimatorEventTest, StateThatPlaysOnceFiresItsEventsOnceItsLastBeforeItIsLeft) {
  Animator& animator = MakeWalker();
  animator.SetTrigger("Bow");
  Step(60);
  // Half is due after 15 frames, in frame 17, and End after 30, in frame 32. That is also the
  // frame that leaves Bow, and its events are told before its exit.
  EXPECT_THAT(notes, ElementsAre("2 enter Bow 0.50", "17 Half", "32 End", "32 exit Bow 0.50"));
}

TEST_F(AnimatorEventTest, EventsGoToTheEnabledReceiversOfTheAnimatorsObjectInComponentOrder) {
  Animator& animator = MakeWalker();
  animator.GetGameObject().GetComponent<Listener>()->Prefix = "first:";
  auto& off = animator.GetGameObject().AddComponent<Listener>();
  off.Prefix = "off:";
  off.SetEnabled(false);
  animator.GetGameObject().AddComponent<Listener>().Prefix = "second:";
  // Sits on a child of the animator's object, so it must hear nothing: events are not passed down
  // the hierarchy.
  World().CreateObject("Child", &animator.GetTransform()).AddComponent<Listener>().Prefix = "child:";
  animator.SetTrigger("Go");
  Step();
  EXPECT_THAT(notes, ElementsAre("2 enter Run 1.00", "2 first:Start", "2 second:Start"));
}

TEST_F(AnimatorEventTest, EventThatNoReceiverTakesIsWarnedOncePerAnimator) {
  Animator& animator = Make(R"({"states": [ {"name": "Hum", "length": 0.1, "loop": true,
                                             "events": [ {"time": 0.5, "name": "Unknown"} ]} ]})");
  animator.GetGameObject().AddComponent<Listener>();
  // Hum lasts 0.1 s, or 6 frames, so these 30 frames make five loops, and the event comes due in
  // each while one warning is logged. The listener is there but answers false to "Unknown", which
  // counts the same as having no receiver.
  Step(30);
  EXPECT_EQ(Log.Count("[Animation] Hero: no component takes the animation event 'Unknown' of state 'Hum'"), 1)
      << testing::PrintToString(Log.Texts());
}

struct BadAsset {
  const char* Name;
  const char* Json;
  const char* Error;
};

class AnimatorAssetTest : public testing::TestWithParam<BadAsset> {};

// The texts are well-formed JSON and differ from a usable controller in their content.
// "Animators/Bad" is a label for the message; no file of that name is read.
TEST_P(AnimatorAssetTest, MalformedAssetIsRefusedWithItsReason) {
  std::string error;
  EXPECT_EQ(AnimatorController::Parse(Json::parse(GetParam().Json), "Animators/Bad", &error), nullptr);
  EXPECT_THAT(error, HasSubstr(GetParam().Error));
}

// Each text is kept to the fault it is named after: UnknownTarget has an exit time, for instance,
// so that it is not refused for lacking a reason to fire. The misspelt "lenght" is intended and
// shows that unknown keys are errors. Transitions count from 0, and an event's time is a fraction
// of its state's length, which makes 1.5 out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorAssetTest,
    testing::Values(
        BadAsset{"NotAnObject", "[]", "Animators/Bad: expected an object"},
        BadAsset{"NoStates", R"({"states": []})", "Animators/Bad: no states"},
        BadAsset{"UnknownKey", R"({"states": [ {"name": "A", "lenght": 1} ]})", "unknown key 'lenght'"},
        BadAsset{"StateTwice", R"({"states": [ {"name": "A"}, {"name": "A"} ]})", "state 'A' twice"},
        BadAsset{"UnknownTarget",
                 R"({"states": [ {"name": "A", "transitions": [ {"to": "B", "hasExitTime": true} ]} ]})",
                 "state 'A', transition 0: unknown state 'B'"},
        BadAsset{
            "UnknownParameter",
            R"({"states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "x", "mode": "true"} ]} ]} ]})",
            "unknown parameter 'x'"},
        BadAsset{"ModeDoesNotFit",
                 R"({"parameters": [ {"name": "t", "type": "trigger"} ],
                     "states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "t", "mode": "greater"} ]} ]} ]})",
                 "mode 'greater' does not fit the trigger parameter 't'"},
        BadAsset{"UnknownMode",
                 R"({"parameters": [ {"name": "b", "type": "bool"} ],
                     "states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "b", "mode": "yes"} ]} ]} ]})",
                 "unknown mode 'yes'"},
        BadAsset{"NeverFires", R"({"states": [ {"name": "A", "transitions": [ {"to": "A"} ]} ]})",
                 "a transition needs conditions or an exit time"},
        BadAsset{"UnknownType", R"({"parameters": [ {"name": "p", "type": "double"} ], "states": [ {"name": "A"} ]})",
                 "parameter 'p': unknown type 'double'"},
        BadAsset{"LengthNotANumber", R"({"states": [ {"name": "A", "length": "long"} ]})",
                 "state 'A': \"length\" must be a number"},
        BadAsset{"NegativeLength", R"({"states": [ {"name": "A", "length": -1} ]})", "negative length"},
        BadAsset{
            "SpeedParameterNotFloat",
            R"({"parameters": [ {"name": "b", "type": "bool"} ], "states": [ {"name": "A", "speedParameter": "b"} ]})",
            "speedParameter must be a float parameter"},
        BadAsset{"UnknownDefault", R"({"defaultState": "Z", "states": [ {"name": "A"} ]})", "unknown state 'Z'"},
        BadAsset{"MotionNotAVector", R"({"states": [ {"name": "A", "motions": [ {"rotate": [0, 90]} ]} ]})",
                 "state 'A': motion: \"rotate\" must be three numbers"},
        BadAsset{"MotionUnknownKey", R"({"states": [ {"name": "A", "motions": [ {"spin": 1} ]} ]})",
                 "motion: unknown key 'spin'"},
        BadAsset{"EventAfterItsState", R"({"states": [ {"name": "A", "events": [ {"time": 1.5, "name": "Step"} ]} ]})",
                 "state 'A': event 'Step': \"time\" must be from 0 to 1"},
        BadAsset{"EventWithoutTime", R"({"states": [ {"name": "A", "events": [ {"name": "Step"} ]} ]})",
                 "event 'Step': \"time\" must be a number"},
        BadAsset{"EventWithoutName", R"({"states": [ {"name": "A", "events": [ {"time": 0.5} ]} ]})",
                 "state 'A': event: \"name\" must be a text"},
        BadAsset{"EventUnknownKey",
                 R"({"states": [ {"name": "A", "events": [ {"time": 0.5, "name": "Step", "call": "x"} ]} ]})",
                 "event: unknown key 'call'"}),
    [](const auto& info) { return std::string(info.param.Name); });

class AnimatorSceneTest : public AnimatorTest {
 protected:
  // The base constructor has already replaced the world, so the component types are registered in
  // the one that will load the scene. The loader needs them to resolve the type "Animator".
  AnimatorSceneTest() { engine::RegisterAnimationComponents(World().Components()); }

  bool Load(const std::string& controllerPath) {
    // Describes one object, Hero, with one Animator component whose Controller is the path under
    // test.
    const Json scene = {
        {"objects", {{{"name", "Hero"}, {"components", {{{"type", "Animator"}, {"Controller", controllerPath}}}}}}}};
    return World().LoadSceneObjects(scene, "Scenes/Test");
  }
};

TEST_F(AnimatorSceneTest, SceneAnimatorPlaysItsControllerAndItsBehavioursExistBeforeAwake) {
  ASSERT_TRUE(Load("Animators/Character"));
  auto* animator = World().Find("Hero")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // Checked before the first Step(), so the behaviours come from loading the scene and not from
  // the first evaluation.
  EXPECT_EQ(animator->GetBehaviours<Note>().size(), 3u);
  Step();
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorSceneTest, MissingOrMalformedControllerIsALoadErrorNamingTheScene) {
  Content().Write("Animators/Broken.json", R"({"states": []})");
  // Two different failures, a resource that is not there and one that Parse refuses; each makes
  // the load return false and adds one line to the log, in this order.
  EXPECT_FALSE(Load("Animators/Missing"));
  EXPECT_FALSE(Load("Animators/Broken"));
  ASSERT_EQ(Log.Lines().size(), 2u);
  EXPECT_THAT(Log.Lines()[0].Text, HasSubstr("Scenes/Test"));
  EXPECT_THAT(Log.Lines()[0].Text, HasSubstr("no resource 'Animators/Missing'"));
  EXPECT_THAT(Log.Lines()[1].Text, HasSubstr("Animators/Broken: no states"));
  // A failed load leaves no half-built object behind.
  EXPECT_EQ(World().Find("Hero"), nullptr);
}

TEST_F(AnimatorSceneTest, UnknownBehaviourTypeIsAnErrorAndTheRestStillPlays) {
  Content().Write("Animators/Odd.json", R"({"states": [ {"name": "A", "behaviours": ["Nope", "Note"]} ]})");
  ASSERT_TRUE(Load("Animators/Odd"));
  Step();
  // The unknown "Nope" stands first in the list and does not keep the Note after it from being
  // created.
  EXPECT_THAT(notes, ElementsAre("1 enter A 1.00"));
  EXPECT_TRUE(Log.Contains("[Animation] Animators/Odd: unknown state behaviour 'Nope' on state 'A'"));
}

}  // namespace
