#pragma once
// The command line of padvinder-level:
//   padvinder-level dump FILE.xml             the points as JSON
//   padvinder-level check FILE.xml            one line per fault; exit 1 when there is any
//   padvinder-level path FILE.xml X,Y,Z X,Y,Z  the navigator's path between two positions
// A file that does not read exits 2 with the fault on the error stream, as does a bad command.

#include <ostream>
#include <string>
#include <vector>

namespace padvinder::level_tool {

class LevelTool {
 public:
  static constexpr int Clean = 0;
  static constexpr int Faults = 1;
  static constexpr int Unreadable = 2;

  // `args` without the program name; returns the exit code.
  [[nodiscard]] static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace padvinder::level_tool
