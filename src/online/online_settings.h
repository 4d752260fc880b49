#pragma once
// The settings of the online service for this run: where the service is, the game's identity
// at it, the debug user and where analytics go. They come from a settings file (never from the
// code) and are kept as a service of the world, installed by the game's start-up before the first
// scene; components only read them (InstalledOnlineSettings), never make them. None of them is
// ever written to the log.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace padvinder {

class OnlineSettings {
 public:
  OnlineSettings() = default;
  explicit OnlineSettings(engine::World& /*world*/) {}

  // "https://host:port", without a trailing slash; empty: no service (every request fails).
  std::string ServiceAddress;
  std::string GameID;
  std::string Salt;
  std::string ApiKey;
  std::string DebugUserName = "Tolberwick3816";
  // Trusted certificates of the service; empty: the system's store. A relative path is taken
  // from the data directory.
  std::filesystem::path CaFile;
  // Where analytics batches are posted; empty: nothing leaves the device.
  std::string AnalyticsCollector;
  double ConnectTimeoutSeconds = 10;
  double TransferTimeoutSeconds = 30;

  // These settings with every member that `text` (a JSON object) names replaced; nothing, with
  // the reason in `error`, when it is no such object or a member has the wrong type. Members it
  // does not know are refused too: a misspelt key would otherwise be silently ignored.
  [[nodiscard]] std::optional<OnlineSettings> MergedWith(std::string_view text, std::string& error) const;
};

// The settings the start-up installed in `world`. A world that has none (no start-up installed
// them) gets empty ones: no service, so every request fails.
[[nodiscard]] const OnlineSettings& InstalledOnlineSettings(const engine::World& world);

}  // namespace padvinder
