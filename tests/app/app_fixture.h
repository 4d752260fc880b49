#pragma once
// What the app tests share: the options of a run over the project's content with a fresh data
// directory, as `padvinder` would be started.

#include <string>

#include "app/app_options.h"
#include "support/world_fixture.h"

namespace padvinder::testing_app {

// Headless from `level` (empty: the main menu), the save in `data`.
inline AppOptions RunOptions(const testing_support::TempDir& data, const std::string& level = {}) {
  AppOptions options;
  options.Headless = true;
  options.Level = level;
  options.ContentDir = testing_support::ProjectContent();
  options.DataDir = data.Path();
  return options;
}

}  // namespace padvinder::testing_app
