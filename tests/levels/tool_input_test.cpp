// The command-line tools read only regular files, each kind up to its limit: a device, a fifo or
// a folder as input, or a file one byte past the limit, ends at once with exit 2 and names the
// file (each run is cut off after a while, so that a tool that blocks or reads for ever fails).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "level-compiler/level_source.h"
#include "platform/files.h"
#include "progression/save_file_format.h"
#include "support/case_name.h"
#include "support/tool_run.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Quoted;
using testing_support::RunTool;
using testing_support::ToolRun;

struct ToolCase {
  const char* Name;
  // The command line before the input file.
  std::string Command;
  std::uintmax_t Limit;
  // The tool writes what it reads to a file: out.gd in the test's folder.
  bool Writes = false;
};

class ToolInputTest : public testing::TestWithParam<ToolCase> {
 protected:
  ToolRun Read(const fs::path& input) const {
    const std::string out = GetParam().Writes ? " " + Quoted(Dir.Path() / "out.gd") : "";
    return RunTool(GetParam().Command + " " + Quoted(input) + out);
  }

  testing_support::TempDir Dir;
};

TEST_P(ToolInputTest, RefusesAnythingButARegularFileWithinTheLimit) {
  const fs::path fifo = Dir.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path tooLong = Dir.Path() / "too-long";
  std::ofstream(tooLong) << std::string(GetParam().Limit + 1, ' ');

  for (const fs::path& input : {fs::path("/dev/zero"), fifo, Dir.Path(), tooLong}) {
    SCOPED_TRACE(input.string());
    const ToolRun r = Read(input);
    EXPECT_EQ(r.Exit, 2) << r.Out;
    EXPECT_NE(r.Out.find(input.string()), std::string::npos) << r.Out;
  }
  EXPECT_NE(Read(tooLong).Out.find("allowed"), std::string::npos);
  EXPECT_FALSE(fs::exists(Dir.Path() / "out.gd"));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolInputTest,
    testing::Values(ToolCase{"LevelDump", PADVINDER_LEVEL_TOOL " dump", engine::Files::MaxContentBytes},
                    ToolCase{"LevelCompileVerify", PADVINDER_LEVEL_COMPILER " verify --content " PADVINDER_CONTENT_DIR,
                             padvinder::level_compiler::LevelSource::MaxBytes},
                    ToolCase{"SaveDump", PADVINDER_SAVE_TOOL " dump", padvinder::SaveFileFormat::MaxBytes},
                    // The JSON form of a save is read with the limit of content text.
                    ToolCase{"SaveWrite", PADVINDER_SAVE_TOOL " write", engine::Files::MaxContentBytes, true}),
    testing_support::CaseName());

// The save tool's JSON reader refuses a number past the double's range; the tool says so with the file.
TEST(SaveToolInputTest, ANumberPastTheDoubleRangeIsReportedWithTheFile) {
  const testing_support::TempDir dir;
  dir.Write("big.json", "{\"Name\": 1e999}");
  const ToolRun r = RunTool(std::string(PADVINDER_SAVE_TOOL) + " write " + Quoted(dir.Path() / "big.json") + " " +
                            Quoted(dir.Path() / "out.gd"));
  EXPECT_EQ(r.Exit, 2) << r.Out;
  EXPECT_NE(r.Out.find((dir.Path() / "big.json").string() + ": "), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("1e999"), std::string::npos) << r.Out;
  EXPECT_FALSE(fs::exists(dir.Path() / "out.gd"));
}

}  // namespace
