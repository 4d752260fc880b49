#pragma once
// The main menu's score screen: the leaderboard rows when logged in, else a message asking the
// player to log in; its own login page with a welcome line and the log-out button. The login page
// slides down from above over a dimmer; the screen's login button leaves the screen meanwhile.

#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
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
  // The sliding login page, the screen's login button (its label reads "INLOGGEN" or
  // "UITLOGGEN"), the dimmer behind the page, and the page's send and log-out buttons.
  engine::ui::RectTransform* LoginMenu = nullptr;
  engine::ui::RectTransform* LoginButton = nullptr;
  engine::ui::Text* LoginButtonText = nullptr;
  engine::ui::Image* Panel = nullptr;
  engine::ui::Button* LoginSend = nullptr;
  engine::ui::Button* LogoutButton = nullptr;
  engine::ui::Text* LoginPlayerName = nullptr;
  engine::GameObject* AlreadyLogin = nullptr;
  engine::ui::Text* AlreadyLogginTMPro = nullptr;
  engine::ui::Text* PlayerName = nullptr;
  engine::GameObject* BackToMainMenuButton = nullptr;
  engine::GameObject* BackToScoreboardButton = nullptr;
  // The login controller; when the link is not set or has gone, the one of this run.
  engine::Ref<ZorvanExample> ZorvanAPI;
  // The screen's own page reports ("/score/inloggen"); the menu passes them on to analytics.
  static inline engine::Event<const std::string&> OnPage;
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

  static constexpr engine::Vector2 LoginButtonShown{700, 435};
  static constexpr engine::Vector2 LoginButtonAway{700, 700};
  static constexpr float LoginPageShown = 0;
  static constexpr float LoginPageAway = 1000;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  [[nodiscard]] ZorvanExample* Controller() const;
  void SetLoginButton(const char* text);
  void SetLoginButtonUsable(bool usable) const;
  void ShowBackButtons(bool toScoreboard) const;
  engine::Sequence OpenLogin();
  engine::Sequence CloseLogin();
  // The scroll content's elements one below the other, from its top, each by its height.
  void StackRows();

  engine::SequenceHandle _loginMove;
  float _loginPageTarget = LoginPageAway;
  bool _logged = false;
  int _rowsSubscription = 0;
};

}  // namespace padvinder
