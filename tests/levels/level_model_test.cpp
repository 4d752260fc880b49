// The legend and lines of a level source, as grid points and objects.

#include <gtest/gtest.h>

#include <string>

#include "compile_fixture.h"
#include "level-compiler/source_error.h"
#include "support/case_name.h"

namespace padvinder::level_compiler {
namespace {

using engine::Vector3;

// A place without a point and a point without joins both give an empty list, so a test that must
// tell the two apart asks PointAt itself. The list keeps the model's order, and callers compare
// that order too.
std::vector<Vector3> NeighboursOf(const LevelModel& model, Vector3 at) {
  const ModelPoint* point = model.PointAt(at);
  return point != nullptr ? point->Neighbours : std::vector<Vector3>{};
}

// Points stand 0.5 apart: column c, row r of a map of height h is the point (c / 2, h, r / 2).
TEST(LevelModelTest, RowsRunFromTheFarSideAndFlatPointsJoinTheirLevelNeighbours) {
  // The last row written is r = 0, so S is the point (0, 0, 0), and E, in column 1 of the row
  // above, is (0.5, 0, 0.5). The bar opens a row and counts as no column.
  const LevelModel model = Compile(Level("map 0\n|.E\n|S.\n"));
  ASSERT_EQ(model.Points.size(), 4u);
  EXPECT_EQ(model.PlayerStart, Vector3(0, 0, 0));
  const ModelPoint* end = model.PointAt({0.5f, 0, 0.5f});
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Type, PointType::trigger);
  EXPECT_EQ(end->IdMask, ID::ID_EndLevel);
  // +x, -x, +z, -z: the search prefers the first.
  EXPECT_EQ(NeighboursOf(model, {0.5f, 0, 0}), (std::vector<Vector3>{{0, 0, 0}, {0.5f, 0, 0.5f}}));
  // Vectors compare equal only in the same order, so this also checks that the +x join (0.5, 0,
  // 0.5) comes before the -z join (0, 0, 0).
  EXPECT_EQ(NeighboursOf(model, {0, 0, 0.5f}), (std::vector<Vector3>{{0.5f, 0, 0.5f}, {0, 0, 0}}));
}

TEST(LevelModelTest, StairsJoinTheStepBelowAndAboveButNotTheirSides) {
  // A stair at height 0.5 climbing right, from floor 0 to floor 1, with floor 0.5 beside it.
  const LevelModel model = Compile(Level("map 0\n|---\n|S--\nmap 0.5\n|-.-\n|->-\nmap 1\n|---\n|--E\n"));
  EXPECT_EQ(NeighboursOf(model, {0.5f, 0.5f, 0}), (std::vector<Vector3>{{1, 1, 0}, {0, 0, 0}}));
  EXPECT_EQ(NeighboursOf(model, {0, 0, 0}), (std::vector<Vector3>{{0.5f, 0.5f, 0}}));
  EXPECT_EQ(NeighboursOf(model, {1, 1, 0}), (std::vector<Vector3>{{0.5f, 0.5f, 0}}));
  EXPECT_TRUE(NeighboursOf(model, {0.5f, 0.5f, 0.5f}).empty());
  ASSERT_NE(model.PointAt({0.5f, 0.5f, 0}), nullptr);
  EXPECT_EQ(model.PointAt({0.5f, 0.5f, 0})->Type, PointType::stairs);
  // Climb holds only the level part of the way up: the join to (1, 1, 0) also rises 0.5, yet y
  // stays 0 here.
  EXPECT_EQ(model.PointAt({0.5f, 0.5f, 0})->Climb, Vector3(0.5f, 0, 0)) << "one lattice step ahead";
}

// One map holds a spot of each kind, so every expected place follows from column and row: a is
// column 0 of row 2, (0, 0, 1), and d is column 3 of row 1, (1.5, 0, 0.5). A spot line changes the
// point under its character, and levers, doors and platforms also become named objects.
TEST(LevelModelTest, SpotsMakePadsAndTheObjectsThatGovernPoints) {
  const LevelModel model =
      Compile(Level("map 0\n|a..bE\n|Sl.d.\n|x-ty-\n"
                    "spot a teleporter b\nspot b teleporter a\nspot l lever ID_1 SingleUse >\nspot d door ID_1\n"
                    "spot t boost >\nspot x stop\nspot y stop\nplatform ID_2 x y\n"));
  const ModelPoint* a = model.PointAt({0, 0, 1});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Type, PointType::teleporter);
  EXPECT_EQ(a->Link, Vector3(1.5f, 0, 1));
  // The boost t is column 2 of row 0 and points right, so its link is column 3, (1.5, 0, 0). That
  // is the stop y, which is disabled at the start: the link does not depend on the point being
  // enabled.
  EXPECT_EQ(model.PointAt({1, 0, 0})->Link, Vector3(1.5f, 0, 0)) << "a boost's link is the next point its way";
  EXPECT_FALSE(model.PointAt({1.5f, 0, 0.5f})->Enabled) << "a closed door";
  EXPECT_FALSE(model.PointAt({1.5f, 0, 0})->Enabled) << "the stop the deck is not at";
  EXPECT_TRUE(model.PointAt({0, 0, 0})->Enabled);
  // The spot line of a stop names no bits; the stop gets them from the platform line that lists
  // it. The deck starts at the first stop listed, x, so x is enabled and y is not.
  EXPECT_EQ(model.PointAt({0, 0, 0})->IdMask, ID::ID_2);

