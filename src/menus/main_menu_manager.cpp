/*
 * Runs the menu as a chain of coroutine sequences that wait, press buttons in code and show
 * dialogues. Awake either starts the splash or, when the save's owner already exists, shows the
 * home bar at once; both ends of the splash, played out or cut short by a touch, meet in
 * FinishSplash, which decides whether the introduction follows. That decision travels as the
 * enabled state of the event system: input is switched off on a first start, and the splash
 * sequences receive this as a false flag. Pages opened from the home bar go through OpenRootPage
 * and ClosePage, which share the open page and the button that opened it.
 */
#include "menus/main_menu_manager.h"

#include <algorithm>

#include "level/game_controller.h"
#include "menus/character_selection.h"
#include "menus/menu_pages.h"
#include "menus/play_menu.h"
#include "menus/world_select_behavior.h"
#include "menus/world_selection.h"
#include "online/scoreboard.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/timeline_player.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/dialogue_behavior.h"
#include "story/target_position.h"

namespace padvinder {

namespace {

// Shader keyword that Highlight, EnableGlow, DisableGlow and SetSelected switch on the label
// materials.
constexpr const char* Glow = "GLOW_ON";
constexpr float IntroStep = 0.8f;
constexpr float OrionWait = 1.2f;
constexpr float BarsClose = 1;
constexpr float JingleFadePerSecond = 0.5f;
constexpr float AfterJingle = 0.2f;
// Target that moves the home bar out of the way while a root page is open; its resting target is
// 0.
constexpr float HomeBarAway = -2400;

// Fades the frame out in 0.2 s, leaves it clear for 0.6 s, then fades it in over 0.8 s, so it is
// fully back after 1.6 s. The reference is tested again after the wait because it may have become
// empty meanwhile.
engine::Sequence FrameFade(engine::Ref<engine::ui::Image> frame) {
  if (frame) frame->CrossFadeAlpha(0, 0.2f, false);
  co_await engine::WaitForSeconds{0.2f + 0.6f};
  if (frame) frame->CrossFadeAlpha(1, 0.8f, false);
}

// Clears the frame instantly instead of fading it out, so the slow return starts from nothing:
// after 0.2 s of waiting it takes 2 s, and the frame is full at 2.2 s.
engine::Sequence FrameFadeFromMainMenu(engine::Ref<engine::ui::Image> frame) {
  if (frame) frame->CrossFadeAlpha(0, 0, false);
  co_await engine::WaitForSeconds{0.2f};
  if (frame) frame->CrossFadeAlpha(1, 2, false);
}

}  // namespace

// Hands the public fields to the visitor by name; a new public field needs its own line here to
// reach it. Private run state is left out.
void MainMenuManager::Fields(engine::FieldVisitor& f) {
  f("Cam", Cam);
  f("Splash", Splash);
  f("Selector", Selector);
  f("MainMenuButtonsArray", MainMenuButtonsArray);
  f("MainMenuButton", MainMenuButton);
  f("LoadingCanvas", LoadingCanvas);
  f("PlayButton", PlayButton);
  f("CharacterButton", CharacterButton);
  f("WorldButton", WorldButton);
  f("ScoreButton", ScoreButton);
  f("TotemButton", TotemButton);
  f("InfoButton", InfoButton);
  f("ScoreboardPage", ScoreboardPage);
  f("TrophyRoom", TrophyRoom);
  f("InfoScreen", InfoScreen);
  f("PageBackButtons", PageBackButtons);
  f("DebugButtons", DebugButtons);
  f("BackgroundImage", BackgroundImage);
  f("FirstTimeButton", FirstTimeButton);
  f("SkipLoginButton", SkipLoginButton);
  f("ScoreScrollContent", ScoreScrollContent);
  f("MenuMusic", MenuMusic);
  f("Dialogues01", Dialogues01);
  f("Dialogues02", Dialogues02);
  f("Dialogues03", Dialogues03);
  f("Dialogues04", Dialogues04);
  f("WorldManager", WorldManager);
  f("OrionWorld", OrionWorld);
  f("IsFirstStart", IsFirstStart);
  f("BleepClips", BleepClips);
  f("InfoClips", InfoClips);
  f("LoadClips", LoadClips);
}

engine::ui::EventSystem& MainMenuManager::CurrentEventSystem() const {
  return GetWorld().Service<engine::ui::EventSystem>();
}

void MainMenuManager::Awake() {
  TargetPosition::TargetReached.Subscribe(this, &MainMenuManager::HideSkipLogin);
  DialogueBehavior::OnDialogueClosed.Subscribe(this, &MainMenuManager::DialogueClosed);
  Scoreboard::OnPage.Subscribe(this, &MainMenuManager::ReportPage);
  if (!INSTANCE) INSTANCE = this;
  if (SkipLoginButton != nullptr) SkipLoginButton->SetActive(false);
  engine::World& world = GetWorld();
  engine::ui::EventSystem& events = CurrentEventSystem();
  // No save owner yet means the first visit of the run. The branch dereferences
  // DataManager::INSTANCE straight after adding the component, so it depends on the component
  // having registered itself by then.
  if (!DataManager::INSTANCE) {
    world.CreateObject("DataManager").AddComponent<DataManager>();
    if (!world.Preferences().HasKey(OrionStarted)) {
      DataManager& data = *DataManager::INSTANCE;
      // Only a save with nothing unlocked gets the first level and the starting sensitivity; one
      // that has progress keeps its own settings even though the introduction still runs.
      if (data.GetUnlockLevel(PlayerDataSerializable::WorldsName::Orion) == 0) {
        data.UnlockFirstLevel();
        data.SetCameraSensitivity(FirstCameraSensitivity);
      }
      // Must come before SplashFade is started below, which reads the enabled state: off gives
      // false, and false makes FinishSplash play the introduction.
      events.SetEnabled(false);
      _inputOffAtLoad = true;
      data.SetFirstStart(false);
      PlayMenu::ShowTuto = true;
    }
    _splash = StartSequence(SplashFade(events.Enabled()));
  } else {
    // True here means there is no introduction to play, so ShowNextDialogue returns at once on
    // later visits.
    IsFirstStart = true;
    engine::Log::Info("Data Manager already exists !");
    if (Splash.SplashCanvas != nullptr) Splash.SplashCanvas->GetGameObject().SetActive(false);
    if (MainMenuButton != nullptr) MainMenuButton->SetTarget(0);
    if (MenuMusic != nullptr) MenuMusic->Play();
  }
  // Resets the debug setting whenever the menu is built, so a value set by ToggleMaxScore lasts
  // only until the next time the menu scene loads.
  world.Preferences().SetInt(AlwaysMaxScore, 0);
}

void MainMenuManager::OnEnable() {
  // The setup runs once per component. Without this guard a second enabling would subscribe the
  // buttons again and collect the score lines twice.
  if (_enabledOnce) return;
  _enabledOnce = true;
  engine::World& world = GetWorld();
  if (BackgroundImage != nullptr) BackgroundImage->GetGameObject().SetActive(false);
  if (LoadingCanvas != nullptr) LoadingCanvas->GetGameObject().SetActive(false);
  for (engine::ui::Text* label : MainMenuButtonsArray) {
    if (label != nullptr) label->GetMaterial().DisableKeyword(Glow);
  }
  world.Time().SetTargetFrameRate(60);
  if (ScoreScrollContent != nullptr) {
    for (const auto& child : ScoreScrollContent->Owner().Children()) {
      if (auto* group = child->GetComponent<engine::ui::CanvasGroup>()) _scrollLines.push_back(group);
    }
  }
  // The bars start transparent so that SkipSplash can fade them in from nothing.
  if (Splash.BlackBars != nullptr) {
    for (auto* bar : Splash.BlackBars->Owner().GetComponentsInChildren<engine::ui::Image>(true)) {
      bar->CrossFadeAlpha(0, 0, false);
    }
  }
  WireButtons();
  if (GameController::FinishWorld) {
    // Cleared before the walk starts, so one finished world leads to the world selection once and
    // not on each later visit to the menu.
    GameController::FinishWorld = false;
    StartSequence(GoToWorldSelect());
  }
  AnalyticsMenu("/");
}

void MainMenuManager::Start() {
  // Repeats the switch-off because the scene load turns input back on. Update reads the same state
  // when a touch skips the splash, so without this line a first start would be taken for a later
  // one and lose its introduction.
  if (_inputOffAtLoad) CurrentEventSystem().SetEnabled(false);
  _inputOffAtLoad = false;
}

void MainMenuManager::OnDisable() {
  TargetPosition::TargetReached.Unsubscribe(this, &MainMenuManager::HideSkipLogin);
  DialogueBehavior::OnDialogueClosed.Unsubscribe(this, &MainMenuManager::DialogueClosed);
  Scoreboard::OnPage.Unsubscribe(this, &MainMenuManager::ReportPage);
  // Only the registered instance clears the reference, so a second menu component going away
  // leaves the first one registered.
  if (INSTANCE == this) INSTANCE = nullptr;
}

void MainMenuManager::Update() {
  if (!_splash.IsRunning() || GetWorld().Service<engine::Input>().TouchCount() == 0) return;
  // Stopping the sequence keeps SplashFade from reaching FinishSplash as well. With the handle
  // emptied, further touches are ignored while SkipSplash runs.
  _splash.Stop();
  _splash = {};
  StartSequence(SkipSplash(CurrentEventSystem().Enabled()));
}

// Waits for the timeline to stop playing, or for Splash.Length seconds when there is no timeline
// or it has nothing to play. A false firstStart means that the introduction is to follow.
engine::Sequence MainMenuManager::SplashFade(bool firstStart) {
  if (Splash.SplashCanvas != nullptr) Splash.SplashCanvas->GetGameObject().SetActive(true);
  if (Splash.ShortTheme != nullptr) Splash.ShortTheme->Play();
  engine::TimelinePlayer* timeline =
      Splash.SplashCanvas != nullptr ? Splash.SplashCanvas->GetComponent<engine::TimelinePlayer>() : nullptr;
  if (timeline != nullptr && timeline->Playable != nullptr) {
    timeline->Play();
    co_await engine::WaitWhile{[timeline] { return timeline->PlayState() == engine::TimelinePlayer::State::Playing; }};
  } else {
    co_await engine::WaitForSeconds{Splash.Length};
  }
  FinishSplash(firstStart);
  _splash = {};
}

// Closes the bars, then fades the jingle and the splash canvas together. A jingle at volume 1
// loses 0.5 per second and takes about 2 s, so with 1 s for the bars and 0.2 s at the end the menu
// appears after roughly 3.2 s. Without a jingle the canvas is not faded, just hidden by
// FinishSplash.
engine::Sequence MainMenuManager::SkipSplash(bool firstStart) {
  co_await FadeBars(1, BarsClose);
  engine::AudioSource* jingle = Splash.ShortTheme;
  while (jingle != nullptr && jingle->Volume() > 0) {
    const float volume = jingle->Volume() - JingleFadePerSecond * GetWorld().Time().DeltaTime();
    jingle->SetVolume(volume);
    // The last step can take the volume below 0, for example from 0.004 to -0.004, so the alpha is
    // held at 0.
    if (Splash.SplashCanvas != nullptr) Splash.SplashCanvas->Alpha = std::max(0.0f, volume);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{AfterJingle};
  FinishSplash(firstStart);
}

// Returns only once the fade is over, which lets SkipSplash await it as a step; without bars it
// finishes at once with no wait.
engine::Sequence MainMenuManager::FadeBars(float to, float seconds) {
  if (Splash.BlackBars == nullptr) co_return;
  for (auto* bar : Splash.BlackBars->Owner().GetComponentsInChildren<engine::ui::Image>(true)) {
    bar->CrossFadeAlpha(to, seconds, false);
  }
  co_await engine::WaitForSeconds{seconds};
}

void MainMenuManager::FinishSplash(bool firstStart) {
  if (Splash.SplashCanvas != nullptr) Splash.SplashCanvas->GetGameObject().SetActive(false);
  if (MenuMusic != nullptr) MenuMusic->Play();
  if (MainMenuButton != nullptr) MainMenuButton->SetTarget(0);
  // Set before FirstStart begins, because ShowNextDialogue shows nothing while IsFirstStart is
  // true.
  IsFirstStart = firstStart;
  if (!firstStart) StartSequence(FirstStart());
}

// Opens the play page after 0.8 s and the character page after 1.6 s, then shows the first
// dialogue. Input is still off during these steps; DialogueClosed switches it on.
engine::Sequence MainMenuManager::FirstStart() {
  co_await engine::WaitForSeconds{IntroStep};
  Press(PlayButton);
  co_await engine::WaitForSeconds{IntroStep};
  Press(CharacterButton);
  ShowNextDialogue(Dialogues01.Get());
}

// Raises the click event directly instead of going through the event system, so scripted steps
// work while input is switched off.
void MainMenuManager::Press(engine::ui::Button* button) {
  if (button != nullptr) button->OnClick.Raise();
}

void MainMenuManager::SetFirstTimeButtons(bool enabled) const {
  for (engine::ui::Collider2D* collider : FirstTimeButton) {
    if (collider != nullptr) collider->SetEnabled(enabled);
  }
}

// Locks the first-time colliders for as long as the dialogue is open; DialogueClosed unlocks them.
// Showing the dialogue of type EndTuto sets IsFirstStart, which turns later calls into no-ops.
void MainMenuManager::ShowNextDialogue(DialogueBehavior* dialogue) {
  if (IsFirstStart || dialogue == nullptr) return;
  SetFirstTimeButtons(false);
  engine::Log::Info("[INTRO TEXT] Dialogue: " + dialogue->GetGameObject().Name());
  dialogue->ShowDialogue(true);
  if (dialogue->Type == DialogueBehavior::DialogType::EndTuto) IsFirstStart = true;
}

// Runs for each closing announced by the static dialogue event. It first gives back the colliders
// and input, then picks the follow-up by dialogue name; names other than the two constants have
// none.
void MainMenuManager::DialogueClosed(const std::string& name) {
  SetFirstTimeButtons(true);
  CurrentEventSystem().SetEnabled(true);
  if (name == OrionDialogue) ShowOrion();
  if (name == LoginDialogue) CharacterSelection::PressLogin();
}

void MainMenuManager::GoToOrion() { StartSequence(GoToOrionSteps()); }

// Input goes off before the wait so that nothing can be pressed ahead of the scripted click;
// closing the dialogue turns it on again.
engine::Sequence MainMenuManager::GoToOrionSteps() {
  CurrentEventSystem().SetEnabled(false);
  co_await engine::WaitForSeconds{OrionWait};
  Press(WorldButton);
  ShowNextDialogue(Dialogues04.Get());
  co_await engine::WaitForSeconds{IntroStep};
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->Interactable = true;
}

void MainMenuManager::ShowOrion() {
  if (WorldManager == nullptr || OrionWorld == nullptr) return;
  WorldManager->Setinfo(*OrionWorld);
  WorldManager->ShowInfo(true);
}

engine::Sequence MainMenuManager::GoToWorldSelect() {
  engine::ui::EventSystem& events = CurrentEventSystem();
  events.SetEnabled(false);
  // This sequence is started from OnEnable, before Start, so the flag makes Start switch input off
  // again after the scene load. Input returns after both presses, about 1.6 s in.
  _inputOffAtLoad = true;
  co_await engine::WaitForSeconds{IntroStep};
  Press(PlayButton);
  co_await engine::WaitForSeconds{IntroStep};
  Press(WorldButton);
  events.SetEnabled(true);
}

void MainMenuManager::HideSkipLogin(const std::string& target) {
  if (target == LoginPage && SkipLoginButton != nullptr) SkipLoginButton->SetActive(false);
}

void MainMenuManager::WireButtons() {
  const auto wire = [this](engine::ui::Button* button, engine::GameObject* page, std::string screenName) {
    if (button == nullptr) return;
    // The handler keeps its own copies, including the screen name as a string, since it runs long
    // after this function has returned. A null page is caught in OpenRootPage, so that button then
    // does nothing.
    button->OnClick.Subscribe([this, button, page, screenName] { OpenRootPage(page, button, screenName); }, this);
  };
  wire(ScoreButton, ScoreboardPage != nullptr ? &ScoreboardPage->GetGameObject() : nullptr, "/score");
  wire(TotemButton, TrophyRoom, "/totem");
  wire(InfoButton, InfoScreen, "/info");
  for (engine::ui::Button* back : PageBackButtons) {
    if (back != nullptr) back->OnClick.Subscribe(this, &MainMenuManager::ClosePage);
  }
  const std::vector<void (MainMenuManager::*)()> debugActions = {
      &MainMenuManager::UnlockAllLevels, &MainMenuManager::ToggleMaxScore, &MainMenuManager::QuitApplication};
  if (DebugButtons.size() > debugActions.size()) {
    engine::Log::Warning("[Menu] " + std::to_string(DebugButtons.size()) + " debug buttons for " +
                         std::to_string(debugActions.size()) + " debug actions: the last ones do nothing");
  }
  // Buttons and actions are paired by position, so the order of DebugButtons matters: two buttons
  // get unlock and max score, and a fourth would get nothing but the warning above.
  for (std::size_t i = 0; i < DebugButtons.size() && i < debugActions.size(); ++i) {
    if (DebugButtons[i] != nullptr) DebugButtons[i]->OnClick.Subscribe(this, debugActions[i]);
  }
}

void MainMenuManager::OpenRootPage(engine::GameObject* page, engine::ui::Button* button, std::string_view screenName) {
  // One root page at a time: a press while another page is open is ignored, which keeps _openedBy
  // matched to _openPage.
  if (page == nullptr || _openPage != nullptr) return;
  _openPage = page;
  _openedBy = button;
  if (button != nullptr) Highlight(*button);
  if (MainMenuButton != nullptr) MainMenuButton->SetTarget(HomeBarAway);
  ShowRootPage(*page, true);
  AnalyticsMenu(screenName);
}

void MainMenuManager::ClosePage() {
  // Back buttons may fire with no page open; returning here avoids moving the bar and reporting
  // the home page for nothing.
  if (_openPage == nullptr) return;
  ShowRootPage(*_openPage, false);  // the page may have hidden itself already
  _openPage = nullptr;
  if (MainMenuButton != nullptr) MainMenuButton->SetTarget(0);
  // Uses the remembered button before it is cleared, so the selector returns to where the player
  // left.
  if (_openedBy != nullptr) Highlight(*_openedBy);
  _openedBy = nullptr;
  GoToHomeAnalytics();
}

void MainMenuManager::ShowRootPage(engine::GameObject& page, bool shown) const {
  if (ScoreboardPage != nullptr && &page == &ScoreboardPage->GetGameObject()) {
    ScoreboardPage->SetEnabled(shown);
  } else {
    page.SetActive(shown);
  }
}

// SetSelected first takes the glow from the labels of other buttons, then the loop lights this
// one's. Only labels that are direct children of the button match.
void MainMenuManager::Highlight(engine::ui::Button& button) {
  CurrentEventSystem().SetSelectedGameObject(&button.GetGameObject());
  SetSelected(button.GetGameObject().GetTransform());
  for (engine::ui::Text* label : MainMenuButtonsArray) {
    if (label != nullptr && label->GetGameObject().Parent() == &button.GetGameObject()) EnableGlow(*label);
  }
}

void MainMenuManager::QuitApplication() { GetWorld().ApplicationQuit(); }

void MainMenuManager::UnlockAllLevels() {
  if (!DataManager::INSTANCE) return;
  DataManager::INSTANCE->UnlockAllLevels();
  // Reloading the menu rebuilds it with the new unlock state.
  GetWorld().LoadScene(SceneName);
}

void MainMenuManager::ToggleMaxScore() {
  engine::Preferences& preferences = GetWorld().Preferences();
  const int value = preferences.GetInt(AlwaysMaxScore) == 0 ? 1 : 0;
  preferences.SetInt(AlwaysMaxScore, value);
  engine::Log::Info("Max score now : " + std::to_string(value));
}

void MainMenuManager::PlaySound(SoundType soundType) {
  const std::vector<std::shared_ptr<const engine::AudioClip>>& clips = soundType == SoundType::Bleep  ? BleepClips
                                                                       : soundType == SoundType::Info ? InfoClips
                                                                                                      : LoadClips;
  auto* source = GetComponent<engine::AudioSource>();
  // The empty check also protects the index below, which relies on Range leaving out its upper
  // bound: three clips must give 0, 1 or 2.
  if (clips.empty() || source == nullptr) return;
  source->Clip = clips[static_cast<std::size_t>(GetWorld().Random().Range(0, static_cast<int>(clips.size())))];
  source->Play();
}

// Both overloads show the loading layer before asking for the scene, so it already covers the menu
// when loading begins.
void MainMenuManager::LoadLevel(int buildIndex) {
  if (LoadingCanvas != nullptr) LoadingCanvas->GetGameObject().SetActive(true);
  GetWorld().LoadScene(buildIndex);
}

void MainMenuManager::LoadLevel(std::string_view sceneName) {
  if (LoadingCanvas != nullptr) LoadingCanvas->GetGameObject().SetActive(true);
  GetWorld().LoadScene(sceneName);
}

bool MainMenuManager::IsSelectedParent(const engine::ui::Text& label) const {
  const engine::GameObject* selected = CurrentEventSystem().CurrentSelectedGameObject();
  return selected != nullptr && label.GetGameObject().Parent() == selected;
}

void MainMenuManager::EnableGlow(engine::ui::Text& textMesh) { textMesh.GetMaterial().EnableKeyword(Glow); }

// The label under the currently selected button keeps its glow; with nothing selected, any label
// can be dimmed.
void MainMenuManager::DisableGlow(engine::ui::Text& textMesh) {
  if (!IsSelectedParent(textMesh)) textMesh.GetMaterial().DisableKeyword(Glow);
}

void MainMenuManager::DisableAllGlow() {
  for (engine::ui::Text* label : MainMenuButtonsArray) {
    if (label != nullptr) label->GetMaterial().DisableKeyword(Glow);
  }
}

// Only removes glow from other labels; lighting the chosen one is left to the caller, as Highlight
// does.
void MainMenuManager::SetSelected(engine::Transform& uiTransform) {
  for (engine::ui::Text* label : MainMenuButtonsArray) {
    if (label != nullptr && label->GetGameObject().Parent() != &uiTransform.Owner()) {
      label->GetMaterial().DisableKeyword(Glow);
    }
  }
  if (Selector == nullptr) return;
  engine::GameObject& selector = Selector->GetGameObject();
  selector.SetActive(true);
  // Reparenting comes before the anchors and position, which are relative to the parent: centred
  // anchors with a zero offset then put the selector in the middle of the button.
  selector.GetTransform().SetParent(&uiTransform, false);
  Selector->AnchorMin = Selector->AnchorMax = {0.5f, 0.5f};
  Selector->AnchoredPosition = {0, 0};
}

void MainMenuManager::FrameBackgroundAlpha(engine::ui::Image& frame) { StartSequence(FrameFade(&frame)); }

void MainMenuManager::FrameBackgroundAlphaFromMainMenu(engine::ui::Image& frame) {
  StartSequence(FrameFadeFromMainMenu(&frame));
}

void MainMenuManager::SetAlphaToZero(engine::ui::Image& image) { image.CrossFadeAlpha(0, 0.4f, false); }

void MainMenuManager::WebViewerImage() {
  if (BackgroundImage != nullptr) BackgroundImage->GetGameObject().SetActive(true);
}

void MainMenuManager::AnalyticsMenu(std::string_view screenName) { MenuPages::Page(screenName); }

}  // namespace padvinder
