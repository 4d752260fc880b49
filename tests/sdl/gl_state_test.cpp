// The GL state the renderer remembers is the context's own after whole frames of a scene with a
// sun, shadows, fog, sparkles and UI text: nothing changes the pipeline behind GlState's back,
// and no change it skipped as already made was needed. Desktop OpenGL and OpenGL ES, in a window
// of SDL's offscreen driver.

#include <gtest/gtest.h>

#include "backends/sdl/gl_state.h"
#include "window_run.h"

namespace {

using namespace window_test;

class GlStateTest : public testing::TestWithParam<bool> {};

TEST_P(GlStateTest, WhatItRemembersIsWhatTheContextHoldsAfterEachFrame) {
  testing_support::TempDir scratch;
  OffscreenRun run(testing_support::ProjectContent(), "Demo", GetParam());
  ASSERT_EQ(run.Error(), "");
  for (int frame = 0; frame < 3; ++frame) {
    const auto picture = run.Frame(scratch.Path() / "frame.png");
    ASSERT_TRUE(picture->Loaded());
    EXPECT_EQ(engine::sdl::GlState::Current().Differences(), "") << "after frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopAndEs, GlStateTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Es" : "Desktop"; });

}  // namespace
