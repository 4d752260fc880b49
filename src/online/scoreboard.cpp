/*
 * Fills the score screen's list with rows and slides a login page over it and away again. Rows
 * arrive through the static OnGetScoreBoard event while the component is enabled; a row is a copy
 * of the template, and the list is then stacked by hand. GoToLogin and LoginBack start sequences
 * that share one handle, so one stops the other; the sequences only set a target height, and
 * Update moves the page towards it. Logging in is left to the ZorvanExample controller, which
 * reports back through SetPlayerName.
 */
#include "online/scoreboard.h"

#include "online/zorvan_example.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/player_data_serializable.h"
#include "progression/score_info.h"

namespace padvinder {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

void Fade(engine::GameObject* object, float alpha, float seconds) {
  if (auto* graphic = object != nullptr ? object->GetComponent<engine::ui::Graphic>() : nullptr) {
    graphic->CrossFadeAlpha(alpha, seconds, false);
  }
}

void Fade(engine::ui::Graphic* graphic, float alpha, float seconds) {
  if (graphic != nullptr) graphic->CrossFadeAlpha(alpha, seconds, false);
}

// The page slides as the menu's movers do: this share of the way left each 60th of a second.
constexpr float SlideShare = 0.12f;

void Show(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

// "GhostWingKapitein" -> "Ghost Wing Kapitein": a space before each capital that follows no space.
std::string Spaced(std::string_view text) {
  // The test looks at the character before in the input, so text that is already spaced comes
  // through unchanged. Only A to Z count as capitals, and a run of them is split as well: "ABC"
  // gives "A B C".
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i > 0 && c >= 'A' && c <= 'Z' && text[i - 1] != ' ') out += ' ';
    out += c;
  }
  return out;
}

std::string RankName() {
  using Rank = PlayerDataSerializable::PlayerRank;
  // Without a DataManager the rank counts as 0, the first. The clamp keeps a rank outside 0 to
  // RankCount - 1 from reading beyond the names.
  const int rank = DataManager::INSTANCE ? DataManager::INSTANCE->GetPlayerRank() : 0;
  return Spaced(engine::EnumNames<Rank>::Names[std::clamp(rank, 0, ScoreInfo::RankCount - 1)]);
}

}  // namespace

// A link added to the class has to be listed here too, or the visitor does not see it. RankDico is
// left out because SetUpDico fills it at run time.
void Scoreboard::Fields(engine::FieldVisitor& f) {
  f("RankSprite", RankSprite);
  f("BoardTexts", BoardTexts);
  f("ScoreboardText", ScoreboardText);
  f("ScoreboardTextToHide", ScoreboardTextToHide);
  f("ScoreInfoTemplate", ScoreInfoTemplate);
  f("ScrollContent", ScrollContent);
  f("SeparatorTemplate", SeparatorTemplate);
  f("LogginMessage", LogginMessage);
  f("Login", Login);
  f("LoginMenu", LoginMenu);
  f("LoginButton", LoginButton);
  f("LoginButtonText", LoginButtonText);
  f("Panel", Panel);
  f("LoginSend", LoginSend);
  f("LogoutButton", LogoutButton);
  f("LoginPlayerName", LoginPlayerName);
  f("AlreadyLogin", AlreadyLogin);
  f("AlreadyLogginTMPro", AlreadyLogginTMPro);
  f("PlayerName", PlayerName);
  f("BackToMainMenuButton", BackToMainMenuButton);
  f("BackToScoreboardButton", BackToScoreboardButton);
  f("ZorvanAPI", ZorvanAPI);
}

void Scoreboard::Start() {
  for (engine::GameObject* heading : BoardTexts) SetActive(heading, false);
  SetActive(ScoreboardText, false);
  SetActive(ScoreboardTextToHide, false);
  SetActive(BackToScoreboardButton, false);
  SetActive(BackToMainMenuButton, true);
  SetActive(LogginMessage, true);
  // A fade of 0 seconds hides the dimmer without a transition. Its RaycastTarget goes off too, so
  // that the invisible picture does not take the clicks meant for the screen.
  Fade(Panel, 0, 0);
  if (Panel != nullptr) Panel->RaycastTarget = false;
  // Set directly, without sliding: _loginPageTarget starts at the same height, so Update leaves
  // the page there until OpenLogin changes the target.
  if (LoginMenu != nullptr) LoginMenu->AnchoredPosition.y = LoginPageAway;
  if (auto* button = LoginButton != nullptr ? LoginButton->GetComponent<engine::ui::Button>() : nullptr) {
    button->OnClick.Subscribe(this, &Scoreboard::GoToLogin);
  }
  if (auto* back =
          BackToScoreboardButton != nullptr ? BackToScoreboardButton->GetComponent<engine::ui::Button>() : nullptr) {
    back->OnClick.Subscribe(this, &Scoreboard::LoginBack);
  }
  if (LoginSend != nullptr) {
    LoginSend->OnClick.Subscribe(
        [this] {
          // Looked up at each click and not once in Start, because the controller can be replaced
          // in between. The argument true makes it read the scoreboard's own input fields.
          if (ZorvanExample* controller = Controller()) controller->LogIn(true);
        },
        this);
  }
  if (LogoutButton != nullptr) LogoutButton->OnClick.Subscribe(this, &Scoreboard::Logout);
}