  const LevelObject* lever = model.ObjectNamed("Lever_l");
  ASSERT_NE(lever, nullptr);
  EXPECT_EQ(lever->Setting, "SingleUse");
  EXPECT_EQ(lever->Facing, Vector3(1, 0, 0));
  EXPECT_EQ(model.PointAt({0.5f, 0, 0.5f})->IdMask, ID::ID_1) << "a lever stands on a trigger of its bits";
  const LevelObject* door = model.ObjectNamed("Door_d");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->Cells, std::vector<Vector3>{Vector3(1.5f, 0, 0.5f)});
  // Levers and doors are named after their spot's character, a platform by a number that is not
  // its identifier: this one carries ID_2 and is still Platform_1. Its cells are the stops in the
  // order of the platform line.
  const LevelObject* platform = model.ObjectNamed("Platform_1");
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->Cells, (std::vector<Vector3>{{0, 0, 0}, {1.5f, 0, 0}}));
}

// Steps keep the order of their lines, so idle takes index 1 and the wait is found at index 2. In
// the help line, "on l" gives the position, "quiet" clears SendHelp and "hint ID_2" sets HelpID,
// apart from the ID_1 that the step itself names.
TEST(LevelModelTest, SolutionAndHelpNamePointsAndObjects) {
  const LevelModel model =
      Compile(Level("map 0\n|Sl.E\nspot l lever ID_1\nhelp trek ID_1 on l quiet hint ID_2\n"
                    "tapobject Lever_l\nidle\nwait 1.5\ntap 3,0,0\n"));
  ASSERT_EQ(model.Solution.size(), 4u);
  EXPECT_EQ(model.Solution[0].What, SolutionStep::Kind::TapObject);
  EXPECT_EQ(model.Solution[0].Position, Vector3(0.5f, 0, 0)) << "an object tap sends the avatar to the object";
  EXPECT_EQ(model.Solution[2].Seconds, 1.5);
  EXPECT_EQ(model.Solution[3].Position, Vector3(1.5f, 0, 0)) << "x,y,z count columns, heights and rows";
  ASSERT_EQ(model.Help.size(), 1u);
  EXPECT_FALSE(model.Help[0].SendHelp);
  EXPECT_EQ(model.Help[0].HelpID, ID::ID_2);
  EXPECT_EQ(model.Help[0].Position, Vector3(0.5f, 0, 0));
}

struct FaultCase {
  const char* Name;
  std::string Source;
  int Line;
  const char* Says;
};

class LevelModelFaultTest : public testing::TestWithParam<FaultCase> {};

