#include "online/scoreboard.h"

#include "online/zorvan_example.h"
#include "platform/game_object.h"
#include "platform/transform.h"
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

void Show(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

// "GhostWingKapitein" -> "Ghost Wing Kapitein": a space before each capital that follows no space.
std::string Spaced(std::string_view text) {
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
  const int rank = DataManager::INSTANCE ? DataManager::INSTANCE->GetPlayerRank() : 0;
  return Spaced(engine::EnumNames<Rank>::Names[std::clamp(rank, 0, ScoreInfo::RankCount - 1)]);
}

}  // namespace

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
  f("LoginButtonText", LoginButtonText);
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
}

void Scoreboard::OnEnable() { ZorvanExample::OnGetScoreBoard.Subscribe(this, &Scoreboard::SetScorebordText); }

void Scoreboard::OnDisable() { ZorvanExample::OnGetScoreBoard.Unsubscribe(this, &Scoreboard::SetScorebordText); }

void Scoreboard::SetUpDico() {
  if (!RankDico.empty()) return;
  SetActive(LogginMessage, false);
  SetActive(ScoreboardText, true);
  SetActive(ScoreboardTextToHide, true);
  for (engine::GameObject* heading : BoardTexts) SetActive(heading, true);
  for (std::size_t i = 0; i < ScoreInfo::Thresholds.size() && i < RankSprite.size(); ++i) {
    RankDico[ScoreInfo::Thresholds[i]] = RankSprite[i];
  }
}

void Scoreboard::SetScorebordText(const std::string& playerName, int score, bool isPlayer) {
  if (ScoreInfoTemplate == nullptr || ScrollContent == nullptr) return;
  engine::GameObject* row = GetWorld().Instantiate(ScoreInfoTemplate->GetGameObject(), ScrollContent);
  if (row == nullptr) return;
  row->SetActive(true);
  ScoreInfo* info = row->GetComponent<ScoreInfo>();
  if (info == nullptr) return;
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
    rect->AnchoredPosition = engine::Vector2(0, -top - rect->SizeDelta.y / 2);
    top += rect->SizeDelta.y;
  }
}

void Scoreboard::SetTextLigne() {
  if (ScrollContent != nullptr) {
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
  if (ScrollContent != nullptr) StackRows();
}

void Scoreboard::SetLoginButton(const char* text) { Show(LoginButtonText, text); }

void Scoreboard::SetPlayerName(bool logged, const std::string& playerName) {
  _logged = logged;
  if (!logged) {
    Show(PlayerName, "Welkom");
    SetLoginButton("INLOGGEN");
    return;
  }
  SetActive(Login, false);
  const std::string rank = RankName();
  Show(PlayerName, "Welkom\n" + Spaced(rank + "\n" + Spaced(playerName)));
  Show(LoginPlayerName, "Welkom " + rank + "\n" + Spaced(playerName) + " !");
  SetLoginButton("UITLOGGEN");
}

void Scoreboard::SetAlreadyLogin() {
  SetActive(Login, false);
  const std::string name = DataManager::INSTANCE ? DataManager::INSTANCE->GetPlayerName() : std::string();
  Show(AlreadyLogginTMPro, "Welkom " + RankName() + " " + name + "\nJe bent al ingelogd");
  SetActive(AlreadyLogin, true);
  SetLoginButton("UITLOGGEN");
}

void Scoreboard::GoToLogin() {
  if (ZorvanAPI != nullptr && ZorvanAPI->IsLogged()) {
    SetAlreadyLogin();
  } else {
    SetLoginButton("INLOGGEN");
  }
  SetActive(LogginMessage, false);
  SetActive(BackToScoreboardButton, true);
  SetActive(BackToMainMenuButton, false);
}

void Scoreboard::LoginBack() {
  SetActive(BackToMainMenuButton, true);
  SetActive(BackToScoreboardButton, false);
  ResetWelcomScreen();
  SetActive(LogginMessage, !_logged);
}

void Scoreboard::ResetWelcomScreen() {
  Show(LoginPlayerName, "");
  SetActive(Login, true);
}

void Scoreboard::Logout() {
  if (ZorvanAPI != nullptr) ZorvanAPI->Logout();
  if (ScrollContent != nullptr) {
    for (int i = ScrollContent->ChildCount() - 1; i >= 0; --i) {
      GetWorld().Destroy(&ScrollContent->GetChild(i)->Owner());
    }
  }
  SetActive(ScoreboardText, false);
  SetActive(ScoreboardTextToHide, false);
  SetActive(LogginMessage, true);
  SetActive(AlreadyLogin, false);
  SetActive(Login, true);
  SetLoginButton("INLOGGEN");
}

}  // namespace padvinder
