/*
 * Feeds scripted gestures and hand-made event lists to the input service and checks the touches,
 * pointer state, keys and typed text that come out frame by frame. The fixture installs a script
 * as the input source; a test queues actions on it, and each Step lets the service take in the
 * next frame's events. Touches are turned into short strings, so a whole gesture compares as a
 * list of frames. One test replaces the script with a source that delivers several events in a
 * single poll, to show how they are spread over later frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scripted_input.h"
#include "support/world_fixture.h"

using engine::Input;
using engine::InputEvent;
using engine::Key;
using engine::ScriptedInput;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using testing::ElementsAre;

namespace {

// Gives finger, phase, position and, after the d, the movement since the last frame: "0 Moved
// 10,-20 d10,-20". Coordinates are rounded to whole numbers.
std::string Describe(const Touch& t) {
  // Indexed by the numeric value of TouchPhase, so the names must keep the order of that enum.
  static const char* const Phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  char text[64];
  std::snprintf(text, sizeof text, "%d %s %.0f,%.0f d%.0f,%.0f", t.FingerId, Phases[static_cast<int>(t.Phase)],
                t.Position.x, t.Position.y, t.DeltaPosition.x, t.DeltaPosition.y);
  return text;
}

class InputTest : public testing_support::WorldFixture {
 protected:
  // Must stay above script, whose initializer uses it: members are initialized in the order of
  // their declaration.
  Input& input = World().Service<Input>();
  ScriptedInput& script = input.SetSource(std::make_unique<ScriptedInput>());

  // The touches of each frame until the script is done and the last touch has gone.
  std::vector<std::string> Play() {
    // The loop tests its condition after the step, so at least one frame is played. The frame in
    // which the last touch is gone is still recorded, which is why the expected lists end in "-".
    std::vector<std::string> frames;
    do {
      Step();
      std::string frame;
      for (const Touch& t : input.Touches()) frame += (frame.empty() ? "" : " | ") + Describe(t);
      frames.push_back(frame.empty() ? "-" : frame);
    } while (!script.Done() || input.TouchCount() > 0);
    return frames;
  }
};

// The gesture is held as a function because the script it goes to belongs to the fixture, which
// does not exist yet when the cases are built.
struct GestureCase {
  const char* Name;
  std::function<void(ScriptedInput&)> Queue;
  std::vector<std::string> Frames;
};

class InputGestureTest : public InputTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(InputGestureTest, GesturePlaysAsTouchPhasesFrameByFrame) {
  GetParam().Queue(script);
  EXPECT_EQ(Play(), GetParam().Frames);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, InputGestureTest,
    testing::Values(GestureCase{"Tap",
                                [](ScriptedInput& s) {
                                  s.Tap({10, 20});
                                },
                                {"0 Began 10,20 d0,0", "0 Ended 10,20 d0,0", "-"}},
                    GestureCase{"Hold",
                                [](ScriptedInput& s) {
                                  // The finger is down for three frames, Began and two Stationary,
                                  // and ends in the fourth.
                                  s.Hold({10, 20}, 3);
                                },
                                {"0 Began 10,20 d0,0", "0 Stationary 10,20 d0,0", "0 Stationary 10,20 d0,0",
                                 "0 Ended 10,20 d0,0", "-"}},
                    GestureCase{"Drag",
                                [](ScriptedInput& s) {
                                  // Three moves share the way evenly: (30, -60) / 3 is (10, -20) a
                                  // frame. The finger then lifts in a frame of its own, without
                                  // movement.
                                  s.Drag({0, 0}, {30, -60}, 3);
                                },
                                {"0 Began 0,0 d0,0", "0 Moved 10,-20 d10,-20", "0 Moved 20,-40 d10,-20",
                                 "0 Moved 30,-60 d10,-20", "0 Ended 30,-60 d0,0", "-"}},
                    GestureCase{"Cancel",
                                [](ScriptedInput& s) {
                                  // Runs like a hold of two frames, but the last phase is Canceled
                                  // instead of Ended.
                                  s.Cancel({5, 5}, 2);
                                },
                                {"0 Began 5,5 d0,0", "0 Stationary 5,5 d0,0", "0 Canceled 5,5 d0,0", "-"}},
                    GestureCase{"TwoFingers",
                                [](ScriptedInput& s) {
                                  s.TwoFingers({1, 1}, {2, 2}, 1);
                                },
                                {"0 Began 1,1 d0,0 | 1 Began 2,2 d0,0", "0 Ended 1,1 d0,0 | 1 Ended 2,2 d0,0", "-"}},
                    GestureCase{"WaitThenTap",
                                [](ScriptedInput& s) {
                                  s.Wait(2).Tap({3, 4});
                                },
                                {"-", "-", "0 Began 3,4 d0,0", "0 Ended 3,4 d0,0", "-"}},
                    GestureCase{"TapsInARow",
                                [](ScriptedInput& s) {
                                  // The second tap begins in the frame right after the first ends,
                                  // and it uses finger number 0 again.
                                  s.Tap({1, 1}).Tap({2, 2});
                                },
                                {"0 Began 1,1 d0,0", "0 Ended 1,1 d0,0", "0 Began 2,2 d0,0", "0 Ended 2,2 d0,0", "-"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A device that reports bursts of events in one poll, as a fast finger does between frames.
class Burst : public engine::InputSource {
 public:
  // Each inner list is what one call of Poll delivers.
  std::vector<std::vector<InputEvent>> Polls;
  // Events are appended to the caller's list. Once the lists are used up a poll adds nothing, so
  // later frames bring no new input.
  void Poll(std::vector<InputEvent>& events) override {
    if (Polls.empty()) return;
    for (const InputEvent& e : Polls.front()) events.push_back(e);
    Polls.erase(Polls.begin());
  }
};

TEST_F(InputTest, ChangesWithinOneFrameAreSpreadOverTheFollowingFrames) {
  using Kind = InputEvent::Kind;
  // This takes the place of the fixture's script, so from here on only the burst feeds the frames.
  auto& burst = input.SetSource(std::make_unique<Burst>());
  // Finger 3 goes down in frame 1, and its move and lift share frame 2: Ended at 4,5 with a
  // movement of 3,4. Its second touch waits for frame 3 and lifts in frame 4. Finger 4 comes with
  // the second poll and already begins in frame 2, since changes of different fingers do not hold
  // each other up.
  burst.Polls = {{InputEvent::Finger(Kind::TouchDown, 3, {1, 1}), InputEvent::Finger(Kind::TouchMove, 3, {4, 5}),
                  InputEvent::Finger(Kind::TouchUp, 3, {4, 5}), InputEvent::Finger(Kind::TouchDown, 3, {9, 9}),
                  InputEvent::Finger(Kind::TouchUp, 3, {9, 9})},
                 {InputEvent::Finger(Kind::TouchDown, 4, {7, 7}), InputEvent::Finger(Kind::TouchMove, 7, {0, 0}),
                  InputEvent::Finger(Kind::TouchUp, 8, {0, 0})}};
  std::vector<std::string> frames;
  // The number of frames is fixed because finger 4 is never lifted; a loop that waits for the last
  // touch to go would not end.
  for (int i = 0; i < 6; ++i) {
    Step();
    std::string frame;
    for (const Touch& t : input.Touches()) frame += (frame.empty() ? "" : " | ") + Describe(t);
    frames.push_back(frame.empty() ? "-" : frame);
  }
  // A move goes with the change after it; a finger's second change waits; moves and ends of
  // fingers that are not down are ignored.
  EXPECT_THAT(
      frames,
      ElementsAre("3 Began 1,1 d0,0", "3 Ended 4,5 d3,4 | 4 Began 7,7 d0,0", "4 Stationary 7,7 d0,0 | 3 Began 9,9 d0,0",
                  "4 Stationary 7,7 d0,0 | 3 Ended 9,9 d0,0", "4 Stationary 7,7 d0,0", "4 Stationary 7,7 d0,0"));
}

TEST_F(InputTest, PointerFollowsTheFirstFingerAndStaysWhereItWasLastSeen) {
  // Two moves of (20, -10) / 2 = (10, -5). Frame 0 is the press, 1 and 2 are the moves, 3 is the
  // lift and 4 is empty.
  script.Drag({100, 100}, {120, 90}, 2).Wait(1);
  struct Frame {
    bool Down, Held, Up;
    Vector2 Position, Delta;
    float AxisX, AxisY;
  };
  std::vector<Frame> frames;
  for (int i = 0; i < 5; ++i) {
    Step();
    // The values are filled in by position, so they must follow the order of the fields in Frame.
    frames.push_back({input.PointerDown(), input.PointerHeld(), input.PointerUp(), input.PointerPosition(),
                      input.PointerDelta(), input.GetAxis(engine::PointerAxis::MouseX),
                      input.GetAxis(engine::PointerAxis::MouseY)});
  }
  EXPECT_TRUE(frames[0].Down && frames[0].Held && !frames[0].Up);
  EXPECT_TRUE(!frames[1].Down && frames[1].Held && !frames[1].Up);
  EXPECT_EQ(frames[1].Delta, Vector2(10, -5));
  // The axes are a tenth of the movement: 10 gives 1.0 and -5 gives -0.5.
  EXPECT_FLOAT_EQ(frames[1].AxisX, 1.0f);
  EXPECT_FLOAT_EQ(frames[1].AxisY, -0.5f);
  EXPECT_TRUE(!frames[3].Down && !frames[3].Held && frames[3].Up) << "the finger left";
  EXPECT_EQ(frames[3].Position, Vector2(120, 90));
  EXPECT_TRUE(!frames[4].Down && !frames[4].Held && !frames[4].Up);
  EXPECT_EQ(frames[4].Position, Vector2(120, 90)) << "kept with no finger down";
  EXPECT_EQ(frames[4].Delta, Vector2::zero);
}

TEST_F(InputTest, KeysAndTextCountForTheirFrameOnly) {
  // The two actions take a frame each: the key comes in the first and the text in the second.
  script.PressKey(Key::Back).Type("é1").Wait(1);
  Step();
  EXPECT_TRUE(input.GetKeyDown(Key::Back));
  EXPECT_FALSE(input.GetKeyDown(Key::Return));
  Step();
  EXPECT_FALSE(input.GetKeyDown(Key::Back));
  EXPECT_EQ(input.TypedText(), "é1");
  Step();
  EXPECT_EQ(input.TypedText(), "");
}

TEST_F(InputTest, TouchOutOfRangeIsLoggedNotFatal) {
  script.Tap({1, 1});
  Step();
  EXPECT_EQ(input.GetTouch(0).FingerId, 0);
  // The argument is a position in the frame's touch list, not a finger number. With one touch, 1
  // is the first position out of range and yields a placeholder with finger -1.
  const Touch none = input.GetTouch(1);
  EXPECT_EQ(none.FingerId, -1);
  EXPECT_EQ(none.Phase, TouchPhase::Canceled);
  // Exactly one message, so the valid request for touch 0 logged nothing.
  EXPECT_THAT(Log.Texts(), ElementsAre("Input: no touch 1 of 1"));
}

}  // namespace
