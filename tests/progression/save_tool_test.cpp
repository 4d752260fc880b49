// padvinder-save, the support tool: dump, write and new, and its exit codes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "progression/data_manager.h"
#include "progression/player_data_json.h"
#include "progression/save_file_format.h"
#include "save_test_support.h"
#include "support/tool_run.h"
#include "support/world_fixture.h"

namespace {

using testing_support::Quoted;
using testing_support::ToolRun;

// The arguments go into one command string, so a caller has to pass each path through Quoted to
// keep it a single argument. Exit and Out of the result are what the tests look at.
ToolRun Tool(const std::string& arguments) {
  return testing_support::RunTool(std::string(PADVINDER_SAVE_TOOL) + " " + arguments);
}

// GoogleTest builds a new fixture object for each test, so each test starts with a TempDir of its
// own and can reuse names such as out.gd.
class SaveToolTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
};

TEST_F(SaveToolTest, DumpsASaveAsJson) {
  const ToolRun r = Tool("dump " + Quoted(save_test::Fixtures() / "dotnet" / "full.gd"));
  ASSERT_EQ(r.Exit, 0) << r.Out;
  const auto parsed = padvinder::PlayerDataJson::Read(r.Out);
  ASSERT_TRUE(parsed.Data) << parsed.Error;
  // SameRecord runs with its default anyNaN = false, so the floats have to come through the JSON
  // bit for bit.
  EXPECT_TRUE(save_test::SameRecord(*parsed.Data, *padvinder::SaveFileFormat::Decode(save_test::DotNet("full")).Data));
  // Reading the JSON back does not tell how the rank was spelled, so the text itself is checked
  // for the name.
  EXPECT_NE(r.Out.find("\"Rank\": \"OrionCommander\""), std::string::npos);
}

TEST_F(SaveToolTest, WritesANewSave) {
  const auto out = dir.Path() / "new.gd";
  const ToolRun r = Tool("new " + Quoted(out));
  ASSERT_EQ(r.Exit, 0) << r.Out;
  // Compared byte for byte, so encoding the same new record twice, in two processes, has to give
  // the same file.
  EXPECT_EQ(save_test::ReadBytes(out), padvinder::SaveFileFormat::Encode(padvinder::DataManager::NewSave()));
  EXPECT_EQ(Tool("dump " + Quoted(out)).Out, padvinder::PlayerDataJson::Write(padvinder::DataManager::NewSave()));
}

TEST_F(SaveToolTest, WritesASaveFromJson) {
  dir.Write("in.json", save_test::DotNetJson("shared"));
  const ToolRun r = Tool("write " + Quoted(dir.Path() / "in.json") + " " + Quoted(dir.Path() / "out.gd"));
  ASSERT_EQ(r.Exit, 0) << r.Out;
  const auto decoded = padvinder::SaveFileFormat::Decode(save_test::ReadBytes(dir.Path() / "out.gd"));
  ASSERT_TRUE(decoded.Data) << decoded.Error;
  EXPECT_EQ(decoded.Data->Name, "Pieter");
}

TEST_F(SaveToolTest, ExitsWith2AndTheReason) {
  dir.Write("bad.gd", "garbage");
  ToolRun r = Tool("dump " + Quoted(dir.Path() / "bad.gd"));
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Out.find("is no save file: not a .NET binary stream"), std::string::npos) << r.Out;

  r = Tool("dump " + Quoted(dir.Path() / "missing.gd"));
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Out.find("cannot read"), std::string::npos) << r.Out;

  std::string json = save_test::DotNetJson("new_save");
  // The 7 covers Kadet's five letters and both quotes. The fixture has to contain "Kadet":
  // otherwise find gives npos and replace throws.
  json.replace(json.find("\"Kadet\""), 7, "\"Generaal\"");
  dir.Write("bad.json", json);
  r = Tool("write " + Quoted(dir.Path() / "bad.json") + " " + Quoted(dir.Path() / "out.gd"));
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Out.find("Rank: unknown value \"Generaal\""), std::string::npos) << r.Out;
  // A refused record must not leave an output file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.gd"));

  dir.Write("broken.json", "{\"Name\": ");
  r = Tool("write " + Quoted(dir.Path() / "broken.json") + " " + Quoted(dir.Path() / "out.gd"));
  EXPECT_EQ(r.Exit, 2);
  // The broken text is 9 characters long: the brace, "Name" with its quotes (columns 2 to 7), the
  // colon and a space. Column 9 is therefore where the input runs out.
  EXPECT_NE(r.Out.find("broken.json: line 1, column 9: syntax error"), std::string::npos) << r.Out;
}

// Code 2 is what the tests above expect for a file that cannot be used; a wrong command line has
// to fail with some other code, so that scripts can tell the two apart.
TEST_F(SaveToolTest, ACommandLineWithoutACommandIsAnError) {
  const ToolRun r = Tool("");
  EXPECT_NE(r.Exit, 0);
  EXPECT_NE(r.Exit, 2);
}

}  // namespace
