// The validator plays a level in a world of its own: a game level running meanwhile keeps its
// controller, level manager and navigator, hears nothing of the validation and does not change
// its verdict.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_fixture.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "level-compiler/level_validator.h"
#include "level-compiler/level_xml.h"
#include "support/recording_fakes.h"
#include "support/world_fixture.h"

namespace padvinder::level_compiler {
namespace {

class ValidatorInstancesTest : public testing_support::WorldFixture {};

TEST_F(ValidatorInstancesTest, AValidationLeavesTheRunningLevelAsItWas) {
  engine::GameObject& level = World().CreateObject("Level");
  const auto& manager = level.AddComponent<LevelManager>();
  const auto& nav = level.AddComponent<NavManager>();
  const auto& control = level.AddComponent<testing_support::RecordingLevelControl>();
  ASSERT_EQ(LevelControl::INSTANCE.Get(), &control);
  // Sound levels whose verdicts ask the running level's controller and manager: a lever and its
  // help step, a platform ride, a dialogue that ends the level.
  for (const char* source :
       {"map 0\n|Sl.dE\nspot l lever ID_1\nspot d door ID_1\nhelp hendel ID_1 on l\nhelp uit ID_EndLevel on E\n"
        "tap l\nidle\ntap E\n",
        "map 0\n|Sa--bE\nspot a stop\nspot b stop\nplatform ID_0 a b\ntap a\nidle\ntap E\n",
        "map 0\n|S.e\nspot e trigger ID_Info01\ninfo ID_Info01 e\ndialogue Eind Buck ID_Info01 endlevel\nsay Klaar!\n"
        "tap e\n"}) {
    const LevelModel model = Compile(Level(source));
    for (const std::string& finding : LevelValidator::Findings(model, LevelXml::Write(model))) {
      ADD_FAILURE() << finding << "\n" << source;
    }
    EXPECT_EQ(LevelControl::INSTANCE.Get(), &control) << source;
    EXPECT_EQ(LevelManager::INSTANCE.Get(), &manager) << source;
    EXPECT_EQ(NavManager::INSTANCE.Get(), &nav) << source;
  }
  EXPECT_TRUE(control.HelpRefreshes.empty());
  EXPECT_TRUE(control.HelpChecks.empty());
  EXPECT_EQ(control.EndLevels, 0);
  EXPECT_TRUE(manager.ActionableBehaviorDictionary.empty());
}

}  // namespace
}  // namespace padvinder::level_compiler
