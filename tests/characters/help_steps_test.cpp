// Loading help assets: the format documented in characters/help_steps.h, strictly.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "characters/help_steps.h"
#include "platform/resources.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder::drone_test {
namespace {

using engine::Vector3;
using ID = ActionableIds::ID;

// The first step sets every optional field away from its default and the second leaves them all
// out, so an ignored field and a wrong default both show up.
TEST(HelpStepsLoad, ReadsEveryFieldAndTheDefaults) {
  testing_support::TempDir content;
  content.Write("Help/01_Orion_03.json", R"({"Steps": [
    {"Name": "Gate", "Step": 1, "Position": [3, 0.5, -2], "Id": "ID_3", "Enabled": false,
     "SendHelp": true, "HelpID": "ID_Info01"},
    {"Step": 2, "Position": [6, 1, 2], "Id": "ID_0, ID_EndLevel"}
  ]})");
  engine::Resources resources(content.Path());
  std::string error;
  // Load takes the path without its extension, although the file was written as 01_Orion_03.json,
  // and the asset keeps that short form as its Path.
  const auto asset = HelpSteps::Load(resources, "Help/01_Orion_03", &error);
  ASSERT_NE(asset, nullptr) << error;
  EXPECT_EQ(asset->Path(), "Help/01_Orion_03");
  ASSERT_EQ(asset->Steps.size(), 2u);

  const HelpStep& gate = asset->Steps[0];
  EXPECT_EQ(gate.Name, "Gate");
  EXPECT_EQ(gate.Step, 1);
  EXPECT_EQ(gate.Position, Vector3(3, 0.5f, -2));
  EXPECT_EQ(gate.Id, ID::ID_3);
  EXPECT_FALSE(gate.Enabled);
  EXPECT_TRUE(gate.SendHelp);
  EXPECT_EQ(gate.HelpID, ID::ID_Info01);

  const HelpStep& end = asset->Steps[1];
  EXPECT_EQ(end.Name, "");
  // An Id may list several names separated by commas; their bits are combined, so this step
  // carries both.
  EXPECT_EQ(end.Id, ID::ID_0 | ID::ID_EndLevel);
  EXPECT_TRUE(end.Enabled);
  EXPECT_FALSE(end.SendHelp);
  EXPECT_EQ(end.HelpID, ID{});
  // Complete starts false and cannot come from the asset: the RunTimeFlag case below shows that
  // key being refused.
  EXPECT_FALSE(end.Complete);
}

// The content folder is empty, so Load finds nothing to read, and the error must carry the path
// just as the caller gave it.
TEST(HelpStepsLoad, MissingFileNamesThePath) {
  testing_support::TempDir content;
  engine::Resources resources(content.Path());
  std::string error;
  EXPECT_EQ(HelpSteps::Load(resources, "Help/Nowhere", &error), nullptr);
  EXPECT_NE(error.find("Help/Nowhere"), std::string::npos) << error;
}

struct BadAsset {
  std::string Name;
  // Has to be well-formed JSON, because the test parses it before HelpSteps sees it; what is wrong
  // is its shape as a help asset.
  std::string Json;
  // Both must appear in the error.
  std::string Where;
  std::string What;
};

class HelpStepsRejects : public testing::TestWithParam<BadAsset> {};

