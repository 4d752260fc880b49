/*
 * Feeds hand-built SDL events to an SdlInputSource and checks the touches, keys and text that come
 * out. Small builders make the events, and Feed passes them to Handle in order and then collects
 * the result with one Poll. The source keeps its pressed touches between events, so the order
 * within a list is part of what is tested. The last test puts the source behind engine::Input
 * instead and steps a world, to see what a game would read frame by frame.
 */
#include "backends/sdl/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "support/world_fixture.h"

using engine::InputEvent;
using engine::Key;
using engine::Vector2;
using engine::sdl::SdlInputSource;
using Kind = engine::InputEvent::Kind;

namespace {

// Positions are in mouse units with y down, as SDL reports them. A `which` of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL itself made from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class SdlInputSourceTest : public testing::Test {
 protected:
  // A high-density window: 640 x 360 in mouse units, 1280 x 720 pixels.
  SdlInputSourceTest() { _source.SetSizes(640, 360, 1280, 720); }

  // What Handle returns is ignored here; only the polled events count. The source outlives the
  // call, so a touch left down is still down in the next Feed.
  std::vector<InputEvent> Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) _source.Handle(e);
    std::vector<InputEvent> out;
    _source.Poll(out);
    return out;
  }

  SdlInputSource _source;
};

void ExpectTouch(const InputEvent& e, Kind kind, int finger, Vector2 at) {
  EXPECT_EQ(e.Type, kind);
  EXPECT_EQ(e.FingerId, finger);
  EXPECT_TRUE(e.Position == at) << e.Position.x << ", " << e.Position.y;
}

// Mouse units are doubled to pixels and y is turned over: 10, 20 becomes 20, 720 - 40 = 680.
TEST_F(SdlInputSourceTest, TheMouseIsOneTouchInPixelsFromTheBottomLeft) {
  const auto events = Feed({MouseMotion(5, 5),  // no button: no touch
                            MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
                            MouseButton(SDL_MOUSEBUTTONUP, 30, 40), MouseMotion(50, 50)});
  ASSERT_EQ(events.size(), 3u);
  ExpectTouch(events[0], Kind::TouchDown, 0, {20, 680});
  ExpectTouch(events[1], Kind::TouchMove, 0, {60, 640});
  ExpectTouch(events[2], Kind::TouchUp, 0, {60, 640});
  EXPECT_TRUE(Feed({}).empty()) << "events are handed over once";
}

TEST_F(SdlInputSourceTest, MouseEventsThatAreNoTouchAreLeftAlone) {
  struct Case {
    const char* Name;
    SDL_Event Event;
  };
  const Case cases[] = {
      {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)},
      {"made from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
      {"release without press", MouseButton(SDL_MOUSEBUTTONUP, 1, 1)},
  };
  // All cases go through one source in this order, so the last also shows that the two refused
  // presses left no touch behind for a release to end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(_source.Handle(c.Event));
  }
  EXPECT_TRUE(Feed({}).empty());
}

TEST_F(SdlInputSourceTest, FingersTakeTheLowestFreeIdNextToTheMouse) {
  // Finger 100 takes id 0, the mouse 1 and finger 200 takes 2. Lifting 100 frees 0, which 300 then
  // gets although 1 and 2 are still held. Seven events go in and six come out.
  const auto events = Feed({Finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
                            Finger(SDL_FINGERDOWN, 200, 0.0f, 1.0f), Finger(SDL_FINGERMOTION, 200, 0.25f, 0.5f),
                            Finger(SDL_FINGERUP, 100, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 300, 1.0f, 0.0f),
                            Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)});  // never came down
  ASSERT_EQ(events.size(), 6u);
  ExpectTouch(events[0], Kind::TouchDown, 0, {640, 540});
  ExpectTouch(events[1], Kind::TouchDown, 1, {0, 720});  // the mouse
  ExpectTouch(events[2], Kind::TouchDown, 2, {0, 0});
  ExpectTouch(events[3], Kind::TouchMove, 2, {320, 360});
  ExpectTouch(events[4], Kind::TouchUp, 0, {640, 540});
  ExpectTouch(events[5], Kind::TouchDown, 0, {1280, 720});  // 0 is free again
}

TEST_F(SdlInputSourceTest, LosingTheFocusCancelsEveryTouch) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The release after the focus is lost must add nothing, since its touch was already cancelled:
  // two downs and two cancels make four. The order of the cancels is left open, so only their ids
  // are compared.
  const auto events = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), Finger(SDL_FINGERDOWN, 5, 0, 0), focus,
                            MouseButton(SDL_MOUSEBUTTONUP, 0, 0)});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].Type, Kind::TouchCancel);
  EXPECT_EQ(events[3].Type, Kind::TouchCancel);
  EXPECT_NE(events[2].FingerId, events[3].FingerId);
}

TEST_F(SdlInputSourceTest, KeysAndText) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  // Nine events give six. A held Escape or Enter does not fire again, while a held Backspace does,
  // so that it goes on deleting. The letter key gives nothing by itself; typed characters arrive
  // through SDL_TEXTINPUT.
  const auto events =
      Feed({KeyDown(SDLK_ESCAPE), KeyDown(SDLK_ESCAPE, true), KeyDown(SDLK_AC_BACK), KeyDown(SDLK_BACKSPACE),
            KeyDown(SDLK_BACKSPACE, true), KeyDown(SDLK_RETURN), KeyDown(SDLK_KP_ENTER, true), KeyDown(SDLK_a), text});
  const std::vector<Key> keys = {Key::Back, Key::Back, Key::Backspace, Key::Backspace, Key::Return};
  ASSERT_EQ(events.size(), keys.size() + 1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(events[i].Type, Kind::KeyDown);
    EXPECT_EQ(events[i].KeyCode, keys[i]) << i;
  }
  EXPECT_EQ(events.back().Type, Kind::Text);
  EXPECT_EQ(events.back().Text, "é");
}

class SdlInputWorldTest : public testing_support::WorldFixture {};

TEST_F(SdlInputWorldTest, AClickWithinOneFrameIsStillATap) {
  auto& input = World().Service<engine::Input>();
  auto& source = input.SetSource(std::make_unique<SdlInputSource>());
  source.SetSizes(1280, 720, 1280, 720);
  // Press and release both arrive before the first Step. Were they merged into one frame, the game
  // would miss the tap, so Began shows in the first frame and Ended in the next.
  source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700));
  source.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 700));
  Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).Phase, engine::TouchPhase::Began);
  EXPECT_TRUE(input.PointerPosition() == Vector2(100, 20));
  Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).Phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(input.PointerUp());
}

}  // namespace
