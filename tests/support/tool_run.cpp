/*
 * Runs a shell line through popen with standard error merged into the pipe, reads to the end of
 * the output, then reaps the child for its exit code; a failed popen keeps the default -1.
 */
#include "support/tool_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

ToolRun RunTool(const std::string& command) {
  ToolRun r;
  FILE* pipe = popen(("timeout -s KILL 20 " + command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.Out.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace testing_support
