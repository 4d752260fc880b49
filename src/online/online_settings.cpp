/*
 * Overlays a JSON text on existing settings and finds the settings installed in a world.
 * MergedWith works on a copy and returns it only when every member was accepted, so a bad file
 * never applies in part.
 */
#include "online/online_settings.h"

#include <cmath>

#include "platform/json.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Like ReadSeconds, leaves the target untouched when it returns false.
bool ReadText(const engine::Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

bool ReadSeconds(const engine::Json& value, double& out) {
  if (!value.is_number()) return false;
  const double seconds = value.get<double>();
  // Accepts more than 0 and up to 3600 seconds: 0 and 3601 are refused, 3600 passes.
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > 3600) return false;
  out = seconds;
  return true;
}

}  // namespace

std::optional<OnlineSettings> OnlineSettings::MergedWith(std::string_view text, std::string& error) const {
  const std::optional<engine::Json> json = engine::ParseJson(text, &error);
  if (!json) {
    // Only the place: the reader's message quotes the text around it, which may be a secret.
    error = "not valid JSON at " + error.substr(0, error.find(": "));
    return std::nullopt;
  }
  if (!json->is_object()) {
    error = "the settings are not a JSON object";
    return std::nullopt;
  }
  OnlineSettings merged = *this;
  for (const auto& [key, value] : json->items()) {
    bool ok = false;
    if (key == "ServiceAddress") {
      // Trailing slashes are stripped in a loop, so an address ending in "//" loses both.
      ok = ReadText(value, merged.ServiceAddress);
      while (!merged.ServiceAddress.empty() && merged.ServiceAddress.back() == '/') merged.ServiceAddress.pop_back();
    } else if (key == "GameID") {
      ok = ReadText(value, merged.GameID);
    } else if (key == "Salt") {
      ok = ReadText(value, merged.Salt);
    } else if (key == "ApiKey") {
      ok = ReadText(value, merged.ApiKey);
    } else if (key == "DebugUserName") {
      ok = ReadText(value, merged.DebugUserName);
    } else if (key == "CaFile") {
      std::string path;
      // Read through a string because ReadText cannot write into a path.
      ok = ReadText(value, path);
      merged.CaFile = path;
    } else if (key == "AnalyticsCollector") {
      ok = ReadText(value, merged.AnalyticsCollector);
    } else if (key == "ConnectTimeoutSeconds") {
      ok = ReadSeconds(value, merged.ConnectTimeoutSeconds);
    } else if (key == "TransferTimeoutSeconds") {
      ok = ReadSeconds(value, merged.TransferTimeoutSeconds);
    } else {
      error = "unknown setting \"" + key + "\"";
      return std::nullopt;
    }
    if (!ok) {
      // Names the key but not the value, which could be a secret such as ApiKey.
      error = "the setting \"" + key + "\" has the wrong type or value";
      return std::nullopt;
    }
  }
  return merged;
}

const OnlineSettings& InstalledOnlineSettings(const engine::World& world) {
  // Static because a reference is returned: the empty settings must outlive the call.
  static const OnlineSettings none;
  const OnlineSettings* installed = world.FindService<OnlineSettings>();
  return installed != nullptr ? *installed : none;
}

}  // namespace padvinder
