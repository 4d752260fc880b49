// The autoplayer's solution file: a wait that is no number of seconds in range is refused with
// the line and the step.

#include "level-compiler/solution_file.h"

#include <gtest/gtest.h>

#include <string>

#include "compile_fixture.h"
#include "level-compiler/source_error.h"
#include "support/case_name.h"

namespace padvinder::level_compiler {
namespace {

struct WaitCase {
  const char* Name;
  const char* Seconds;
};

class SolutionWaitTest : public testing::TestWithParam<WaitCase> {};

TEST_P(SolutionWaitTest, RefusesAWaitOutOfRange) {
  const LevelModel model = Compile(Level(std::string("map 0\n|SE\ntap E\nwait ") + GetParam().Seconds + "\n"));
  try {
    (void)SolutionFile::Build(model);
    FAIL() << "built";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("test.level:6: step 2: 'wait "), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Waits, SolutionWaitTest,
                         testing::Values(WaitCase{"NotANumber", "nan"}, WaitCase{"Infinite", "inf"},
                                         WaitCase{"Huge", "1e300"}, WaitCase{"PastTheLongest", "600.5"}),
                         testing_support::CaseName());

}  // namespace
}  // namespace padvinder::level_compiler
