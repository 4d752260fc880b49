// The command line refuses numbers that would make a run endless or meaningless, and options that
// cannot work together; what it accepts reaches the options.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"

namespace padvinder {
namespace {

// Feeds argument lists to ParseCommandLine and checks its result and the options it fills. Parse
// puts the program's name in front, as argv[0] is not an option, so the cases list only what
// follows it. An empty result means the run may go on; a value means stop, and is not zero for a
// refusal.
std::optional<int> Parse(std::vector<const char*> args, AppOptions& options) {
  args.insert(args.begin(), "padvinder");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), options);
}

struct RefusedCase {
  const char* Name;
  std::vector<const char*> Args;
};

class RefusedOptionTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionTest, StopsWithAFailure) {
  AppOptions options;
  const auto stop = Parse(GetParam().Args, options);
  // Has to be an ASSERT, since the next line reads the value.
  ASSERT_TRUE(stop);
  EXPECT_NE(*stop, 0);
}

// A NaN compares false with every number, so a plain range check can let it through. 1e999 is
// beyond the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedOptionTest,
                         testing::Values(RefusedCase{"SecondsNaN", {"--headless", "--seconds", "nan"}},
                                         RefusedCase{"SecondsInfinite", {"--headless", "--seconds", "inf"}},
                                         RefusedCase{"SecondsBeyondDoubles", {"--headless", "--seconds", "1e999"}},
                                         RefusedCase{"SecondsNegative", {"--headless", "--seconds", "-1"}},
                                         RefusedCase{"FramesNaN", {"--headless", "--frames", "nan"}},
                                         RefusedCase{"WidthNaN", {"--width", "nan"}},
                                         RefusedCase{"ScreenshotHeadless", {"--headless", "--screenshot", "x.png"}},
                                         RefusedCase{"AutoplayWithoutLevel", {"--autoplay"}}),
                         testing_support::CaseName());

TEST(CommandLineTest, AutoplayIsAcceptedInTheWindow) {
  AppOptions options;
  EXPECT_FALSE(Parse({"--autoplay", "--level", "01_Orion_01", "--seconds", "2.5"}, options));
  EXPECT_TRUE(options.Autoplay);
  EXPECT_FALSE(options.Headless);
  EXPECT_EQ(options.Level, "01_Orion_01");
  // 2.5 is exact in binary, so a plain comparison works.
  EXPECT_EQ(options.Seconds, 2.5);
}

}  // namespace
}  // namespace padvinder
