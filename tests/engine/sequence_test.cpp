/*
 * Checks in which world frame coroutine sequences resume, and what stops them. The tests write a
 * sequence as a lambda coroutine, hand it to a Host component through StartSequence, advance the
 * world with Step and compare the frame numbers or lines it recorded. A started sequence runs at
 * once up to its first wait, so it needs no Step to begin. The lambdas capture by reference and
 * stay in named locals, because a suspended coroutine still reads its captures through the lambda
 * object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world_fixture.h"

using engine::Sequence;
using testing::ElementsAre;

namespace {

class Host : public engine::Component {};

class SequenceTest : public testing_support::WorldFixture {
 protected:
  SequenceTest() : host(World().CreateObject("host").AddComponent<Host>()) {}

  std::int64_t Frame() { return World().Time().FrameCount(); }
  Host& host;
  std::vector<std::string> lines;
};

TEST_F(SequenceTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  std::int64_t gameDone = -1;
  std::int64_t realDone = -1;
  auto game = [&]() -> Sequence {
    co_await engine::WaitForSeconds{1.0};
    gameDone = Frame();
  };
  auto real = [&]() -> Sequence {
    co_await engine::WaitForSecondsRealtime{1.0};
    realDone = Frame();
  };
  World().Time().SetTimeScale(0.5f);
  host.StartSequence(game());
  host.StartSequence(real());
  // A second is 60 frames here. At half speed the game clock needs 120 frames for it, so 130 steps
  // leave room for both waits to end.
  Step(130);
  EXPECT_EQ(realDone, 60);
  EXPECT_EQ(gameDone, 120);
}

TEST_F(SequenceTest, AlmostPausedTimeStillRunsRealTimeWaits) {
  bool done = false;
  auto real = [&]() -> Sequence {
    co_await engine::WaitForSecondsRealtime{0.5};
    done = true;
  };
  World().Time().SetTimeScale(0.0001f);
  host.StartSequence(real());
  // Thirty frames are half a real second, while game time gains a mere 0.00005 s, so a wait on the
  // wrong clock would still be pending.
  Step(30);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, ZeroSecondsAndNextFrameResumeInTheNextFrame) {
  std::vector<std::int64_t> frames;
  auto run = [&]() -> Sequence {
    frames.push_back(Frame());
    co_await engine::WaitForSeconds{0};
    frames.push_back(Frame());
    co_await engine::NextFrame{};
    frames.push_back(Frame());
  };
  // The step moves the start to frame 1. The sequence notes 1 at once, and each of its two waits
  // then costs exactly one frame, a wait of zero seconds included.
  Step();
  host.StartSequence(run());
  Step(3);
  EXPECT_THAT(frames, ElementsAre(1, 2, 3));
}

TEST_F(SequenceTest, ClocksStayFixedWithinAFrame) {
  // The two start values differ, so the final equality also fails when the sequence never gets to
  // its readings.
  double atUpdate = -1;
  double atEndOfFrame = -2;
  auto run = [&]() -> Sequence {
    co_await engine::NextFrame{};
    atUpdate = World().Time().RealTimeAsDouble();
    co_await engine::EndOfFrame{};
    atEndOfFrame = World().Time().RealTimeAsDouble();
  };
  host.StartSequence(run());
  Step();
  EXPECT_EQ(atUpdate, atEndOfFrame);
}

TEST_F(SequenceTest, ConditionIsTestedFromTheNextFrame) {
  bool ready = true;
  std::int64_t resumed = -1;
  auto run = [&]() -> Sequence {
    co_await engine::WaitUntil{[&] { return ready; }};
    resumed = Frame();
  };
  Step();
  host.StartSequence(run());
  EXPECT_EQ(resumed, -1) << "a condition already true still waits for the next frame";
  Step();
  EXPECT_EQ(resumed, 2);
}

TEST_F(SequenceTest, NestedSequenceResumesItsCallerInTheFrameItEnds) {
  auto inner = [&]() -> Sequence {
    lines.push_back("inner start " + std::to_string(Frame()));
    // A tenth of a second is 6 frames, and the caller goes on in that same frame 6, not in 7.
    co_await engine::WaitForSeconds{0.1};
    lines.push_back("inner end " + std::to_string(Frame()));
  };
  auto outer = [&]() -> Sequence {
    lines.push_back("outer start");
    co_await inner();
    lines.push_back("outer after " + std::to_string(Frame()));
  };
  host.StartSequence(outer());
  Step(10);
  EXPECT_THAT(lines, ElementsAre("outer start", "inner start 0", "inner end 6", "outer after 6"));
}

TEST_F(SequenceTest, StoppingByHandleStopsTheNestedSequenceToo) {
  auto inner = [&]() -> Sequence {
    co_await engine::WaitForSeconds{0.5};
    lines.push_back("inner");
  };
  auto outer = [&]() -> Sequence {
    co_await inner();
    lines.push_back("outer");
  };
  engine::SequenceHandle handle = host.StartSequence(outer());
  EXPECT_TRUE(handle.IsRunning());
  // One frame into a wait of 30, so the stop meets a suspended inner sequence. The 60 frames
  // afterwards would be enough for it to finish.
  Step();
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  Step(60);
  EXPECT_TRUE(lines.empty());
}

TEST_F(SequenceTest, OwnerDeactivationOrDestructionStopsItsSequences) {
  // The name is taken by value, so the coroutine frame keeps its own copy after the caller's
  // temporary string is gone.
  auto tick = [&](std::string name) -> Sequence {
    while (true) {
      co_await engine::NextFrame{};
      lines.push_back(name);
    }
  };
  Host& other = World().CreateObject("other").AddComponent<Host>();
  auto deactivated = host.StartSequence(tick("a"));
  auto destroyed = other.StartSequence(tick("b"));
  Step();
  host.GetGameObject().SetActive(false);
  World().Destroy(&other.GetGameObject());
  Step(3);
  // The first step gives "a" and "b". Deactivation stops "a" at once, while the destroyed object
  // still gets one tick in the next frame, hence the second "b".
  EXPECT_THAT(lines, ElementsAre("a", "b", "b"));
  EXPECT_FALSE(deactivated.IsRunning());
  EXPECT_FALSE(destroyed.IsRunning());
  host.GetGameObject().SetActive(true);
  Step();
  EXPECT_EQ(lines.size(), 3u) << "reactivation does not bring a stopped sequence back";
}

TEST_F(SequenceTest, DisablingOnlyTheComponentKeepsItsSequencesRunning) {
  int ticks = 0;
  auto tick = [&]() -> Sequence {
    while (true) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  };
  host.StartSequence(tick());
  host.SetEnabled(false);
  Step(3);
  EXPECT_EQ(ticks, 3);
}

TEST_F(SequenceTest, SequenceMayStopItselfAndStartOthers) {
  engine::SequenceHandle self;
  auto second = [&]() -> Sequence {
    lines.push_back("second");
    co_return;
  };
  auto first = [&]() -> Sequence {
    // This wait lets StartSequence return and fill `self` first. Without it, Stop would be called
    // on the still empty handle.
    co_await engine::NextFrame{};
    host.StartSequence(second());
    self.Stop();
    lines.push_back("first goes on to its next wait");
    co_await engine::NextFrame{};
    lines.push_back("never");
  };
  self = host.StartSequence(first());
  Step(3);
  EXPECT_THAT(lines, ElementsAre("second", "first goes on to its next wait"));
}

TEST_F(SequenceTest, InactiveOwnerStartsNothing) {
  host.GetGameObject().SetActive(false);
  auto run = [&]() -> Sequence {
    lines.push_back("ran");
    co_return;
  };
  const auto handle = host.StartSequence(run());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(Log.Contains("Sequence not started: 'host' is inactive"));
}

}  // namespace