void Scoreboard::Update() {
  if (LoginMenu == nullptr) return;
  float& y = LoginMenu->AnchoredPosition.y;
  // Scales the share to the frame time: at 60 frames a second it is 0.12, at 30 frames 0.24. The
  // clamp keeps a long frame from carrying the page past its target; from about 0.14 seconds on,
  // one frame covers the whole way.
  const float share = engine::Mathf::Clamp01(GetWorld().Time().DeltaTime() * 60 * SlideShare);
  // Within one unit the page snaps to the target, which a share of the remaining way would only
  // approach. Sliding in at 60 frames a second, it goes from 1000 to 880, then to 774.4.
  y = std::abs(_loginPageTarget - y) < 1 ? _loginPageTarget : y + (_loginPageTarget - y) * share;
}

// The event is static and outlives the component, so this must stay paired with OnDisable. Rows
// raised while the screen is disabled are not added later.
void Scoreboard::OnEnable() { ZorvanExample::OnGetScoreBoard.Subscribe(this, &Scoreboard::SetScorebordText); }

void Scoreboard::OnDisable() { ZorvanExample::OnGetScoreBoard.Unsubscribe(this, &Scoreboard::SetScorebordText); }

void Scoreboard::SetUpDico() {
  // A filled RankDico is also the mark that the headings were shown, so later leaderboards return
  // here.
  if (!RankDico.empty()) return;
  SetActive(LogginMessage, false);
  SetActive(ScoreboardText, true);
  SetActive(ScoreboardTextToHide, true);
  for (engine::GameObject* heading : BoardTexts) SetActive(heading, true);
  // Pairs thresholds and pictures by index and stops at the shorter list; a threshold without a
  // picture gets no entry.
  for (std::size_t i = 0; i < ScoreInfo::Thresholds.size() && i < RankSprite.size(); ++i) {
    RankDico[ScoreInfo::Thresholds[i]] = RankSprite[i];
  }
}

void Scoreboard::SetScorebordText(const std::string& playerName, int score, bool isPlayer) {
  if (ScoreInfoTemplate == nullptr || ScrollContent == nullptr) return;
  engine::GameObject* row = GetWorld().Instantiate(ScoreInfoTemplate->GetGameObject(), ScrollContent);
  if (row == nullptr) return;
  // Switched on explicitly, so the template itself can stay inactive in the scene.
  row->SetActive(true);
  ScoreInfo* info = row->GetComponent<ScoreInfo>();
  if (info == nullptr) return;
  // While RankDico is empty the row keeps the pictures that came with its template.
  if (!RankDico.empty()) {
    // The map runs by threshold, which is rank order.
    info->RankSprites.clear();
    for (const auto& [threshold, sprite] : RankDico) info->RankSprites.push_back(sprite);
  }
  info->Init(playerName, score, isPlayer);
  StackRows();
}

void Scoreboard::StackRows() {
  float top = 0;
  for (int i = 0; i < ScrollContent->ChildCount(); ++i) {
    auto* rect = ScrollContent->GetChild(i)->Owner().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) continue;
    // The position is that of the element's middle, measured downwards from the top. A first
    // element 50 high sits at -25; a second one 100 high then sits at -50 - 50 = -100. Children
    // without a RectTransform take no room.
    rect->AnchoredPosition = engine::Vector2(0, -top - rect->SizeDelta.y / 2);
    top += rect->SizeDelta.y;
  }
}

void Scoreboard::SetTextLigne() {
  if (ScrollContent != nullptr) {
    // The line is an element of its own, 30 high, for which StackRows keeps room. The copied
    // picture hangs below it as a child, so it is not stacked itself.
    engine::GameObject& line = GetWorld().CreateObject("Separator", ScrollContent);
    line.AddComponent<engine::ui::RectTransform>().SizeDelta = engine::Vector2(0, 30);
    line.AddComponent<engine::ui::Text>();
    if (SeparatorTemplate != nullptr) {
      if (engine::GameObject* copy = GetWorld().Instantiate(*SeparatorTemplate, &line.GetTransform())) {
        copy->SetActive(true);
        copy->GetTransform().SetLocalPosition(engine::Vector3(900, 0, 0));
        copy->GetTransform().SetLocalScale(engine::Vector3(2, 2, 2));
      }
    }
  }
  SetActive(ScoreboardText, true);
  SetActive(ScoreboardTextToHide, true);
  // Stacks here as well, since no further row may follow to do it.
  if (ScrollContent != nullptr) StackRows();
}

// Both sources can be empty, so callers check the result for null.
ZorvanExample* Scoreboard::Controller() const { return ZorvanAPI ? ZorvanAPI.Get() : ZorvanExample::INSTANCE.Get(); }

void Scoreboard::SetLoginButton(const char* text) { Show(LoginButtonText, text); }

