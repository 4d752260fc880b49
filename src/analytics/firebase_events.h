#pragma once
// The Firebase Analytics wrapper: the screens the player visits and a few of the player's
// choices and finds, as events with parameters. One long-lived instance; callers check that it
// exists and send nothing otherwise.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "progression/player_data_serializable.h"

namespace padvinder {

class FirebaseEvents final : public engine::Component {
 public:
  enum class ColorType { Hair, Skin };
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  [[nodiscard]] static FirebaseEvents* Instance() { return _instance.Get(); }

  // A collectible of a level collected for the first time.
  void AddTotem(std::string_view collectableName);
  void AddPickUp(std::string_view collectableName);
  void GenderChoice(PlayerDataSerializable::PlayerSex gender);
  void ColorChoice(ColorType colorType, engine::Color color);
  // A screen is entered: its page path ("/spelen/wereld").
  void GoToMenu(std::string_view menu);

  void LogEvent(std::string_view event, std::string_view parameterName, std::string_view value);
  void LogEvent(std::string_view event, std::string_view parameterName, int value);
  void LogEvent(std::string_view event, std::string_view parameterName, float value);
  void LogEvent(std::string_view event, Parameters parameters);
  // The event with environment, category, description, time, version, platform, device model,
  // operating system and screen resolution.
  void LogEventWithBasicInfo(std::string_view event, std::string_view category, std::string_view description);
  void SetUserProperty(std::string_view name, std::string_view value);
  void SetUserProperty(std::string_view name, int value);
  void SetUserProperty(std::string_view name, float value);

  // "RGBA(1.000, 0.500, 0.000, 1.000)".
  [[nodiscard]] static std::string ColorText(engine::Color color);
  // The page path of a level started from the level selection: 01_Orion_03 -> /spelen/wereld/orion/03.
  [[nodiscard]] static std::string LevelPagePath(std::string_view sceneName);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // One event with one text parameter, and its log line.
  void Fire(std::string_view event, std::string_view parameter, std::string_view value);

  static inline engine::Ref<FirebaseEvents> _instance;
};

}  // namespace padvinder