// FAIL leaves the test when the source compiles. An exception of another type is not caught here,
// so GoogleTest reports it as a failure of the case.
TEST_P(LevelModelFaultTest, NamesTheLineAndTheFault) {
  try {
    (void)Compile(GetParam().Source);
    FAIL() << "compiled";
  } catch (const SourceError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("test.level:" + std::to_string(GetParam().Line) + ":"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().Says), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LevelModelFaultTest,
    testing::Values(
        FaultCase{"RowBeforeMap", "|S.\n", 1, "before any 'map'"},
        FaultCase{"HeightOffTheLattice", "map 0.3\n", 1, "steps of 0.5"},
        FaultCase{"UnknownCharacter", Level("map 0\n|S.q\n"), 4, "'q' is neither in the legend"},
        FaultCase{"MapsOfDifferentRows", Level("map 0\n|S\n|.\nmap 1\n|.\n"), 6, "same number of rows"},
        FaultCase{"StairsToNothing", Level("map 0\n|S>.\n"), 4, "stairs need"},
        FaultCase{"TargetTwice", Level("map 0\n|S..\ntap .\n"), 5, "more than once"},
        FaultCase{"TargetOnNoPoint", Level("map 0\n|S.\ntap 5,0,0\n"), 5, "no grid point"},
        FaultCase{"SpotDefinedTwice", Level("map 0\n|Sa\nspot a floor\nspot a floor\n"), 6, "defined twice"},
        FaultCase{"StopOfNoPlatform", Level("map 0\n|Sa\nspot a stop\n"), 4, "a stop of no platform"},
        FaultCase{"BoostOffTheMap", Level("map 0\n|Sa\nspot a boost >\n"), 5, "the boost arrow points off the map"},
        // Two columns are 1 unit: a jump that short has no height and no time.
        FaultCase{"JumpTooShort", Level("map 0\n|Sj-k\nspot j jump k\nspot k floor\n"), 5,
                  "a jump needs more than 1 unit"},
        FaultCase{"UnknownLine", Level("map 0\n|S.\nfly away\n"), 5, "unknown line"},
        FaultCase{"NoStart", Level("map 0\n|..\n"), 1, "avatar start"},
        FaultCase{"WorldOfAnotherName", "scene 02_Kalambi_01\nworld Orion\nmap 0\n|S\n", 1, "is in world Kalambi"},
        FaultCase{"LastLevelWithoutEnding", "scene 03_Tisti_06\nworld Tisti\nmap 0\n|S\n", 1, "'ending cinematic'"},
        FaultCase{"EndingElsewhere", Level("map 0\n|S\nending cinematic\n"), 5, "only the last level"},
        FaultCase{"EndingOfAnotherKind", Level("map 0\n|S\nending film\n"), 5, "'ending' takes 'cinematic'"}),
    testing_support::CaseName());

// A level whose body (from line 6) writes dialogue panels.
std::string Dialogues(const std::string& body) {
  return "scene 01_Orion_02\nworld Orion\nmap 0\n|S.a\nspot a floor\n" + body;
}

// What would leave a player stuck or a panel broken.
INSTANTIATE_TEST_SUITE_P(
    Dialogues, LevelModelFaultTest,
    testing::Values(
        FaultCase{"InfoWithoutDialogue", Dialogues("info ID_Info00 S\n"), 6, "opens no dialogue"},
        FaultCase{"DialogueWithoutInfo", Dialogues("dialogue Hallo Buck ID_Info00\nsay Hallo!\n"), 6,
                  "no 'info ID_Info00"},
        FaultCase{"PanelWithoutLines", Dialogues("info ID_Info00 S\ndialogue Hallo Buck ID_Info00\n"), 7,
                  "no 'say' line"},
        FaultCase{
            "NameUsedTwice",
            Dialogues("info ID_Info00 S\ndialogue A Buck ID_Info00\nsay Een.\ndialogue A Jim after A\nsay Twee.\n"), 9,
            "a second dialogue named 'A'"},
        FaultCase{"UnknownSpeaker", Dialogues("info ID_Info00 S\ndialogue A Bob ID_Info00\nsay Hoi.\n"), 7,
                  "'Bob' is no speaker"},
        FaultCase{
            "NextOfNoPanel",
            Dialogues("info ID_Info00 S\ndialogue A Buck ID_Info00\nsay Een.\ndialogue B Jim after C\nsay Twee.\n"), 9,
            "no dialogue 'C'"},
        FaultCase{"TwoNextPanels",
                  Dialogues("info ID_Info00 S\ndialogue A Buck ID_Info00\nsay Een.\ndialogue B Jim after A\nsay Twee.\n"
                            "dialogue C Jim after A\nsay Drie.\n"),
                  11, "already followed"},
        FaultCase{"NotAnInfoIdentifier", Dialogues("dialogue A Buck ID_3\nsay Een.\n"), 6, "no info identifier"},
        FaultCase{"SayFirst", Dialogues("say Hallo!\n"), 6, "before any 'dialogue'"},
        FaultCase{"ChainOfBothKinds",
                  Dialogues("info ID_Info00 S\ntuto A Buck ID_Info00\nsay Een.\ndialogue B Jim after A\nsay Twee.\n"),
                  9, "not both"},
        FaultCase{"SentenceWithABreak", Dialogues("info ID_Info00 S\ntuto A Buck ID_Info00\nsay Een.\\Twee.\n"), 8,
                  "holds no '\\'"},
        FaultCase{"TwoHintLines", Dialogues("hint\nhint\n"), 7, "a second 'hint'"}),
    testing_support::CaseName());

}  // namespace
}  // namespace padvinder::level_compiler