void Scoreboard::SetPlayerName(bool logged, const std::string& playerName) {
  _logged = logged;
  if (!logged) {
    Show(PlayerName, "Welkom");
    SetLoginButton("INLOGGEN");
    return;
  }
  // Hides only the form; ResetWelcomScreen brings it back when the page closes or the player logs
  // out.
  SetActive(Login, false);
  const std::string rank = RankName();
  Show(PlayerName, "Welkom\n" + Spaced(rank + "\n" + Spaced(playerName)));
  Show(LoginPlayerName, "Welkom " + rank + "\n" + Spaced(playerName) + " !");
  SetLoginButton("UITLOGGEN");
}

void Scoreboard::SetAlreadyLogin() {
  SetActive(Login, false);
  // The name of this run's login, which is saved only when the player asked to be remembered.
  const ZorvanExample* controller = Controller();
  const std::string name = controller != nullptr ? controller->LoggedInName() : std::string();
  Show(AlreadyLogginTMPro, "Welkom " + RankName() + " " + name + "\nJe bent al ingelogd");
  SetActive(AlreadyLogin, true);
  SetLoginButton("UITLOGGEN");
}

void Scoreboard::SetLoginButtonUsable(bool usable) const {
  if (auto* button = LoginButton != nullptr ? LoginButton->GetComponent<engine::ui::Button>() : nullptr) {
    button->Interactable = usable;
  }
}

void Scoreboard::ShowBackButtons(bool toScoreboard) const {
  SetActive(BackToScoreboardButton, toScoreboard);
  SetActive(BackToMainMenuButton, !toScoreboard);
}

void Scoreboard::GoToLogin() {
  // A closing still in its waits would otherwise run on and undo the opening, putting the login
  // button back and freeing the screen behind the dimmer.
  _loginMove.Stop();
  if (const ZorvanExample* controller = Controller(); controller != nullptr && controller->IsLogged()) {
    SetAlreadyLogin();
  } else {
    SetLoginButton("INLOGGEN");
  }
  OnPage.Raise("/score/inloggen");
  _loginMove = StartSequence(OpenLogin());
}

engine::Sequence Scoreboard::OpenLogin() {
  Fade(LogginMessage, 0, 0.2f);
  Fade(Panel, 1, 0.6f);
  if (Panel != nullptr) Panel->RaycastTarget = true;
  SetLoginButtonUsable(false);
  if (LoginButton != nullptr) LoginButton->AnchoredPosition = LoginButtonAway;
  ShowBackButtons(true);
  co_await engine::WaitForSeconds{0.15f};
  // Only sets the target; Update does the sliding from the next frames on.
  _loginPageTarget = LoginPageShown;
}

void Scoreboard::LoginBack() {
  _loginMove.Stop();
  _loginMove = StartSequence(CloseLogin());
}

engine::Sequence Scoreboard::CloseLogin() {
  _loginPageTarget = LoginPageAway;
  auto* back = BackToMainMenuButton != nullptr ? BackToMainMenuButton->GetComponent<engine::ui::Button>() : nullptr;
  // The button is shown at once but takes no press for the first 0.15 seconds, so a quick second
  // press does not also leave the screen.
  if (back != nullptr) back->Interactable = false;
  ShowBackButtons(false);
  co_await engine::WaitForSeconds{0.15f};
  if (back != nullptr) back->Interactable = true;
  ResetWelcomScreen();
  if (LoginButton != nullptr) LoginButton->AnchoredPosition = LoginButtonShown;
  SetLoginButtonUsable(true);
  co_await engine::WaitForSeconds{0.2f};
  // _logged is read after the waits, so a login that came through meanwhile counts. For a player
  // still logged out, activating the message is not enough: OpenLogin faded it to 0, so it is
  // faded in again as well.
  SetActive(LogginMessage, !_logged);
  if (!_logged) Fade(LogginMessage, 1, 0.4f);
  Fade(Panel, 0, 0.2f);
  co_await engine::WaitForSeconds{0.2f};
  // The dimmer gives the clicks back only when its fade of 0.2 seconds has had time to end.
  if (Panel != nullptr) Panel->RaycastTarget = false;
}

void Scoreboard::ResetWelcomScreen() {
  Show(LoginPlayerName, "");
  SetActive(Login, true);
}

void Scoreboard::Logout() {
  if (ZorvanExample* controller = Controller()) controller->Logout();
  if (ScrollContent != nullptr) {
    // Runs backwards, so the indexes still to come stay valid whether or not a destroyed child
    // leaves the list at once.
    for (int i = ScrollContent->ChildCount() - 1; i >= 0; --i) {
      GetWorld().Destroy(&ScrollContent->GetChild(i)->Owner());
    }
  }
  SetActive(ScoreboardText, false);
  SetActive(ScoreboardTextToHide, false);
  SetActive(LogginMessage, true);
  SetActive(AlreadyLogin, false);
  // The screen's own welcome lines too, whichever controller answered: no greeting of the player
  // who left stays on the page or over the login form.
  ResetWelcomScreen();
  SetPlayerName(false, "");
}

}  // namespace padvinder
