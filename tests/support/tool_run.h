#pragma once
// Runs one of the project's command-line programs as a shell would, for the tools' tests.

#include <filesystem>
#include <string>

namespace testing_support {

struct ToolRun {
  int Exit = -1;    // -1 when it did not exit by itself (killed after 20 s, or a signal)
  std::string Out;  // standard output and standard error together
};

// `command` is a shell command line; a run that hangs is killed after 20 s.
ToolRun RunTool(const std::string& command);
// A path in single quotes, for a command line.
std::string Quoted(const std::filesystem::path& p);

}  // namespace testing_support
