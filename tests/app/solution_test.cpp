// A solution the autoplayer cannot play is refused before play, with the file, the step and the
// fault; none aborts the program.

#include "app/solution.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

// Feeds broken and good step lists to the solution reader and checks what comes back. Each broken
// text is written to a scratch folder as a file and read through Solution::Read, which must give
// no solution and fill in an error that places the fault. The plain tests after it cover a path
// without a file, a JSON value handed straight to Solution::FromJson, and the solutions in the
// project's own content.
struct BadCase {
  const char* Name;
  const char* Text;
  const char* Fault;  // part of the message after the file's name
};

class SolutionTest : public testing::TestWithParam<BadCase> {
 protected:
  testing_support::TempDir Dir;
};

TEST_P(SolutionTest, RefusesWithTheFileTheStepAndTheFault) {
  Dir.Write("Solutions/01_Orion_01.json", GetParam().Text);
  const auto file = Dir.Path() / "Solutions" / "01_Orion_01.json";
  std::string error;
  EXPECT_FALSE(Solution::Read(file, error));
  // Searching backwards from position 0 can match only at the very start, so the message has to
  // open with the full path and a colon; a path further on in the text would not do.
  EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().Fault), std::string::npos) << error;
}

// Steps are counted from 1: the first case puts a valid idle step ahead of the bad tap, so its
// fault is at step 2. In "Truncated" the round bracket after the last 1 closes the raw string, so
// the text itself breaks off inside the tap's array. Texts that are not JSON are placed by line
// instead of by step.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionTest,
    testing::Values(BadCase{"TapOfAString", R"({"steps": [{"idle": true}, {"tap": "x"}]})", "step 2: \"tap\""},
                    BadCase{"TapOfTwoNumbers", R"({"steps": [{"tap": [1, 2]}]})", "step 1: \"tap\""},
                    BadCase{"WaitOfAString", R"({"steps": [{"wait": "long"}]})", "step 1: \"wait\""},
                    BadCase{"NegativeWait", R"({"steps": [{"wait": -2}]})", "step 1: \"wait\""},
                    BadCase{"EndlessWait", R"({"steps": [{"wait": 1e300}]})", "step 1: \"wait\""},
                    BadCase{"TapObjectWithoutPoint", R"({"steps": [{"tapObject": "Lever"}]})", "step 1:"},
                    BadCase{"TapObjectOfANumber", R"({"steps": [{"tapObject": 3, "at": [1, 1, 1]}]})",
                            "step 1: \"tapObject\""},
                    BadCase{"UnknownStep", R"({"steps": [{"jump": true}]})", "step 1:"},
                    BadCase{"StepOfANumber", R"({"steps": [7]})", "step 1:"},
                    BadCase{"FramesOfAString", R"({"frames": "many", "steps": []})", "\"frames\""},
                    BadCase{"NoSteps", R"({"frames": 10})", "\"steps\""},
                    BadCase{"Truncated", R"({"frames": 10, "steps": [{"tap": [1, 1)", "line 1"},
                    BadCase{"Junk", "\x01\x02junk", "line 1"}, BadCase{"NotAnObject", "[1, 2]", "not a JSON object"}),
    testing_support::CaseName());

TEST(SolutionFileTest, AMissingFileIsNamed) {
  testing_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(Solution::Read(dir.Path() / "none.json", error));
  EXPECT_NE(error.find((dir.Path() / "none.json").string()), std::string::npos) << error;
}

TEST(SolutionFileTest, ReadsEveryKindOfStep) {
  std::string error;
  const auto solution = Solution::FromJson(
      engine::Json::parse(R"({"frames": 99, "steps": [{"tap": [4, 1, 4]}, {"tapObject": "Lever", "at": [2, 1, 3]},
                                                       {"wait": 1.5}, {"idle": true}]})"),
      error);
  ASSERT_TRUE(solution) << error;
  using Kind = Solution::Step::Kind;
  EXPECT_EQ(solution->Frames, 99);
  // The count is asserted, not just expected, because the lines below index up to Steps[3].
  ASSERT_EQ(solution->Steps.size(), 4u);
  EXPECT_EQ(solution->Steps[0].Type, Kind::Tap);
  EXPECT_EQ(solution->Steps[0].At, engine::Vector3(4, 1, 4));
  EXPECT_EQ(solution->Steps[1].Type, Kind::TapObject);
  EXPECT_EQ(solution->Steps[1].Object, "Lever");
  EXPECT_EQ(solution->Steps[2].Type, Kind::Wait);
  EXPECT_DOUBLE_EQ(solution->Steps[2].Seconds, 1.5);
  EXPECT_EQ(solution->Steps[3].Type, Kind::Idle);
}

TEST(SolutionFileTest, EveryShippedSolutionReads) {
  for (const auto& file : std::filesystem::directory_iterator(testing_support::ProjectContent() / "Solutions")) {
    std::string error;
    // An expectation lets the loop go on after a failure, so one run reports each unreadable file
    // with its own error.
    EXPECT_TRUE(Solution::Read(file.path(), error)) << error;
  }
}

}  // namespace
}  // namespace padvinder
