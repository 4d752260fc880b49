#pragma once
// The main menu's score screen: the leaderboard rows when logged in, else a message asking the
// player to log in; its own login page with a welcome line and the log-out button.

#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace padvinder {

class ScoreInfo;
class ZorvanExample;

class Scoreboard final : public engine::Component {
 public:
  // The ten rank pictures, in rank order.
  std::vector<std::string> RankSprite;
  std::vector<engine::GameObject*> BoardTexts;
  engine::GameObject* ScoreboardText = nullptr;
  engine::GameObject* ScoreboardTextToHide = nullptr;
  // The row template, a ScoreInfo.
  ScoreInfo* ScoreInfoTemplate = nullptr;
  engine::Transform* ScrollContent = nullptr;
  engine::GameObject* SeparatorTemplate = nullptr;
  engine::GameObject* LogginMessage = nullptr;
  engine::GameObject* Login = nullptr;
  engine::ui::Text* LoginButtonText = nullptr;
  engine::ui::Text* LoginPlayerName = nullptr;
  engine::GameObject* AlreadyLogin = nullptr;
  engine::ui::Text* AlreadyLogginTMPro = nullptr;
  engine::ui::Text* PlayerName = nullptr;
  engine::GameObject* BackToMainMenuButton = nullptr;
  engine::GameObject* BackToScoreboardButton = nullptr;
  ZorvanExample* ZorvanAPI = nullptr;
  // Threshold of a rank -> its picture; filled once, at the first leaderboard.
  std::map<int, std::string> RankDico;

  void Fields(engine::FieldVisitor& f) override;

  // Before the first leaderboard's rows: shows the list's headings and fills RankDico.
  void SetUpDico();
  // A row: a copy of the row template in the scroll content.
  void SetScorebordText(const std::string& playerName, int score, bool isPlayer);
  // The separator line after the tenth row.
  void SetTextLigne();
  void SetPlayerName(bool logged, const std::string& playerName);
  void SetAlreadyLogin();
  void GoToLogin();
  void LoginBack();
  void Logout();
  void ResetWelcomScreen();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetLoginButton(const char* text);
  // The scroll content's elements one below the other, from its top, each by its height.
  void StackRows();

  bool _logged = false;
  int _rowsSubscription = 0;
};

}  // namespace padvinder
