#pragma once
// The game's side of the online account: logs the player in from the login panels of the
// character screen and the scoreboard, or silently from remembered credentials; logs out;
// posts the total score after a login and after a won level raised it; fetches the leaderboard
// for the scoreboard. Also the process-wide debug mode (which shows testing switches, such as
// the in-level teleport, to a developer).
//
// One controller lives for the whole run, the first one made. A scene that brings its own (the
// main menu on a later visit) hands that one's panel links to the live controller, which then
// starts on them as on a first visit, keeping its session and login state; the newcomer and its
// object go.

#include <string>
#include <vector>

#include "online/leaderboard.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class InputField;
class Selectable;
class Text;
class Toggle;
}  // namespace engine::ui

namespace padvinder {

class LoginMenus;
class Scoreboard;

namespace ZorvanAPI {
class ZorvanApi;
}  // namespace ZorvanAPI

class ZorvanExample final : public engine::Component {
 public:
  // Where the remembered credentials are kept in the credential store.
  static constexpr const char* UserNameKey = "UserName";
  static constexpr const char* PassWordKey = "PassWord";

  // The controller of this run.
  static inline engine::Ref<ZorvanExample> INSTANCE;
  // The leaderboard rows: (playerName, score, isPlayer).
  static inline engine::Event<const std::string&, int, bool> OnGetScoreBoard;

  // Forget the remembered credentials when the main menu starts (a development switch).
  bool ResetUser = false;
  // The panels' elements belong to the main menu scene; this controller outlives it, so it holds
  // them by handles that know when they have gone. (A field set with the scene is also taken
  // over from a later scene's controller: TakeSceneLinks.)
  engine::Ref<engine::ui::InputField> UserName;
  engine::Ref<engine::ui::InputField> PassWord;
  engine::Ref<engine::ui::InputField> UserNameScoreboard;
  engine::Ref<engine::ui::InputField> PassWordScoreboard;
  engine::Ref<engine::ui::Toggle> RememberUser;
  engine::Ref<engine::ui::Toggle> RememberUserScoreboard;
  engine::Ref<engine::ui::Text> FeedbackFieldLogin;
  engine::Ref<engine::ui::Text> FeedbackFieldLoginScoreboard;
  engine::Ref<engine::GameObject> Privacy;
  engine::Ref<engine::GameObject> Login;
  engine::Ref<Scoreboard> ScoreboardMenu;
  engine::Ref<LoginMenus> CharacterMenu;
  engine::Ref<engine::ui::Selectable> LoginCharacter;
  engine::Ref<engine::ui::Selectable> LoginScoreboard;
  // Debug controls, shown when the debug user logs in.
  std::vector<engine::Ref<engine::GameObject>> buttonsToEnable;

  void Fields(engine::FieldVisitor& f) override;

  // Process-wide, off until switched on (the program's --debug flag, or the debug user's
  // login); switching it on logs "DEBUG MODE ON".
  static void SetDebugMode(bool on);
  [[nodiscard]] static bool DebugMode() { return _debugMode; }

  void LogIn(bool fromScoreboard);
  void LoginStart();
  void LogInForInputfield();
  void Logout();
  // Posts the total score when logged in.
  void AddScore(int score);
  // Fetches the leaderboard when logged in, after `delay` seconds when it is above 0.
  void GetLeaderBoard(float delay);

  // The outcome of the last score post; both false while a post is under way.
  bool ScoreSaved = false;
  bool ScoreError = false;
  [[nodiscard]] bool IsLogged() const { return _isLogged; }
  // The name the player logged in with in this run; empty while logged out. Held in memory only.
  [[nodiscard]] const std::string& LoggedInName() const { return _loggedInName; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  // The session copies: held in memory for this run only.
  struct SessionCopies {
    std::string UserName;
    std::string PassWord;
    [[nodiscard]] bool Empty() const { return UserName.empty() && PassWord.empty(); }
  };

  void OnSceneLoaded(const std::string& sceneName, int buildIndex);
  // This run's controller takes the scene links of `newcomer` (a later scene's controller) and
  // starts on them once the scene has started.
  void TakeSceneLinks(const ZorvanExample& newcomer);
  engine::Sequence StartInNextFrame();
  void StartInScene();
  void StartInMainMenu();
  // The panels of a scene entered while logged in show the login of this run.
  void ShowLoginAgain();
  void ShowDebugControlsFor(const std::string& name);
  void SendLogin(const std::string& name, const std::string& password);
  void LoginDone();
  void LoginFailed(const std::string& error);
  void ShowLeaderboard(const LeaderboardRows& rows);
  void TellLoggedIn(bool logged, const std::string& name);
  void Remember(const engine::ui::InputField* name, const engine::ui::InputField* password);
  engine::Sequence ButtonsBackAfterDelay();
  engine::Sequence LeaderboardAfterDelay(float delay);
  void RequestLeaderboard();

  static inline bool _debugMode = false;

  SessionCopies _sessionCopies;
  // The name of the login under way, and of the one that succeeded.
  std::string _sentName;
  std::string _loggedInName;

  ZorvanAPI::ZorvanApi* _zorvanApi = nullptr;
  bool _showPrivacy = false;
  std::string _currentSceneName;
  bool _dialogueShowed = false;
  bool _startLogin = true;
  bool _logFromScorebord = false;
  bool _logFromTemp = false;
  bool _isLogged = false;
};

}  // namespace padvinder
