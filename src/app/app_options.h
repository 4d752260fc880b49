#pragma once
// What the padvinder command line asks for.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace padvinder {

struct AppOptions {
  bool Headless = false;
  std::string Level;                   // start scene; empty: build index 0
  std::optional<std::int64_t> Frames;  // stop after this many frames
  std::optional<double> Seconds;       // stop after this much simulated time
  std::filesystem::path DataDir;
  std::filesystem::path ContentDir;
  std::uint64_t Seed = 1;
  std::filesystem::path LogFile;
};

// Fills in what the command line left open: the content next to the program (or the source
// tree's), and the data directory from $XDG_DATA_HOME or ~/.local/share.
void ResolveDefaults(AppOptions& options, const std::filesystem::path& programPath);

}  // namespace padvinder
