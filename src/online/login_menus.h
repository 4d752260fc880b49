#pragma once
// What the login controller tells the menus above it (the main menu, its play menu and the
// character screen implement it there).

#include <string>

#include "platform/component.h"

namespace padvinder {

class LoginMenus : public engine::Component {
 public:
  // The character screen's welcome: logged in with this name, or not logged in.
  virtual void SetPlayerName(bool logged, const std::string& playerName) = 0;
  // The character screen: the player is logged in already.
  virtual void SetAlreadyLogin() = 0;
  // The play menu's player name reads "Welkom".
  virtual void ShowWelcome() = 0;
  // The main menu shows its login dialogue (the third dialogue set); false without a main menu.
  virtual bool ShowLoginDialogue() = 0;
};

}  // namespace padvinder
