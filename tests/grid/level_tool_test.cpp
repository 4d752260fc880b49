/*
 * Drives the level tool in-process, the way a command line would. A test writes point XML to a
 * temporary file, hands an argument list to LevelTool::Run and compares the returned code with the
 * text left in the two string streams. The dump, check and path commands mostly share one sample
 * level, so the expected texts refer to its points by their order in that string.
 */
#include "padvinder-level/level_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/world_fixture.h"

namespace padvinder::level_tool {
namespace {

class LevelToolTest : public ::testing::Test {
 protected:
  // A later call overwrites the same level.xml, so only the last level written can be read back;
  // the path returned stays the same.
  std::string Write(const std::string& points) {
    Dir.Write("level.xml", "<Level><Points>" + points + "</Points></Level>");
    return (Dir.Path() / "level.xml").string();
  }
  // Both streams are emptied first, so that after several runs in one test the expectations see
  // the last run alone.
  int Run(const std::vector<std::string>& args) {
    Out.str("");
    Err.str("");
    return LevelTool::Run(args, Out, Err);
  }

  testing_support::TempDir Dir;
  std::ostringstream Out;
  std::ostringstream Err;
};

// A disabled start, a trigger with two bits, a teleporter and a plain point.
const std::string Sample =
    R"(<P c="GridWalkable"><I t="walkable" e="False" m="0"/><Q x="0" y="0" z="0"/><N><V x="0.1" y="0" z="0"/></N></P>)"
    R"(<P c="GridTrigger"><I t="trigger" e="True" m="ID_0,ID_Info05"/><Q x="0.1" y="0" z="0"/>)"
    R"(<N><V x="0" y="0" z="0"/><V x="1" y="0" z="0"/></N></P>)"
    R"(<P c="GridMovement"><I t="teleporter" e="True" m="0"/><Q x="1" y="0" z="0"/><L x="0" y="0" z="0"/><N/></P>)"
    R"(<P><I t="stairs"/><Q x="-0" y="1e-7" z="2.5"/><N e="no"/></P>)";

// Bits 0 and 31 make the mask: as a signed 32-bit number that is -2147483648 + 1 = -2147483647,
// while a mask of 0 is left out. The last point shows the defaults: without a class it prints as
// GridPoint, without an enabled flag as true. Its neighbours print as null, where the teleporter's
// empty list prints as [].
TEST_F(LevelToolTest, DumpPrintsEveryPointWithShortestNumbers) {
  ASSERT_EQ(Run({"dump", Write(Sample)}), LevelTool::Clean) << Err.str();
  EXPECT_EQ(Out.str(),
            "[\n"
            R"( {"class": "GridWalkable", "type": "walkable", "position": [0, 0, 0], "enabled": false, )"
            R"("neighbours": [[0.1, 0, 0]]},)"
            "\n"
            R"( {"class": "GridTrigger", "type": "trigger", "position": [0.1, 0, 0], "enabled": true, )"
            R"("idMask": -2147483647, "neighbours": [[0, 0, 0], [1, 0, 0]]},)"
            "\n"
            R"( {"class": "GridMovement", "type": "teleporter", "position": [1, 0, 0], "enabled": true, )"
            R"("link": [0, 0, 0], "neighbours": []},)"
            "\n"
            R"( {"class": "GridPoint", "type": "stairs", "position": [-0, 1e-07, 2.5], "enabled": true, )"
            R"("neighbours": null})"
            "\n]\n");
}

// Points 0 to 3 are the sample, so the appended ones count from 4. Lines follow the point order,
// and one point may give several, as point 4 does with its class, its position and its neighbour.
// The short jump goes from (5, 0, 0) to (5.5, 0, 0.5), which is the square root of 0.25 + 0.25, or
// 0.70710677.
TEST_F(LevelToolTest, CheckListsEveryFault) {
  const std::string level =
      Sample +
      R"(<P c="GridWalkable"><I t="jump" e="True" m="0"/><Q x="0" y="0" z="0"/><N><V x="9" y="0" z="0"/></N></P>)"
      R"(<P c="GridMovement"><I t="jump" e="True" m="0"/><Q x="5" y="0" z="0"/><L x="5.5" y="0" z="0.5"/></P>)"
      R"(<P c="GridMovement"><I t="7" e="True" m="0"/><Q x="6" y="0" z="0"/><L x="0" y="0" z="0"/></P>)";
  ASSERT_EQ(Run({"check", Write(level)}), LevelTool::Faults) << Err.str();
  EXPECT_EQ(Out.str(),
            "point 3 at (-0, 1e-07, 2.5): type stairs needs class GridWalkable, not GridPoint\n"
            "point 4 at (0, 0, 0): type jump needs class GridMovement, not GridWalkable\n"
            "point 4 at (0, 0, 0): same position as point 0, which the game keeps instead\n"
            "point 4 at (0, 0, 0): neighbour (9, 0, 0) is no point\n"
            "point 5 at (5, 0, 0): jump target (5.5, 0, 0.5) is no point\n"
            "point 5 at (5, 0, 0): jump of length 0.70710677; a jump must be longer than 1\n"
            "point 6 at (6, 0, 0): type 7 is not a point type\n");
}

// The jump is 2 long, above the minimum of 1, and both the neighbour and the jump target name
// points that exist.
TEST_F(LevelToolTest, CheckOfACleanLevelPrintsNothing) {
  const std::string level =
      R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x="0" y="0" z="0"/><N><V x="2" y="0" z="0"/></N></P>)"
      R"(<P c="GridMovement"><I t="jump" e="True" m="0"/><Q x="2" y="0" z="0"/><L x="0" y="0" z="0"/></P>)";
  EXPECT_EQ(Run({"check", Write(level)}), LevelTool::Clean);
  EXPECT_EQ(Out.str(), "");
}

TEST_F(LevelToolTest, PathPrintsTheWalkAndTheSearchLog) {
  const std::string file = Write(Sample);
  // The start is disabled and still accepted, and it is left out of the printed walk. The target
  // 1.2,0,0.2 ends at the point (1, 0, 0).
  ASSERT_EQ(Run({"path", file, "0,0,0", "1.2,0,0.2"}), LevelTool::Clean) << Err.str();
  EXPECT_EQ(Out.str(), "{\"path\": [[0.1, 0, 0], [1, 0, 0]], \"log\": []}\n");
  // A search without a result is no failure of the tool: the code stays Clean and the reason goes
  // into the log array.
  ASSERT_EQ(Run({"path", file, "7,0,7", "0,0,0"}), LevelTool::Clean);
  EXPECT_EQ(Out.str(),
            R"x({"path": [], "log": ["[Movement] Start doesn't exist", "[Movement] Start : (7.0, 0.0, 7.0)"]})x"
            "\n");
}

// Four kinds of bad input share one code: a point without its info node, a missing file, a
// position of two numbers and an unknown command.
TEST_F(LevelToolTest, UnreadableInputExitsTwo) {
  EXPECT_EQ(Run({"dump", Write("<P/>")}), LevelTool::Unreadable);
  EXPECT_NE(Err.str().find("point element 0: no child node 0 (info)"), std::string::npos) << Err.str();
  EXPECT_EQ(Out.str(), "");
  EXPECT_EQ(Run({"check", (Dir.Path() / "missing.xml").string()}), LevelTool::Unreadable);
  EXPECT_EQ(Run({"path", Write(Sample), "0,0", "1,0,0"}), LevelTool::Unreadable);
  EXPECT_EQ(Run({"frobnicate"}), LevelTool::Unreadable);
}

}  // namespace
}  // namespace padvinder::level_tool
