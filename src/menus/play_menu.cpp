/*
 * Runs the play page as button handlers over scene references that may be null. OnEnable fills the
 * card, subscribes the handlers once and sets the resting state. The handlers come in pairs that
 * undo each other's changes: GoToPlay with GoToHome, GoToCharacter with GoToPlayMenu,
 * GoToWorldSelect with BackFromWorldSelect. A change to what one of them shows or disables usually
 * needs its counterpart in the other. Delays and the globe's scaling run as sequences, and the
 * page lock and the scaling keep handles so that a new run replaces the old one.
 */
#include "menus/play_menu.h"

#include "grid/helper.h"
#include "menus/character_selection.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_pages.h"
#include "menus/player_rotation.h"
#include "menus/world_selection.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/rank_text.h"
#include "story/target_position.h"

namespace padvinder {

namespace {

// Home and away share the same y, so the avatar slides purely sideways, 900 units from 557 to
// 1457.
constexpr engine::Vector2 PlayersHome{557, -330};
constexpr engine::Vector2 PlayersAway{1457, -330};
constexpr engine::Vector2 RanksAway{-1000, -117};
constexpr float RanksY = -117;
constexpr float HomeBarAway = -2400;
constexpr float PlayPageAway = 2200;
constexpr engine::Vector3 GlobeRest{0, -25, 0};

// False without a manager as well as during a first start, so callers need no check of their own.
bool IntroRuns() { return MainMenuManager::INSTANCE && !MainMenuManager::INSTANCE->IsFirstStart; }

void SetAnswers(engine::ui::Button* button, bool interactable) {
  if (button != nullptr) button->Interactable = interactable;
}

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetCanRotate(TargetPosition* players, bool canRotate) {
  if (players == nullptr) return;
  if (auto* rotation = players->GetComponent<PlayerRotation>()) rotation->CanRotate = canRotate;
}

// Binds a member function to the button's click. A null button is skipped, which lets OnEnable
// list its wiring without checks.
void Subscribe(engine::ui::Button* button, PlayMenu* menu, void (PlayMenu::*handler)()) {
  if (button != nullptr) button->OnClick.Subscribe([menu, handler] { (menu->*handler)(); }, menu);
}

}  // namespace

void PlayMenu::Fields(engine::FieldVisitor& f) {
  f("RankImage", RankImage);
  f("_rankImages", _rankImages);
  f("RankNumber", RankNumber);
  f("ScoreNumber", ScoreNumber);
  f("Score", Score);
  f("Rank", Rank);
  f("RankName", RankName);
  f("PlayerName", PlayerName);
  f("Lens", Lens);
  f("WorldSelect", WorldSelect);
  f("BackToMainMenu", BackToMainMenu);
  f("BackToPlayMenu", BackToPlayMenu);
  f("CharacterButton", CharacterButton);
  f("Players", Players);
  f("Ranks", Ranks);
  f("PlanetBack", PlanetBack);
  f("PlanetScaleSpeed", PlanetScaleSpeed);
  f("WorldCube", WorldCube);
  f("WorldButton", WorldButton);
  f("ScorebordButton", ScorebordButton);
  f("ScorebordPlayMenuButton", ScorebordPlayMenuButton);
  f("WorldInfoButtons", WorldInfoButtons);
  f("SaveTextButton", SaveTextButton);
  f("PlayButton", PlayButton);
  f("HomeBar", HomeBar);
  f("PlayPage", PlayPage);
}

// The button is expected on the second child, index 1. A null object or fewer than two children
// gives nullptr, which the callers accept.
engine::ui::Button* PlayMenu::BackButtonOf(const engine::GameObject* back) {
  if (back == nullptr || back->Children().size() < 2) return nullptr;
  return back->Children()[1]->GetComponent<engine::ui::Button>();
}

void PlayMenu::OnEnable() {
  // Enabling the object again must not subscribe the handlers a second time, or one tap would run
  // them twice. The early return also skips the card's texts and the resting state below.
  if (_wired) return;
  _wired = true;
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (const DataManager* data = DataManager::INSTANCE.Get()) {
    if (ScoreNumber != nullptr) ScoreNumber->SetText(std::to_string(data->GetScore()));
    if (PlayerName != nullptr) PlayerName->SetText("Welkom " + data->GetPlayerName());
    // The member RankName hides the function of the same name, hence the namespace in front of the
    // call.
    if (RankName != nullptr) RankName->SetText(padvinder::RankName(*data));
  }
  SetRankImage();
  Show(BackToPlayMenu, false);
  Show(BackToMainMenu, true);
  Subscribe(BackButtonOf(BackToPlayMenu), this, &PlayMenu::GoToPlayMenu);
  Subscribe(SaveTextButton, this, &PlayMenu::GoToPlayMenu);
  Subscribe(BackButtonOf(BackToMainMenu), this, &PlayMenu::GoToHome);
  Subscribe(PlayButton, this, &PlayMenu::GoToPlay);
  Subscribe(CharacterButton, this, &PlayMenu::GoToCharacter);
  Subscribe(WorldButton, this, &PlayMenu::GoToWorldSelect);
  if (PlanetBack != nullptr)
    Subscribe(PlanetBack->GetComponentInChildren<engine::ui::Button>(true), this, &PlayMenu::BackFromWorldSelect);
  Subscribe(ScorebordPlayMenuButton, this, &PlayMenu::GoToScoreboard);
  SetCanRotate(Players, false);
  for (engine::GameObject* planet : WorldCube) {
    if (auto* world = planet != nullptr ? planet->GetComponent<WorldSelection>() : nullptr) world->CheckUnlock();
  }
  // At rest the planets' colliders are off and the world button's is on; GoToWorldSelect swaps
  // them.
  SetPlanetColliders(false);
  if (engine::ui::Collider2D* collider = WorldButtonCollider()) collider->SetEnabled(true);
  ShowInfoButtons(false);
}

void PlayMenu::SetRankImage() {
  const DataManager* data = DataManager::INSTANCE.Get();
  if (data == nullptr) return;
  const int rank = data->GetPlayerRank();
  // Ranks count from 0 to 9 here, and one outside that range leaves the badge and text as they
  // were. Rank 3 takes _rankImages[3] and reads "Rang 4". The image list has its own length check,
  // so a short list still lets the number update.
  if (rank < 0 || rank >= RankCount) return;
  if (RankImage != nullptr && static_cast<std::size_t>(rank) < _rankImages.size()) {
    RankImage->Sprite = _rankImages[static_cast<std::size_t>(rank)];
  }
  if (RankNumber != nullptr) RankNumber->SetText("Rang " + std::to_string(rank + 1));
}

// Entries can be null, since these are unchecked scene references; FadeCard skips them.
std::vector<engine::ui::Graphic*> PlayMenu::CardGraphics() const {
  return {RankImage, RankNumber, RankName, Rank, Score, ScoreNumber, Lens, PlayerName};
}

void PlayMenu::FadeCard(float alpha, float seconds) const {
  for (engine::ui::Graphic* graphic : CardGraphics()) {
    if (graphic != nullptr) graphic->CrossFadeAlpha(alpha, seconds, false);
  }
}

engine::ui::Collider2D* PlayMenu::WorldButtonCollider() const {
  return WorldButton != nullptr ? WorldButton->GetComponent<engine::ui::Collider2D>() : nullptr;
}

void PlayMenu::SetPlanetColliders(bool enabled) const {
  for (engine::GameObject* planet : WorldCube) {
    if (auto* collider = planet != nullptr ? planet->GetComponent<engine::Collider>() : nullptr) {
      collider->SetEnabled(enabled);
    }
  }
}

void PlayMenu::ShowInfoButtons(bool shown) const {
  for (engine::GameObject* button : WorldInfoButtons) Show(button, shown);
}

void PlayMenu::SetInteractable(float time) {
  // The earlier wait has to stop first. If a second change came 0.4 s after the first, the old
  // timer would otherwise unlock the page 0.2 s later, in the middle of the new 0.6 s lock.
  _interactable.Stop();
  _interactable = StartSequence(Interactable(time));
}

engine::Sequence PlayMenu::Interactable(float time) {
  if (_canvasGroup != nullptr) _canvasGroup->Interactable = false;
  co_await engine::WaitForSeconds{time};
  if (_canvasGroup != nullptr) _canvasGroup->Interactable = true;
}

void PlayMenu::GoToPlay() {
  SetInteractable(PageChange);
  if (IntroRuns()) SetAnswers(ScorebordPlayMenuButton, false);
  // The two slides mirror GoToHome: here the bar leaves for -2400 while the page comes to 0, there
  // the page leaves for 2200 while the bar comes to 0.
  if (HomeBar != nullptr) HomeBar->SetTarget(HomeBarAway);
  if (PlayPage != nullptr) PlayPage->SetTarget(0);
  MenuPages::Page("/spelen");
}

void PlayMenu::GoToHome() {
  SetInteractable(PageChange);
  if (PlayPage != nullptr) PlayPage->SetTarget(PlayPageAway);
  if (HomeBar != nullptr) HomeBar->SetTarget(0);
  MenuPages::Page("/");
}

// Switches the whole objects off, so they vanish; SetAnswers only changes whether a button reacts.
void PlayMenu::ShowPageButtons(bool shown) const {
  for (engine::ui::Button* button : {ScorebordPlayMenuButton, WorldButton, CharacterButton}) {
    if (button != nullptr) button->GetGameObject().SetActive(shown);
  }
}

void PlayMenu::GoToCharacter() {
  SetInteractable(PageChange);
  // The character page lies over this one: its buttons would show through.
  ShowPageButtons(false);
  SetAnswers(ScorebordPlayMenuButton, false);
  SetAnswers(CharacterButton, false);
  FadeCard(0, 0.2f);
  Show(BackToPlayMenu, true);
  Show(BackToMainMenu, false);
  Show(PlanetBack, false);
  // The avatar may be turned only while the character page is open: OnEnable and GoToPlayMenu both
  // switch this off.
  SetCanRotate(Players, true);
  if (CharacterSelection* page = CharacterSelection::INSTANCE.Get()) page->OnCharacterClick();
  MenuPages::Page("/spelen/karakter");
}

void PlayMenu::GoToWorldSelect() {
  SetInteractable(PageChange);
  SetAnswers(ScorebordPlayMenuButton, false);
  ShowInfoButtons(true);
  // The world button gives up its collider and its answers while the planets' colliders take over
  // below; BackFromWorldSelect hands both back.
  if (engine::ui::Collider2D* collider = WorldButtonCollider()) collider->SetEnabled(false);
  SetAnswers(WorldButton, false);
  SetAnswers(CharacterButton, false);
  ScalePlanet(GlobeScaleOpen);
  if (Players != nullptr) Players->SetTarget(PlayersAway, TargetReachedAction::Nothing, 0);
  if (Ranks != nullptr) Ranks->SetTarget(RanksAway, TargetReachedAction::Nothing, 0);
  if (PlayerName != nullptr) PlayerName->CrossFadeAlpha(0, 0.1f, false);
  Show(PlanetBack, true);
  Show(BackToMainMenu, false);
  Show(BackToPlayMenu, false);
  SetPlanetColliders(true);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("TriggerIn");
  MenuPages::Page("/spelen/wereld");
}

void PlayMenu::BackFromWorldSelect() {
  SetInteractable(PageChange);
  SetPlanetColliders(false);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("TriggerOut");
  ScalePlanet(GlobeScale);
  if (Players != nullptr) Players->SetTarget(PlayersHome, TargetReachedAction::Nothing, 0);
  if (Ranks != nullptr) Ranks->SetTargetY(RanksY);
  if (PlayerName != nullptr) PlayerName->CrossFadeAlpha(1, 0.8f, false);
  Show(PlanetBack, false);
  Show(BackToPlayMenu, false);
  Show(BackToMainMenu, true);
  // These two buttons are disabled through SetEnabled, apart from the page's Interactable flag, so
  // they stay off for 2 s although the page lock ends after 0.6 s.
  if (engine::ui::Button* back = BackButtonOf(BackToMainMenu)) {
    back->SetEnabled(false);
    StartSequence(ReEnableButton(back, 2));
  }
  if (ScorebordPlayMenuButton != nullptr) {
    ScorebordPlayMenuButton->SetEnabled(false);
    StartSequence(ReEnableButton(ScorebordPlayMenuButton, 2));
  }
  SetAnswers(CharacterButton, true);
  SetAnswers(WorldButton, true);
  if (engine::ui::Collider2D* collider = WorldButtonCollider()) collider->SetEnabled(true);
  ShowInfoButtons(false);
}

void PlayMenu::GoToScoreboard() {
  // Raising the event runs the back button's own subscribers, GoToHome among them once OnEnable
  // has wired it. The board is then placed at x -1920 before the scoreboard button's subscribers
  // run, so they start from that position.
  if (engine::ui::Button* back = BackButtonOf(BackToMainMenu)) back->OnClick.Raise();
  if (engine::GameObject* board = GetWorld().Find("ScoreBord")) {
    if (auto* rect = board->GetComponent<engine::ui::RectTransform>()) rect->AnchoredPosition = {-1920, 0};
  }
  if (ScorebordButton != nullptr) ScorebordButton->OnClick.Raise();
}

// Serves both the character page's back button and SaveTextButton. It restores the card, the page
// buttons and the back buttons, and tells the character page last, as GoToCharacter does when
// opening it.
void PlayMenu::GoToPlayMenu() {
  SetInteractable(PageChange);
  ShowPageButtons(true);
  ResetPlanetRotation();
  FadeCard(1, 0.8f);
  Show(BackToMainMenu, true);
  Show(BackToPlayMenu, false);
  Show(PlanetBack, false);
  SetAnswers(CharacterButton, true);
  SetCanRotate(Players, false);
  if (CharacterSelection* page = CharacterSelection::INSTANCE.Get()) page->GoToPlayMenu();
}

void PlayMenu::EnableScoreboardButton() {
  if (ScorebordPlayMenuButton == nullptr) return;
  ScorebordPlayMenuButton->SetEnabled(false);
  // The button comes back after 2 s when IntroRuns holds and after 1 s otherwise.
  StartSequence(ReEnableButton(ScorebordPlayMenuButton, IntroRuns() ? 2.0f : 1.0f));
}

engine::Sequence PlayMenu::ReEnableButton(engine::ui::Button* button, float seconds) {
  // The button can be destroyed during the wait, so it is held by a Ref and tested again before
  // use instead of relying on the raw pointer.
  engine::Ref<engine::ui::Button> kept(button);
  co_await engine::WaitForSeconds{seconds};
  if (kept) kept->SetEnabled(true);
}

void PlayMenu::ResetPlanetRotation() {
  // The same angles as in PlanetRotation::ResetRotation, a turn of -25 about y; keep the two in
  // step.
  if (WorldSelect != nullptr) WorldSelect->SetLocalEulerAngles(GlobeRest);
}

void PlayMenu::ScalePlanet(float target) {
  // Two runs at once would pull the scale towards different goals, such as 500 and 650, and could
  // keep each other from finishing.
  _planetScale.Stop();
  _planetScale = StartSequence(PlanetScale(target));
}

engine::Sequence PlayMenu::PlanetScale(float target) {
  if (WorldSelect == nullptr) co_return;
  const engine::Vector3 goal(target, target, target);
  float s = 0;
  // The strength s grows with time up to 0.1, which softens the start. With frames of 0.02 s and a
  // speed of 1, the first step covers 0.0004 of the gap, and from the fifth on 0.002: with 150 to
  // go, that is 0.3 per axis. The loop stops within 0.001 of the goal without snapping to it, and
  // PlanetScaleSpeed must be above zero for the gap to close.
  while ((WorldSelect->LocalScale() - goal).Magnitude() > 0.001f) {
    const float dt = GetWorld().Time().DeltaTime();
    s = engine::Mathf::MoveTowards(s, 0.1f, dt);
    const engine::Vector3 scale = WorldSelect->LocalScale();
    WorldSelect->SetLocalScale(scale + (goal - scale) * (s * dt * PlanetScaleSpeed));
    co_await engine::NextFrame{};
  }
}

engine::Sequence PlayMenu::ShowOrion() { co_await engine::NextFrame{}; }

}  // namespace padvinder
