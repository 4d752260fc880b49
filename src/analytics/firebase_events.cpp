/*
 * Turns the player's choices, finds and page visits into events of the service "firebase" for the
 * world's engine::Analytics service. The game-specific methods go through Fire, which sends and
 * then logs; the LogEvent overloads turn their value into text and meet in the one that takes
 * Parameters. User properties take their own path to the same service. Awake keeps a single
 * instance across scenes, and OnDestroy frees the slot only when that instance goes.
 */
#include "analytics/firebase_events.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/analytics_sink.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Up to six significant digits without trailing zeros: 2.0 becomes "2", 0.5 stays "0.5", and
// 1234567 becomes "1.23457e+06".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// yyyyMMddHHmmssffff, local time.
std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // Fills the caller's struct, where std::localtime would return a shared static one.
  localtime_r(&seconds, &local);
  // The tm holds whole seconds only, so the fraction is taken from the clock itself: 5678
  // microseconds into a second give 56, which %04lld pads to "0056" to keep the length fixed.
  const auto tenThousandths =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000 / 100;
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  char out[40];
  std::snprintf(out, sizeof out, "%s%04lld", text, static_cast<long long>(tenThousandths));
  return out;
}

}  // namespace

void FirebaseEvents::Awake() {
  // One instance: the main menu brings a new one at every visit.
  if (_instance) {
    GetWorld().Destroy(&GetGameObject());
    return;
  }
  _instance = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
}

void FirebaseEvents::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void FirebaseEvents::Fire(std::string_view event, std::string_view parameter, std::string_view value) {
  LogEvent(event, parameter, value);
  engine::Log::Info("FireEvent: " + std::string(event) + " " + std::string(parameter) + " " + std::string(value));
}

void FirebaseEvents::AddTotem(std::string_view collectableName) {
  Fire("custom_progress", "totem_found", collectableName);
}

void FirebaseEvents::AddPickUp(std::string_view collectableName) {
  Fire("custom_progress", "pickup_caught", collectableName);
}

void FirebaseEvents::GenderChoice(PlayerDataSerializable::PlayerSex gender) {
  // Any value other than Female is sent as "jongen".
  Fire("player_customisation", "geslacht", gender == PlayerDataSerializable::PlayerSex::Female ? "meisje" : "jongen");
}

void FirebaseEvents::ColorChoice(ColorType colorType, engine::Color color) {
  // Hair and skin share one event name and are told apart by the parameter name alone.
  Fire("player_customisation", colorType == ColorType::Hair ? "karakter_haarkleur" : "karakter_huidskleur",
       ColorText(color));
}

void FirebaseEvents::GoToMenu(std::string_view menu) { Fire("pages", "pages", menu); }

void FirebaseEvents::LogEvent(std::string_view event, std::string_view parameterName, std::string_view value) {
  LogEvent(event, Parameters{{std::string(parameterName), std::string(value)}});
}

void FirebaseEvents::LogEvent(std::string_view event, std::string_view parameterName, int value) {
  // The temporary string lives until the call returns, and the text overload copies it into
  // Parameters before that, so the view never dangles.
  LogEvent(event, parameterName, std::string_view(std::to_string(value)));
}

void FirebaseEvents::LogEvent(std::string_view event, std::string_view parameterName, float value) {
  LogEvent(event, parameterName, std::string_view(Number(value)));
}

void FirebaseEvents::LogEvent(std::string_view event, Parameters parameters) {
  GetWorld().Service<engine::Analytics>().Send({"firebase", std::string(event), std::move(parameters)});
}

// The screen size is read at the time of the call, while the refresh rate, platform and device
// texts are fixed: a 1280 by 720 screen gives "1280 x 720 @ 60Hz".
void FirebaseEvents::LogEventWithBasicInfo(std::string_view event, std::string_view category,
                                           std::string_view description) {
  const engine::Screen& screen = GetWorld().Service<engine::Screen>();
#ifdef NDEBUG
  // Chosen when compiling: a build that defines NDEBUG reports "prod", any other "dev".
  const char* environment = "prod";
#else
  const char* environment = "dev";
#endif
  LogEvent(event, Parameters{{"environment", environment},
                             {"item_category", std::string(category)},
                             {"item_description", std::string(description)},
                             {"timestamp", Timestamp()},
                             {"app_version", PADVINDER_ANALYTICS_VERSION},
                             {"platform", "Linux"},
                             {"device_model", "desktop"},
                             {"operating_system", "Linux"},
                             {"screen_resolution",
                              std::to_string(screen.Width()) + " x " + std::to_string(screen.Height()) + " @ 60Hz"}});
}

// A property travels as an event named "user_property" whose only parameter is the property's name
// and value.
void FirebaseEvents::SetUserProperty(std::string_view name, std::string_view value) {
  GetWorld().Service<engine::Analytics>().Send(
      {"firebase", "user_property", {{std::string(name), std::string(value)}}});
}

void FirebaseEvents::SetUserProperty(std::string_view name, int value) {
  SetUserProperty(name, std::string_view(std::to_string(value)));
}

void FirebaseEvents::SetUserProperty(std::string_view name, float value) {
  SetUserProperty(name, std::string_view(Number(value)));
}

std::string FirebaseEvents::ColorText(engine::Color color) {
  char text[80];
  // Channels are printed as they come, without clamping to 0..1; snprintf cuts the text rather
  // than write past the buffer.
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(color.r),
                static_cast<double>(color.g), static_cast<double>(color.b), static_cast<double>(color.a));
  return text;
}

std::string FirebaseEvents::LevelPagePath(std::string_view sceneName) {
  // "01_Orion_03": the world between the underscores, the level's two digits after the last.
  const std::size_t first = sceneName.find('_');
  const std::size_t last = sceneName.rfind('_');
  // With no underscore or just one there is no world part to cut out, so "Intro_1" gives
  // "/spelen/wereld/Intro_1" with its case kept.
  if (first == std::string_view::npos || last == first) return "/spelen/wereld/" + std::string(sceneName);
  // In "01_Orion_03" first is 2 and last is 8, so this takes 5 characters from index 3: "Orion".
  std::string world(sceneName.substr(first + 1, last - first - 1));
  // The parameter is unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(world.begin(), world.end(), world.begin(), [](unsigned char c) { return std::tolower(c); });
  return "/spelen/wereld/" + world + "/" + std::string(sceneName.substr(last + 1));
}

}  // namespace padvinder
