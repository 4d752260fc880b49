#include "app/online_setup.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "analytics/event_collector_sink.h"
#include "analytics/event_file_sink.h"
#include "backends/http/curl_http_client.h"
#include "backends/http/secret_credential_store.h"
#include "online/online_settings.h"
#include "platform/analytics_sink.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/log.h"

namespace padvinder {
namespace {

// `settings` with the members of `file` over them; unchanged (logged) when the file cannot be
// read or does not hold settings. The message names the file and the fault, never a value.
OnlineSettings MergeFile(const OnlineSettings& settings, const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = engine::Files::ReadBounded(file, engine::Files::MaxPreferencesBytes, &error);
  if (!text) {
    engine::Log::Error("[Online] cannot read the settings " + file.string() + ": " + error);
    return settings;
  }
  std::optional<OnlineSettings> merged = settings.MergedWith(*text, error);
  if (!merged) {
    engine::Log::Error("[Online] the settings " + file.string() + " are not used: " + error);
    return settings;
  }
  return *merged;
}

// The shipped defaults, then the player's file over them.
OnlineSettings ReadSettings(const AppOptions& options) {
  OnlineSettings settings = MergeFile(OnlineSettings(), options.ContentDir / "online-defaults.json");
  const std::filesystem::path playerFile = options.Settings.empty() ? DefaultOnlineSettingsFile() : options.Settings;
  std::error_code ec;
  if (!options.Settings.empty() || std::filesystem::exists(playerFile, ec)) settings = MergeFile(settings, playerFile);
  if (!settings.CaFile.empty() && settings.CaFile.is_relative()) settings.CaFile = options.DataDir / settings.CaFile;
  return settings;
}

}  // namespace

std::filesystem::path DefaultOnlineSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0') return std::filesystem::path(config) / "padvinder" / "online.json";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "padvinder" / "online.json";
}

void SetUpOnline(engine::World& world, const AppOptions& options) {
  // Made here, before anything online: the game's components only read them.
  OnlineSettings& settings = world.Service<OnlineSettings>();
  settings = ReadSettings(options);

  engine::http::CurlLimits limits;
  limits.CaFile = settings.CaFile;
  limits.ConnectSeconds = settings.ConnectTimeoutSeconds;
  limits.TransferSeconds = settings.TransferTimeoutSeconds;
  world.Service<engine::HttpTransfers>().SetClient(std::make_unique<engine::http::CurlHttpClient>(limits));
  world.Service<engine::Credentials>().SetStore(std::make_unique<engine::http::SecretCredentialStore>());
  engine::Analytics& analytics = world.Service<engine::Analytics>();
  if (!options.DataDir.empty())
    analytics.AddSink(std::make_unique<EventFileSink>(options.DataDir / EventFileSink::FileName));
  // Nothing leaves the device unless a collector is named.
  if (!settings.AnalyticsCollector.empty()) {
    analytics.AddSink(std::make_unique<EventCollectorSink>(world, settings.AnalyticsCollector));
  }
}

}  // namespace padvinder
