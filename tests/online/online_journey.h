#pragma once
// What the online journey tests share: the reference service with one account, the game started
// as `padvinder` starts it (headless, a settings file naming the service, a fresh data directory),
// and the autoplayer on it, whose finger taps and types through the scripted input source.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/play_device.h"
#include "platform/log.h"
#include "reference_service.h"
#include "support/world_fixture.h"

namespace engine {
class GameObject;
}

namespace padvinder::testing_online {

inline constexpr const char* Name = "kim";
inline constexpr const char* Password = "geheim";

class OnlineJourney : public ::testing::Test {
 protected:
  OnlineJourney();
  ~OnlineJourney() override;

  // Headless, or in a window of 854x480 (the finger then pushes real SDL mouse, key and text
  // events).
  void Start(bool window = false);
  // Plays frames, with real time passing for the service's answers, until `done` or `seconds`.
  bool StepUntil(const std::function<bool()>& done, int seconds = 60);
  // On a first start: the introduction's dialogues closed, the name and the password typed into
  // the character page's login form, "Onthoud mij" switched on when `remember`, "Inloggen";
  // until the service let the player in.
  void LogIn(bool remember = false);
  // Taps the element at `path` (its middle).
  void TapObject(const char* path);
  // Taps the input field at `path` and types `text`.
  void TypeInto(const char* path, const char* text);
  // The player's row on the main menu's scoreboard, or nullptr.
  [[nodiscard]] engine::GameObject* ScoreboardRow() const;
  // The score the row shows.
  [[nodiscard]] static std::string RowScore(const engine::GameObject& row);
  // No log line holds the password, the salt, the API key or a session identifier the service
  // handed out.
  void ExpectNoSecretInLog() const;

  ReferenceService Service{Name, Password};
  testing_support::TempDir Data;
  testing_support::TempDir Settings;
  engine::LogCapture Log;
  std::unique_ptr<PlayDevice> Device;
  std::unique_ptr<Autoplay> Play;
};

}  // namespace padvinder::testing_online
