// Playing a level's solution on its grid: where the avatar ends up, and what the validator
// finds wrong with a level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_fixture.h"
#include "level-compiler/level_validator.h"
#include "level-compiler/level_xml.h"
#include "support/case_name.h"

namespace padvinder::level_compiler {
namespace {

std::vector<std::string> Findings(const std::string& source) {
  const LevelModel model = Compile(Level(source));
  return LevelValidator::Findings(model, LevelXml::Write(model));
}

struct PlayCase {
  const char* Name;
  std::string Source;
  // Empty: the level is sound; else a text the first finding holds.
  const char* Finding;
};

class LevelValidatorTest : public testing::TestWithParam<PlayCase> {};

TEST_P(LevelValidatorTest, FindsWhatIsWrong) {
  const std::vector<std::string> findings = Findings(GetParam().Source);
  if (std::string(GetParam().Finding).empty()) {
    for (const std::string& finding : findings) ADD_FAILURE() << finding;
    return;
  }
  ASSERT_FALSE(findings.empty());
  EXPECT_NE(findings.front().find(GetParam().Finding), std::string::npos) << findings.front();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelValidatorTest,
    testing::Values(
        PlayCase{"WalkToTheEnd", "map 0\n|S.P.E\ntap E\n", ""},
        // A dialogue that ends the level when it closes ends it on its trigger pad.
        PlayCase{"DialogueEndsTheLevel",
                 "map 0\n|S.e\nspot e trigger ID_Info01\ninfo ID_Info01 e\n"
                 "dialogue Eind Buck ID_Info01 endlevel\nsay Klaar!\ntap e\n",
                 ""},
        PlayCase{"DialogueOnTheWayEndsNothing",
                 "map 0\n|S.e.E\nspot e trigger ID_Info01\ninfo ID_Info01 e\ndialogue Hoi Buck ID_Info01\nsay Hoi!\n"
                 "tap e\n",
                 "does not reach the end"},
        PlayCase{"PickupOffThePath", "map 0\n|--P--\n|S...E\ntap E\n", "Pickup_1 at 1,0,0.5 is never reached"},
        PlayCase{"EndNeverReached", "map 0\n|S..-E\ntap E\n", "cannot be reached"},
        // A pad on the way ends the walk: the teleporter sends the avatar to the end.
        PlayCase{"TeleporterOnTheWay", "map 0\n|S.a.E\n|b----\nspot a teleporter b\nspot b teleporter a\ntap E\n",
                 "does not reach the end"},
        PlayCase{"TeleportThenWalk", "map 0\n|Sa--bE\nspot a teleporter b\nspot b teleporter a\ntap a\nidle\ntap E\n",
                 ""},
        // Two boosts in a row slide on; the second turns the slide towards the end.
        PlayCase{"ChainedBoosts", "map 0\n|----E\n|----.\n|Sa..b\nspot a boost >\nspot b boost ^\ntap a\n", ""},
        PlayCase{"JumpOverTheGap", "map 0\n|Sj--kE\nspot j jump k\nspot k floor\ntap j\nidle\ntap E\n", ""},
        // The lever opens the door to the end; the help step waits for it.
        PlayCase{
            "LeverOpensTheDoor",
            "map 0\n|Sl.dE\nspot l lever ID_1\nspot d door ID_1\nhelp hendel ID_1 on l\nhelp uit ID_EndLevel on E\n"
            "tap l\nidle\ntap E\n",
            ""},
        PlayCase{"DoorStillClosed", "map 0\n|Sl.dE\nspot l lever ID_1\nspot d door ID_1\ntap E\n", "cannot be reached"},
        // Stepping on the stop rides the deck across; the trigger elsewhere calls it back.
        PlayCase{"PlatformRide", "map 0\n|Sa--bE\nspot a stop\nspot b stop\nplatform ID_0 a b\ntap a\nidle\ntap E\n",
                 ""},
        PlayCase{
            "HelpOutOfOrder",
            "map 0\n|Sl.dE\nspot l lever ID_1\nspot d door ID_1\nhelp uit ID_EndLevel on E\nhelp hendel ID_1 on l\n"
            "tap l\nidle\ntap E\n",
            "help step 2 (hendel) is not complete"},
        PlayCase{"WalksIntoAGuardsView", "map 0\n|S...E\n|..---\nenemy Wachter 1,0,1 guard >\ntap 0,0,1\nidle\ntap E\n",
                 "line 9: the solution passes 0.5,0,0.5, where Wachter sees the avatar"},
        PlayCase{"KeepsBehindAGuard", "map 0\n|.----\n|S...E\nenemy Wachter 0,0,1 guard ^\ntap E\n", ""},
        // A patrol turning at the end of its round looks every way.
        PlayCase{"PassesTheEndOfAPatrol",
                 "map 0\n|S...E\n|.m.n-\nspot m floor\nspot n floor\nenemy Ronde m patrol n\ntap E\n",
                 "where Ronde sees the avatar"},
        PlayCase{"TapsWithoutWaiting", "map 0\n|SP..E\ntap P\ntap E\n", "line 6: a tap right after a tap"},
        // A sleeper notices what comes closer than 1 unit: two rows away the avatar passes it.
        PlayCase{"PassesASleeper", "map 0\n|S...E\n|.....\n|.z---\nspot z floor\nenemy Slaper z sleep v\ntap E\n", ""},
        PlayCase{"WakesASleeperBeside", "map 0\n|S...E\n|.z---\nspot z floor\nenemy Slaper z sleep v\ntap E\n",
                 "where Slaper sees the avatar"},
        // A guard sees 3 units ahead: six lattice steps, not seven.
        PlayCase{"AtTheEndOfAGuardsSight", "map 0\n|g-----E\n|S......\nspot g floor\nenemy Wachter g guard >\ntap E\n",
                 "where Wachter sees the avatar"},
        PlayCase{"BeyondAGuardsSight", "map 0\n|g------E\n|S.......\nspot g floor\nenemy Wachter g guard >\ntap E\n",
                 ""}),
    testing_support::CaseName());

}  // namespace
}  // namespace padvinder::level_compiler
