/*
 * Parses the command line, loads the level file and hands its points to the dump, check or path
 * command. Results go to `out` and reasons for failure to `err`, and the return value is the exit
 * code. Arguments are settled before the file is opened.
 */
#include "padvinder-level/level_tool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <optional>

#include "grid/level_container_runtime.h"
#include "grid/level_read_error.h"
#include "padvinder-level/level_check.h"
#include "padvinder-level/level_dump.h"
#include "padvinder-level/level_path.h"
#include "platform/files.h"
#include "platform/log.h"

namespace padvinder::level_tool {
namespace {

using Points = std::vector<std::unique_ptr<GridPoint>>;

// Returns nothing once the reason is on `err`, so the caller only has to choose the exit code.
std::optional<Points> Read(const std::string& file, std::ostream& err) {
  // A level file is content: the game reads it with the same limit.
  std::string error;
  const auto text = engine::Files::ReadBounded(file, engine::Files::MaxContentBytes, &error);
  if (!text) {
    err << "padvinder-level: " << error << "\n";
    return std::nullopt;
  }
  // Must exist before the load starts, to catch the log lines written during it.
  engine::LogCapture quiet;
  try {
    return LevelContainerRuntime().LoadCustom(*text, true);
  } catch (const LevelReadError& e) {
    err << "padvinder-level: " << file << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// Takes exactly three numbers with single commas: "1.5,0,2" gives (1.5, 0, 2). Spaces after a
// comma are refused, as from_chars does not skip them.
std::optional<engine::Vector3> ParsePosition(const std::string& text) {
  engine::Vector3 v;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int axis = 0; axis < 3; ++axis) {
    // The end is tested before the character is read, and the increment steps over the comma.
    if (axis > 0 && (p == end || *p++ != ',')) return std::nullopt;
    const auto result = std::from_chars(p, end, v[axis]);
    if (result.ec != std::errc()) return std::nullopt;
    p = result.ptr;
  }
  // Text left over, as in "1,2,3,4", refuses the whole position.
  if (p != end) return std::nullopt;
  return v;
}

}  // namespace

int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("Reads, checks and searches Padvinder level files.", "padvinder-level");
  app.require_subcommand(1);
  std::string file;
  std::string from;
  std::string to;
  CLI::App* dump = app.add_subcommand("dump", "Print the points as JSON");
  CLI::App* check = app.add_subcommand("check", "List what is wrong with the level");
  CLI::App* path = app.add_subcommand("path", "Print the path from one position to another");
  for (CLI::App* command : {dump, check, path}) command->add_option("file", file, "Level file")->required();
  path->add_option("from", from, "Start position X,Y,Z")->required();
  path->add_option("to", to, "Target position X,Y,Z")->required();

  // CLI11 takes a vector of arguments last one first, as it consumes them from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // exit() also handles --help, which arrives as an exception with code 0; CLI11's other codes
    // all become 2.
    const int code = app.exit(e, out, err);
    return code == 0 ? Clean : Unreadable;
  }

  const auto start = ParsePosition(from);
  const auto target = ParsePosition(to);
  // Only path needs positions; for the other commands the two results are not looked at.
  if (path->parsed() && (!start || !target)) {
    err << "padvinder-level: positions are X,Y,Z, e.g. 1.5,0,2\n";
    return Unreadable;
  }
  auto points = Read(file, err);
  if (!points) return Unreadable;
  if (dump->parsed()) {
    out << LevelDump::Json(*points);
    return Clean;
  }
  if (check->parsed()) {
    const auto findings = LevelCheck::Findings(*points);
    for (const std::string& line : findings) out << line << "\n";
    return findings.empty() ? Clean : Faults;
  }
  // Path is the one command left, and its positions were tested above, so both can be
  // dereferenced. The points are moved out and must not be used afterwards.
  out << LevelPath::Json(std::move(*points), *start, *target);
  return Clean;
}

}  // namespace padvinder::level_tool
