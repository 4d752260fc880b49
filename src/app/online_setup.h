#pragma once
// The online side of a run: the service settings, the transfer layer, the credential store and
// the analytics sinks.
//
// The settings are the shipped defaults (content/online-defaults.json) with the members of the
// player's settings file put over them: --settings FILE, else
// $XDG_CONFIG_HOME/padvinder/online.json (else ~/.config/padvinder/online.json) when it exists.

#include <filesystem>

#include "app/app_options.h"
#include "platform/world.h"

namespace padvinder {

// The player's settings file when --settings names none.
[[nodiscard]] std::filesystem::path DefaultOnlineSettingsFile();

// Before the first scene loads.
void SetUpOnline(engine::World& world, const AppOptions& options);

}  // namespace padvinder
