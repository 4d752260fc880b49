#include "backends/sdl/frame_pacer.h"

#include <gtest/gtest.h>

using engine::sdl::FramePacer;

namespace {

TEST(FramePacerTest, KeepsTheRhythmOfTheTargetRate) {
  // At 50 frames per second frames are due every 20 ms; each call comes when a frame's work is
  // done.
  struct Step {
    double Now;
    double Wait;
  };
  const Step steps[] = {
      {0.000, 0.020},                  // the first frame counts from now
      {0.025, 0.015},                  // 5 ms of work: the rest of the period
      {0.041, 0.019},                  // one period after the due time, not after now
      {0.075, 0.005},                  // a slow frame eats into the wait
      {0.101, 0.000},                  // late: no wait, and the rhythm holds
      {0.110, 0.010}, {0.500, 0.000},  // far behind: count afresh from here
      {0.505, 0.015},
  };
  FramePacer pacer;
  for (const Step& s : steps) EXPECT_NEAR(pacer.WaitBeforeNextFrame(s.Now, 50), s.Wait, 1e-9) << "at " << s.Now;
}

TEST(FramePacerTest, NoTargetMeansNoWaitAndAFreshStartLater) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.0, -1), 0.0);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.1, 0), 0.0);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.2, 100), 0.01, 1e-9);
}

}  // namespace