// Goes through Parse, so no file is needed and "Help/Bad" serves purely as the label that the
// error must show.
TEST_P(HelpStepsRejects, NamingFileAndStep) {
  const engine::Json json = engine::Json::parse(GetParam().Json);
  std::string error;
  EXPECT_EQ(HelpSteps::Parse(json, "Help/Bad", &error), nullptr);
  EXPECT_NE(error.find("Help/Bad: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().Where), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().What), std::string::npos) << error;
}

// A step that passes, placed first so that the faulty one has index 1: an error naming Steps[1]
// shows that indices count from 0 and point at the right step.
constexpr const char* Good = R"({"Step": 1, "Position": [0, 0, 0], "Id": "ID_1"})";

// For example, TwoSteps("3") gives {"Steps": [<Good>, 3]}, whose second entry is not an object.
std::string TwoSteps(const std::string& second) { return std::string(R"({"Steps": [)") + Good + ", " + second + "]}"; }

// The faulty step objects depart from a valid one in a single respect, so the error has one
// possible cause. Keys are case-sensitive ("Sendhelp" is unknown), and an Id must be text: the
// number 8 is refused, and so is the text "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpStepsRejects,
    testing::Values(
        BadAsset{"NotAnObject", "[]", "Help/Bad", "Steps"}, BadAsset{"NoSteps", "{}", "'Steps'", "list"},
        BadAsset{"UnknownTopKey", R"({"Steps": [], "Step": []})", "unknown key", "Step"},
        BadAsset{"StepNotAnObject", TwoSteps("3"), "Steps[1]", "object"},
        BadAsset{"UnknownKey", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": "ID_1", "Sendhelp": true})"),
                 "Steps[1]", "'Sendhelp': unknown key"},
        BadAsset{"RunTimeFlag", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": "ID_1", "Complete": true})"),
                 "Steps[1]", "'Complete': unknown key"},
        BadAsset{"MissingStep", TwoSteps(R"({"Position": [0, 0, 0], "Id": "ID_1"})"), "Steps[1]", "'Step': missing"},
        BadAsset{"FractionalStep", TwoSteps(R"({"Step": 1.5, "Position": [0, 0, 0], "Id": "ID_1"})"), "Steps[1]",
                 "'Step'"},
        BadAsset{"MissingPosition", TwoSteps(R"({"Step": 2, "Id": "ID_1"})"), "Steps[1]", "'Position': missing"},
        BadAsset{"ShortPosition", TwoSteps(R"({"Step": 2, "Position": [0, 0], "Id": "ID_1"})"), "Steps[1]",
                 "'Position'"},
        BadAsset{"TextInPosition", TwoSteps(R"({"Step": 2, "Position": [0, "a", 0], "Id": "ID_1"})"), "Steps[1]",
                 "'Position'"},
        BadAsset{"MissingId", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0]})"), "Steps[1]", "'Id': missing"},
        BadAsset{"UnknownId", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": "ID_99"})"), "Steps[1]", "ID_99"},
        BadAsset{"NoBit", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": "0"})"), "Steps[1]", "'Id'"},
        BadAsset{"NumericId", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": 8})"), "Steps[1]", "'Id'"},
        BadAsset{"TextFlag", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": "ID_1", "Enabled": "yes"})"),
                 "Steps[1]", "'Enabled'"},
        BadAsset{"UnknownHelpId", TwoSteps(R"({"Step": 2, "Position": [0, 0, 0], "Id": "ID_1", "HelpID": "ID_Info9"})"),
                 "Steps[1]", "ID_Info9"}),
    testing_support::CaseName());

// Every help asset the game ships loads.
TEST(HelpStepsContent, EveryShippedAssetLoads) {
  const std::filesystem::path root = testing_support::ProjectContent();
  const std::filesystem::path help = root / "Help";
  // Without a help folder the test is skipped, not failed.
  if (!std::filesystem::exists(help)) GTEST_SKIP() << "no help assets yet";
  engine::Resources resources(root);
  for (const auto& entry : std::filesystem::directory_iterator(help)) {
    if (entry.path().extension() != ".json") continue;
    // Load adds the extension itself, so Help/01_Orion_03.json has to be passed as
    // "Help/01_Orion_03".
    const std::string path = "Help/" + entry.path().stem().string();
    std::string error;
    // EXPECT lets the loop go on after a failure, so one run reports each asset that does not
    // load.
    EXPECT_NE(HelpSteps::Load(resources, path, &error), nullptr) << error;
  }
}

}  // namespace
}  // namespace padvinder::drone_test
