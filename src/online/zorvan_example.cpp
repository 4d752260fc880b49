/*
 * Keeps the player's login through the scenes of a run and passes its outcome to the menus. One
 * controller survives; a newcomer in a later scene gives it its links and is destroyed. Starting
 * in a scene may log in by itself; LogIn chooses the name and password, SendLogin sends them, and
 * LoginDone or LoginFailed updates the menus. A successful login also posts the score and, when
 * there is a character menu, asks for the leaderboard a second later, whose rows go out through
 * OnGetScoreBoard.
 */
#include "online/zorvan_example.h"

#include "online/login_menus.h"
#include "online/online_settings.h"
#include "online/scoreboard.h"
#include "online/zorvan_api.h"
#include "platform/credential_store.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {
namespace {

bool HasText(const engine::ui::InputField* field) { return field != nullptr && !field->GetText().empty(); }

// A missing field reads as empty text, the same answer as for a field left blank.
std::string TextOf(const engine::ui::InputField* field) { return field != nullptr ? field->GetText() : std::string(); }

void SetText(engine::ui::InputField* field, const std::string& text) {
  if (field != nullptr) field->SetText(text);
}

void Show(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

void SetUsable(engine::ui::Selectable* button, bool usable) {
  if (button != nullptr) button->Interactable = usable;
}

bool IsOn(const engine::ui::Toggle* toggle) { return toggle != nullptr && toggle->IsOn(); }

}  // namespace

// TakeSceneLinks copies these same links. One added here must be added there too, or the surviving
// controller keeps the previous scene's link.
void ZorvanExample::Fields(engine::FieldVisitor& f) {
  f("ResetUser", ResetUser);
  f("UserName", UserName);
  f("PassWord", PassWord);
  f("UserNameScoreboard", UserNameScoreboard);
  f("PassWordScoreboard", PassWordScoreboard);
  f("RememberUser", RememberUser);
  f("RememberUserScoreboard", RememberUserScoreboard);
  f("FeedbackFieldLogin", FeedbackFieldLogin);
  f("FeedbackFieldLoginScoreboard", FeedbackFieldLoginScoreboard);
  f("Privacy", Privacy);
  f("Login", Login);
  f("ScoreboardMenu", ScoreboardMenu);
  f("CharacterMenu", CharacterMenu);
  f("LoginCharacter", LoginCharacter);
  f("LoginScoreboard", LoginScoreboard);
  f("buttonsToEnable", buttonsToEnable);
}

void ZorvanExample::SetDebugMode(bool on) {
  _debugMode = on;
  if (on) engine::Log::Info("DEBUG MODE ON");
}

void ZorvanExample::Awake() {
  if (ZorvanExample* live = INSTANCE.Get(); live != nullptr && live != this) {
    engine::Log::Info("ZorvanAPI Manager already exists !");
    // Must come before the newcomer's object is destroyed, as its links are the only ones to the
    // new scene's fields and menus.
    live->TakeSceneLinks(*this);
    GetWorld().Destroy(&GetGameObject());
    return;
  }
  INSTANCE = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
  // The web client lives on the controller's object, also on the one the level controller makes.
  _zorvanApi = GetComponent<ZorvanAPI::ZorvanApi>();
  if (!_zorvanApi) _zorvanApi = &GetGameObject().AddComponent<ZorvanAPI::ZorvanApi>();
  GetWorld().SceneLoaded.Subscribe(this, &ZorvanExample::OnSceneLoaded);
  _currentSceneName = GetWorld().ActiveSceneName();
}

void ZorvanExample::OnSceneLoaded(const std::string& sceneName, int /*buildIndex*/) {
  _zorvanApi = GetComponent<ZorvanAPI::ZorvanApi>();
  _currentSceneName = sceneName;
}

void ZorvanExample::TakeSceneLinks(const ZorvanExample& newcomer) {
  ResetUser = newcomer.ResetUser;
  UserName = newcomer.UserName;
  PassWord = newcomer.PassWord;
  UserNameScoreboard = newcomer.UserNameScoreboard;
  PassWordScoreboard = newcomer.PassWordScoreboard;
  RememberUser = newcomer.RememberUser;
  RememberUserScoreboard = newcomer.RememberUserScoreboard;
  FeedbackFieldLogin = newcomer.FeedbackFieldLogin;
  FeedbackFieldLoginScoreboard = newcomer.FeedbackFieldLoginScoreboard;
  Privacy = newcomer.Privacy;
  Login = newcomer.Login;
  ScoreboardMenu = newcomer.ScoreboardMenu;
  CharacterMenu = newcomer.CharacterMenu;
  LoginCharacter = newcomer.LoginCharacter;
  LoginScoreboard = newcomer.LoginScoreboard;
  buttonsToEnable = newcomer.buttonsToEnable;
  // Start runs once for a component, so the survivor has to be started for the new scene in this
  // way.
  StartSequence(StartInNextFrame());
}

// After the scene's own Starts, as the newcomer's Start would have run.
engine::Sequence ZorvanExample::StartInNextFrame() {
  co_await engine::NextFrame{};
  StartInScene();
}

void ZorvanExample::Start() {
  // A newcomer that handed its links over is going.
  if (INSTANCE.Get() == this) StartInScene();
}

void ZorvanExample::StartInScene() {
  if (_currentSceneName == "MainMenu") {
    StartInMainMenu();
    return;
  }
  engine::Credentials& store = GetWorld().Service<engine::Credentials>();
  // Outside the main menu a login is tried only when both name and password are remembered. A
  // session already open simply goes on.
  if (!_isLogged && store.Get(UserNameKey) && store.Get(PassWordKey)) LogIn(false);
}

void ZorvanExample::StartInMainMenu() {
  engine::Credentials& store = GetWorld().Service<engine::Credentials>();
  // Comes before the reads below, so that the fields are not filled from the entries being reset.
  if (ResetUser) {
    store.Remove(UserNameKey);
    store.Remove(PassWordKey);
  }
  if (const auto name = store.Get(UserNameKey)) {
    SetText(UserName.Get(), *name);
    SetText(UserNameScoreboard.Get(), *name);
  }
  // Set before the remembered password is filled in, so that it appears masked.
  for (engine::ui::InputField* field : {PassWord.Get(), PassWordScoreboard.Get()}) {
    if (field != nullptr) field->ContentType = engine::ui::ContentType::Password;
  }
  if (const auto password = store.Get(PassWordKey)) {
    SetText(PassWord.Get(), *password);
    SetText(PassWordScoreboard.Get(), *password);
  }
  // Asks the fields and not the store, so text the scene already put there counts too. _startLogin
  // tells LoginDone that this login was made by the start-up: the character menu then shows its
  // already-logged-in state, and no login dialogue opens.
  if (HasText(UserName.Get()) && HasText(PassWord.Get())) {
    // With the toggle on, LogIn writes name and password to the store again, so they stay
    // remembered.
    if (RememberUser) RememberUser->SetIsOn(true);
    _startLogin = true;
  } else {
    if (CharacterMenu) CharacterMenu->ShowWelcome();
    _startLogin = false;
  }
  // Back in the menu while logged in: the session of this run goes on.
  if (_isLogged) {
    ShowLoginAgain();
  } else {
    LogIn(false);
  }
}

// Does for a new scene's menus what LoginDone does after a login, but sends no login and posts no
// score: the session and _loggedInName still hold.
void ZorvanExample::ShowLoginAgain() {
  if (_startLogin) {
    if (CharacterMenu) CharacterMenu->SetAlreadyLogin();
  } else {
    TellLoggedIn(true, _loggedInName);
  }
  ShowDebugControlsFor(_loggedInName);
  GetLeaderBoard(1);
  _startLogin = false;
}

void ZorvanExample::OnDestroy() {
  GetWorld().SceneLoaded.Unsubscribe(this, &ZorvanExample::OnSceneLoaded);
  _sessionCopies = {};
  _loggedInName.clear();
  // A newcomer that handed over its links is destroyed as well, and must not clear the reference
  // to the survivor.
  if (INSTANCE == this) INSTANCE = nullptr;
}

void ZorvanExample::OnApplicationQuit() {
  _sessionCopies = {};
  _loggedInName.clear();
}

void ZorvanExample::Remember(const engine::ui::InputField* name, const engine::ui::InputField* password) {
  engine::Credentials& store = GetWorld().Service<engine::Credentials>();
  store.Set(UserNameKey, TextOf(name));
  store.Set(PassWordKey, TextOf(password));
  if (DataManager::INSTANCE) DataManager::INSTANCE->SetPlayerName(TextOf(name));
}

// Chooses the credentials in a fixed order: the remembered ones when the scene has no complete
// login panel, else the fields of the panel asked for, else the copies kept from an earlier login
// of this run. With a panel present but its fields incomplete and no copies, nothing is sent and
// neither LoginDone nor LoginFailed follows.
void ZorvanExample::LogIn(bool fromScoreboard) {
  _logFromScorebord = fromScoreboard;
  engine::Credentials& store = GetWorld().Service<engine::Credentials>();
  // Read before Remember can overwrite the store, because _showPrivacy compares the fields with
  // what was remembered until now.
  const std::string rememberedName = store.Get(UserNameKey).value_or("");
  const std::string rememberedPassword = store.Get(PassWordKey).value_or("");
  // A panel counts only when both of its fields are linked.
  const bool characterPanel = UserName && PassWord;
  const bool scoreboardPanel = UserNameScoreboard && PassWordScoreboard;
  if (!characterPanel && !scoreboardPanel) {
    if (!_zorvanApi) _zorvanApi = GetComponent<ZorvanAPI::ZorvanApi>();
    SendLogin(rememberedName, rememberedPassword);
    return;
  }
  // True when nothing is remembered, or when name and password both differ from the character
  // panel's fields. With "user1" remembered and typed again, a new password alone leaves it false.
  _showPrivacy = (rememberedName.empty() && rememberedPassword.empty()) ||
                 (rememberedName != TextOf(UserName.Get()) && rememberedPassword != TextOf(PassWord.Get()));
  if (IsOn(RememberUser.Get())) Remember(UserName.Get(), PassWord.Get());
  // With both toggles on, the scoreboard's fields are written last and are the ones that stay.
  if (IsOn(RememberUserScoreboard.Get())) Remember(UserNameScoreboard.Get(), PassWordScoreboard.Get());
  engine::ui::InputField* name = fromScoreboard ? UserNameScoreboard.Get() : UserName.Get();
  engine::ui::InputField* password = fromScoreboard ? PassWordScoreboard.Get() : PassWord.Get();
  if (HasText(name) && HasText(password)) {
    SendLogin(name->GetText(), password->GetText());
    return;
  }
  if (_sessionCopies.Empty()) return;
  _showPrivacy = false;
  // Tells LoginDone to leave the copies alone. At least one field of the panel is empty here, so
  // copying the fields again would lose what was just used.
  _logFromTemp = true;
  SendLogin(_sessionCopies.UserName, _sessionCopies.PassWord);
}

void ZorvanExample::LoginStart() {
  _startLogin = true;
  LogIn(false);
}

void ZorvanExample::LogInForInputfield() {
  // Without this check a half-filled form would make LogIn fall back on the session copies and log
  // in with those.
  if (HasText(UserName.Get()) && HasText(PassWord.Get())) LogIn(false);
}

void ZorvanExample::SendLogin(const std::string& name, const std::string& password) {
  if (!_zorvanApi) return;
  // Held apart from _loggedInName, which takes it over only in LoginDone, so that a refused login
  // names nobody as logged in.
  _sentName = name;
  _zorvanApi->Login(
      name, password, [this](const std::string& error) { LoginFailed(error); }, [this] { LoginDone(); });
}

void ZorvanExample::LoginDone() {
  _zorvanApi->CheckUserLogedIn();
  const bool firstStart = DataManager::INSTANCE && DataManager::INSTANCE->GetFirstStart();
  // The dialogue is kept for a login made by hand after the first start, and shown once.
  // ShowLoginDialogue stands last because it acts as well as answers: it is called only when the
  // other conditions hold, and when it returns false a later login may try again.
  if (CharacterMenu && !firstStart && !_dialogueShowed && !_startLogin && !_logFromTemp &&
      CharacterMenu->ShowLoginDialogue()) {
    engine::Log::Info("[INTRO TEXT] Zorvan login");
    _dialogueShowed = true;
  }
  if (Login && _showPrivacy) {
    Login->SetActive(false);
    if (Privacy) Privacy->SetActive(true);
  }
  Show(FeedbackFieldLogin.Get(), "");
  Show(FeedbackFieldLoginScoreboard.Get(), "");
  // Must be set before AddScore and GetLeaderBoard below, which do nothing while it is false.
  _isLogged = true;
  _loggedInName = _sentName;
  AddScore(DataManager::INSTANCE ? DataManager::INSTANCE->GetScore() : 0);
  if (_startLogin) {
    if (CharacterMenu) CharacterMenu->SetAlreadyLogin();
  } else if (CharacterMenu) {
    // The character panel's name goes first, then the scoreboard's. When both are empty after a
    // login from the copies, the copied name is used.
    std::string name = HasText(UserName.Get()) ? TextOf(UserName.Get()) : TextOf(UserNameScoreboard.Get());
    if (name.empty() && _logFromTemp) name = _sessionCopies.UserName;
    TellLoggedIn(true, name);
  }
  if (CharacterMenu) {
    if (!_logFromTemp) {
      // Keeps what was typed in the panel that the login came from, so that LogIn can use it later
      // in this run when the fields are empty, even if the player did not ask to be remembered.
      const bool scoreboard = _logFromScorebord;
      _sessionCopies = {TextOf(scoreboard ? UserNameScoreboard.Get() : UserName.Get()),
                        TextOf(scoreboard ? PassWordScoreboard.Get() : PassWord.Get())};
    }
    ShowDebugControlsFor(_sessionCopies.UserName);
    // The request is not tied to the score post above: the second of delay gives the post a head
    // start, but nothing waits for its answer.
    GetLeaderBoard(1);
  }
  StartSequence(ButtonsBackAfterDelay());
  // Cleared last, as the steps above still read it. The next login then counts as made by hand,
  // unless LoginStart or the main menu's start sets it again.
  _startLogin = false;
}

void ZorvanExample::ShowDebugControlsFor(const std::string& name) {
  // Another name leaves everything as it is; debug mode is not switched off here.
  if (name != InstalledOnlineSettings(GetWorld()).DebugUserName) return;
  SetDebugMode(true);
  for (const engine::Ref<engine::GameObject>& button : buttonsToEnable) {
    if (button) button->SetActive(true);
  }
}

void ZorvanExample::LoginFailed(const std::string& /*error*/) {
  _isLogged = false;
  _loggedInName.clear();
  TellLoggedIn(false, "");
  // Both forms get the message, as the login may have come from either; the error itself is not
  // shown.
  Show(FeedbackFieldLogin.Get(), "Probeer opnieuw");
  Show(FeedbackFieldLoginScoreboard.Get(), "Probeer opnieuw");
  StartSequence(ButtonsBackAfterDelay());
}

engine::Sequence ZorvanExample::ButtonsBackAfterDelay() {
  co_await engine::WaitForSeconds{1.5};
  // Both outcomes of a login end here. The links are read after the wait, since TakeSceneLinks may
  // have put another scene's buttons in their place.
  SetUsable(LoginCharacter.Get(), true);
  SetUsable(LoginScoreboard.Get(), true);
}

void ZorvanExample::TellLoggedIn(bool logged, const std::string& name) {
  if (ScoreboardMenu) ScoreboardMenu->SetPlayerName(logged, name);
  if (CharacterMenu) CharacterMenu->SetPlayerName(logged, name);
}

void ZorvanExample::Logout() {
  _isLogged = false;
  engine::Credentials& store = GetWorld().Service<engine::Credentials>();
  // The store, the session copies and the fields are emptied together, because LogIn would take up
  // whatever was left and log the same player in again.
  store.Remove(UserNameKey);
  store.Remove(PassWordKey);
  _sessionCopies = {};
  _loggedInName.clear();
  if (DataManager::INSTANCE) DataManager::INSTANCE->SetPlayerName("");
  for (engine::ui::InputField* field :
       {UserName.Get(), PassWord.Get(), UserNameScoreboard.Get(), PassWordScoreboard.Get()})
    SetText(field, "");
  TellLoggedIn(false, "");
}

void ZorvanExample::AddScore(int score) {
  if (!_isLogged || !_zorvanApi) return;
  // A post under way has no outcome yet: whoever waits for this one must not see the last one's.
  ScoreSaved = false;
  ScoreError = false;
  // Until the answer comes both flags are false; then exactly one of them turns true. A caller can
  // therefore tell a post under way from one that ended.
  _zorvanApi->AddScore(
      score,
      [this](const std::string& error) {
        ScoreSaved = false;
        ScoreError = true;
        engine::Log::Warning("[ZorvanAPI] [Score not saved !]\n" + error);
      },
      [this](const std::string& reply) {
        ScoreSaved = true;
        ScoreError = false;
        engine::Log::Info("[ZorvanAPI] [Score saved !]\n" + reply);
      },
      1);
}

void ZorvanExample::GetLeaderBoard(float delay) {
  if (!_isLogged) return;
  if (delay > 0) {
    StartSequence(LeaderboardAfterDelay(delay));
  } else {
    RequestLeaderboard();
  }
}

engine::Sequence ZorvanExample::LeaderboardAfterDelay(float delay) {
  // Only the wait is added here; the request itself is the same as without a delay.
  co_await engine::WaitForSeconds{delay};
  RequestLeaderboard();
}

void ZorvanExample::RequestLeaderboard() {
  if (!_zorvanApi) return;
  _zorvanApi->GetLeaderBoard([this](const LeaderboardRows& rows) { ShowLeaderboard(rows); },
                             [](const std::string& error) { engine::Log::Info("LeaderBoard:\n" + error); }, 10, 1);
}

void ZorvanExample::ShowLeaderboard(const LeaderboardRows& rows) {
  // Comes before the first row, because SetScorebordText gives each row its pictures from
  // RankDico.
  if (ScoreboardMenu) ScoreboardMenu->SetUpDico();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An empty element 50 high, made before the first row, so that StackRows leaves a gap at the
    // top. A leaderboard without rows gets none.
    if (i == 0 && ScoreboardMenu && ScoreboardMenu->ScrollContent != nullptr) {
      engine::GameObject& top = GetWorld().CreateObject("SeparatorTop", ScoreboardMenu->ScrollContent);
      top.AddComponent<engine::ui::RectTransform>().SizeDelta = engine::Vector2(0, 50);
      top.AddComponent<engine::ui::Text>();
    }
    // isPlayer goes by place and not by name: it is true only at index 12, the thirteenth row.
    OnGetScoreBoard.Raise(rows[i].first, rows[i].second, i == 12);
    // Index 9 is the tenth row, which was raised just before, so the line lands below it. A list
    // of fewer than ten rows gets no line.
    if (i == 9 && ScoreboardMenu) ScoreboardMenu->SetTextLigne();
  }
}

}  // namespace padvinder
