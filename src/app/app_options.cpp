/*
 * Fills in the content and data directories where the options leave them empty, asking the
 * environment first and then trying fixed places. Paths already set are kept.
 */
#include "app/app_options.h"

#include <cstdlib>

namespace padvinder {
namespace {

std::filesystem::path DefaultContent(const std::filesystem::path& programPath) {
  if (const char* env = std::getenv("PADVINDER_CONTENT"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::absolute(programPath, ec).parent_path();
  for (const auto& candidate :
       {dir / "content", dir / PADVINDER_INSTALLED_CONTENT, dir / ".." / "content", dir / ".." / ".." / "content"}) {
    // The first candidate holding a build.json wins, so content beside the program goes before the
    // other folders. The error_code overload makes a failed lookup count as "not here" instead of
    // throwing.
    if (std::filesystem::is_regular_file(candidate / "build.json", ec)) return candidate.lexically_normal();
  }
  return PADVINDER_SOURCE_CONTENT;
}

std::filesystem::path DefaultDataDir() {
  // An empty variable counts as unset; joined as it is, it would give a path relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "padvinder";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "padvinder";
  }
  return std::filesystem::current_path() / "padvinder-data";
}

}  // namespace

void ResolveDefaults(AppOptions& options, const std::filesystem::path& programPath) {
  if (options.ContentDir.empty()) options.ContentDir = DefaultContent(programPath);
  if (options.DataDir.empty()) options.DataDir = DefaultDataDir();
}

}  // namespace padvinder
