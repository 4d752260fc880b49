/*
 * Runs the level's menu and overlay screens: pause menu, loading panels, caught screen, AR
 * warning, settings and score line. Awake connects controls and game events, Start sets the
 * opening state, and from then on clicks and events drive the methods. Ways out of the level reset
 * the time scale and hand over to GameController, which calls back for the loading panels. Two
 * fields steer the menu: _IsActive says it is open, _canClick that its buttons still count.
 * Settings go through DataManager, and fades run in real time because the open menu slows the
 * game.
 */
#include "level/menu_controller.h"

#include <cmath>
#include <sstream>
#include <string>

#include "agents/player_agent.h"
#include "level/ar_marker.h"
#include "level/game_controller.h"
#include "level/game_controller_ar.h"
#include "level/player_input.h"
#include "level_objects/collectible.h"
#include "online/zorvan_example.h"
#include "platform/animator.h"
#include "platform/ar_tracker.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/level_score.h"
#include "story/target_position.h"
#include "story/text_animator.h"

namespace padvinder {
namespace {

constexpr const char* ScorePrefix = "Score : ";
// Real seconds of each half of the prompt's cross-fade, and of the menu's dimmer fade.
constexpr float FadeTime = 1;

// The stream's default format drops trailing zeros: 3 becomes "3" and 0.5 becomes "0.5", where
// std::to_string would give "3.000000".
[[nodiscard]] std::string PlainNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Switches the whole object the component sits on. Null is accepted, so a scene may leave such
// fields empty.
void SetActive(engine::Component* component, bool active) {
  if (component != nullptr) component->GetGameObject().SetActive(active);
}

// The fade image of a loading panel: its first child's image.
[[nodiscard]] engine::ui::Image* FadeImageOf(engine::ui::CanvasGroup* panel) {
  if (panel == nullptr || panel->GetTransform().ChildCount() == 0) return nullptr;
  return panel->GetTransform().GetChild(0)->Owner().GetComponent<engine::ui::Image>();
}

// The last argument makes the fade ignore the time scale, so it also runs at full speed while the
// menu slows the game.
void FadeGraphic(engine::ui::Graphic* graphic, float alpha, float duration) {
  if (graphic != nullptr) graphic->CrossFadeAlpha(alpha, duration, true);
}

// Makes the graphic opaque (or transparent) at once and fades it to `alpha` over a second of real time.
void FadeFrom(engine::ui::Graphic* graphic, float from, float alpha) {
  // A duration of 0 sets the starting value first; without it the fade would begin from whatever
  // alpha the graphic had.
  FadeGraphic(graphic, from, 0);
  FadeGraphic(graphic, alpha, FadeTime);
}

[[nodiscard]] GameController* Controller() { return GameController::INSTANCE.Get(); }

// Won and on its way to the victory screen: pausing would set it playing again under the screen.
[[nodiscard]] bool LevelEnding() {
  const GameController* controller = Controller();
  return controller != nullptr && controller->EndingLevel();
}

// Connects a control to a menu method without arguments, or does nothing if the scene has no such
// control. The menu is also passed as the owner of the subscription.
template <class Control, class Handler>
void Bind(Control* control, MenuController* menu, Handler handler) {
  if (control != nullptr) control->OnClick.Subscribe([menu, handler] { (menu->*handler)(); }, menu);
}

}  // namespace

// The strings are the names under which the visitor meets the fields, odd spellings included.
// Correcting one here without the data that uses it would part the field from its value.
void MenuController::Fields(engine::FieldVisitor& f) {
  f("PanelWarningAR", PanelWarningAR);
  f("MenuTargetPosition", MenuTargetPosition);
  f("PanelBlack", PanelBlack);
  f("InvertedXAxisToggle", InvertedXAxisToggle);
  f("InvertedYAxisToggle", InvertedYAxisToggle);
  f("Buttons", Buttons);
  f("ScanTargetPannel", ScanTargetPannel);
  f("PromptPanel", PromptPanel);
  f("CameraSensitivitySlider", CameraSensitivitySlider);
  f("CameraSensitivityText", CameraSensitivityText);
  f("VolumeSlider", VolumeSlider);
  f("VolumeText", VolumeText);
  f("CheckpointCanvas", CheckpointCanvas);
  f("CheckpointBackground", CheckpointBackground);
  f("CheckpointButton", CheckpointButton);
  f("CheckpointButtonBackground", CheckpointButtonBackground);
  f("CheckpointButtonText", CheckpointButtonText);
  f("CheckpointText", CheckpointText);
  f("TextLevel", TextLevel);
  f("TextScore", TextScore);
  f("LoadingPanelStart", LoadingPanelStart);
  f("LoadingPanelUnloading", LoadingPanelUnloading);
  f("menuDelayStop", menuDelayStop);
  f("ImageTargets", ImageTargets);
  f("TargetSizes", TargetSizes);
  f("TargetBounds", TargetBounds);
  f("PauseButton", PauseButton);
  f("ResumeButton", ResumeButton);
  f("RestartButton", RestartButton);
  f("NextLevelButton", NextLevelButton);
  f("BackButton", BackButton);
  f("PromptConfirmButton", PromptConfirmButton);
  f("PromptCancelButton", PromptCancelButton);
  f("ARButton", ARButton);
  f("DebugTPToggle", DebugTPToggle);
}

// --- start ---

void MenuController::Awake() {
  // The controller may ask for the menu before it has started.
  INSTANCE = this;
  // Kept for the prompt, which fades the menu panel out while it is open. It stays null without a
  // menu panel, and FadeGroup accepts that.
  if (MenuTargetPosition != nullptr)
    _menuPanelCanvasGroup = MenuTargetPosition->GetComponent<engine::ui::CanvasGroup>();
  // Both fade images are looked up once here, since StartPanels and StartUnloadingScreen can be
  // called from outside before Start has run.
  _fadeOutImageStart = FadeImageOf(LoadingPanelStart);
  _fadeOutImageUnloading = FadeImageOf(LoadingPanelUnloading);
  SubscribeControls();
  // Testing switches are for developers only, and AR only where a tracker can honour it (and,
  // from the start, the scene's AR camera).
  SetActive(DebugTPToggle, ZorvanExample::DebugMode());
  SetActive(ARButton, GetWorld().Service<engine::ArTracker>().HasTracker());
  PlayerAgent::OnCaught.Subscribe(this, &MenuController::ShowCheckpointCanvas);
  PlayerAgent::OnPickupCollected.Subscribe(this, &MenuController::CollectPickup);
  Collectible::OnTrophyTouched.Subscribe(this, &MenuController::CollectTrophy);
}

// Each control is optional and is checked before use. Handlers that need a fixed argument are
// written as lambdas, the others go through Bind.
void MenuController::SubscribeControls() {
  if (PauseButton != nullptr) PauseButton->OnClick.Subscribe([this] { ShowMenu(true); }, this);
  Bind(ResumeButton, this, &MenuController::Resume);
  Bind(RestartButton, this, &MenuController::RestartLevel);
  // Passing true makes this click obey _canClick, like the other menu buttons.
  if (NextLevelButton != nullptr) NextLevelButton->OnClick.Subscribe([this] { NextLevel(true); }, this);
  // Back only opens the prompt; the level is left when the prompt's own confirm button is pressed,
  // and cancel fades the prompt away again.
  if (BackButton != nullptr) BackButton->OnClick.Subscribe([this] { PromptBackFade(1); }, this);
  Bind(PromptConfirmButton, this, &MenuController::BackToMenu);
  if (PromptCancelButton != nullptr) PromptCancelButton->OnClick.Subscribe([this] { PromptBackFade(0); }, this);
  if (ARButton != nullptr) {
    ARButton->OnClick.Subscribe(
        [this] {
          // The mode changes first, because SwitchButton reads the controller's new ARMode. Where
          // the view cannot switch, the button keeps its look.
          SwitchAR();
          if (CanSwitchARView(GetWorld())) SwitchButton();
        },
        this);
  }
  if (CheckpointButton != nullptr) {
    // The field holds a graphic for the fades; the clickable Button is a second component on the
    // same object.
    Bind(CheckpointButton->GetComponent<engine::ui::Button>(), this, &MenuController::GoToCheckpoint);
  }
  if (InvertedXAxisToggle != nullptr)
    InvertedXAxisToggle->OnValueChanged.Subscribe(this, &MenuController::InvertXAxisToggle);
  if (InvertedYAxisToggle != nullptr)
    InvertedYAxisToggle->OnValueChanged.Subscribe(this, &MenuController::InvertYAxisToggle);
  if (DebugTPToggle != nullptr) DebugTPToggle->OnValueChanged.Subscribe(this, &MenuController::EnableDebugTP);
  if (CameraSensitivitySlider != nullptr) {
    // Dragging applies the value at once and releasing saves it, so a drag does not write to the
    // save at each step. The volume slider works the same way.
    CameraSensitivitySlider->OnValueChanged.Subscribe([this](float) { SetCameraSensivity(); }, this);
    CameraSensitivitySlider->OnReleased.Subscribe([this](float) { SaveCameraSensivity(); }, this);
  }
  if (VolumeSlider != nullptr) {
    VolumeSlider->OnValueChanged.Subscribe([this](float) { SetVolume(); }, this);
    VolumeSlider->OnReleased.Subscribe([this](float) { SaveVolume(); }, this);
  }
}

// Puts each screen in its opening state, whatever state the scene was stored in, then starts the
// panels and the delayed set-up side by side.
void MenuController::Start() {
  INSTANCE = this;
  _canClick = true;
  // AR only where a tracker and the scene's AR camera can honour it.
  SetActive(ARButton, CanSwitchARView(GetWorld()));
  if (PanelBlack != nullptr) {
    // The colour is set first so that the fade starts from full black.
    PanelBlack->Color = engine::Color::black;
    FadeFrom(PanelBlack, 1, 0);
  }
  const std::string& scene = GetWorld().ActiveSceneName();
  // Drops the world number and its underscore: "01_Orion_03" becomes "Orion 03" once the remaining
  // underscores are spaces. A name of three characters or fewer gives an empty title.
  std::string title = scene.size() > 3 ? scene.substr(3) : std::string();
  for (char& c : title) {
    if (c == '_') c = ' ';
  }
  ShowThroughAnimator(TextLevel, title);
  if (PromptPanel != nullptr) {
    PromptPanel->Alpha = 0;
    // An invisible panel would still catch presses, so blocking is switched off along with the
    // alpha.
    PromptPanel->BlocksRaycasts = false;
  }
  if (CheckpointCanvas != nullptr) {
    CheckpointCanvas->Alpha = 0;
    SetActive(CheckpointCanvas, false);
  }
  SetActive(LoadingPanelUnloading, false);
  // The end cinematic's scene holds its start panel for two seconds instead of one.
  StartSequence(StartPanels(scene.find("EndCine") != std::string::npos ? 2 : 1));
  StartSequence(LateSetUp());
}

void MenuController::OnDestroy() {
  // Cleared only if it still points here, so the end of an old menu does not wipe out one that has
  // taken its place.
  if (INSTANCE == this) INSTANCE = nullptr;
}

// Fills in the saved values 0.1 seconds after Start. Without a DataManager the score line and both
// sliders keep what the scene gave them; the AR markers are resized either way.
engine::Sequence MenuController::LateSetUp() {
  co_await engine::WaitForSeconds(0.1);
  if (DataManager* data = DataManager::INSTANCE.Get()) {
    ShowThroughAnimator(TextScore, ScorePrefix + std::to_string(data->GetScore()));
    if (CameraSensitivitySlider != nullptr) {
      // Set without notifying, so loading the value does not run SetCameraSensivity; that is why
      // the label is written by hand below.
      CameraSensitivitySlider->SetValueWithoutNotify(data->GetCameraSensitivity());
      if (CameraSensitivityText != nullptr) {
        CameraSensitivityText->SetText(PlainNumber(CameraSensitivitySlider->Value()));
      }
    }
    if (VolumeSlider != nullptr) {
      // The save holds a fraction and the slider its own scale: 0.5 with a maximum of 10 puts the
      // slider at 5. SetVolume then divides again and applies 0.5.
      VolumeSlider->SetValueWithoutNotify(data->GetVolume() * VolumeSlider->MaxValue);
      SetVolume();
    }
  }
  for (const auto& target : ImageTargets) {
    // Empty entries in the list are passed over.
    if (!target) continue;
    ResizeMarker(GetWorld(), *target, engine::Vector2(TargetSizes, TargetSizes));
    engine::Log::Info("Resize target");
  }
}

// Holds the start panel for the given time, fades its image out, then fires the panel's animation
// and switches it off. StartPanels(1) takes about 3 seconds: 1 of hold, 1 of fade, 1 of animation.
// Awaiting it, as the controller does, means waiting until the view is free.
engine::Sequence MenuController::StartPanels(float time) {
  // The unloading screen goes as the start panel comes, which lets the one take over from the
  // other after a checkpoint restart.
  SetActive(LoadingPanelUnloading, false);
  SetActive(LoadingPanelStart, true);
  co_await engine::WaitForSeconds(time);
  FadeFrom(_fadeOutImageStart, 1, 0);
  co_await engine::WaitForSeconds(1);
  if (LoadingPanelStart != nullptr) {
    if (auto* animator = LoadingPanelStart->GetComponent<engine::Animator>()) animator->SetTrigger("Trigger");
  }
  co_await engine::WaitForSeconds(1);
  SetActive(LoadingPanelStart, false);
}

void MenuController::StartUnloadingScreen() {
  // The panel has to be active before its image can fade in.
  SetActive(LoadingPanelUnloading, true);
  FadeFrom(_fadeOutImageUnloading, 0, 1);
  StartSequence(HideCaughtScreen());
}

engine::Sequence MenuController::HideCaughtScreen() {
  // As long as the fade above it: the caught screen is switched off only when the unloading screen
  // covers it.
  co_await engine::WaitForSeconds(1);
  SetActive(CheckpointCanvas, false);
}

// A text with a TextAnimator gets its value through that component; a plain text gets it directly.
void MenuController::ShowThroughAnimator(engine::ui::Text* text, const std::string& value) const {
  if (text == nullptr) return;
  if (auto* animator = text->GetComponent<TextAnimator>()) {
    animator->SetTextToDisplay(value);
  } else {
    text->SetText(value);
  }
}

// --- menu ---

void MenuController::ShowMenu(bool show) {
  engine::Log::Info(std::string("Show menu : ") + engine::BoolText(show));
  if (show) {
    // Opening does nothing if the menu is already open or the level is being won.
    if (!_IsActive && !LevelEnding()) OpenMenu();
    return;
  }
  if (_IsActive) {
    CloseMenu();
    return;
  }
  // Hiding a menu that is not open still clears the dimmer and brings in the in-game buttons, so
  // this call can also be used to show the normal play screen.
  if (PanelBlack != nullptr) {
    PanelBlack->RaycastTarget = false;
    FadeGraphic(PanelBlack, 0, FadeTime);
  }
  if (Buttons != nullptr) Buttons->DoStartAnim(true, TargetReachedAction::Nothing);
}

void MenuController::OpenMenu() {
  if (const DataManager* data = DataManager::INSTANCE.Get()) {
    // Set without notifying: showing the saved state must not count as the player changing it.
    if (InvertedXAxisToggle != nullptr) InvertedXAxisToggle->SetIsOnWithoutNotify(data->GetInvertedXControls());
    if (InvertedYAxisToggle != nullptr) InvertedYAxisToggle->SetIsOnWithoutNotify(data->GetInvertedYControls());
  }
  if (MenuTargetPosition != nullptr) {
    MenuTargetPosition->SetSendCallBack(true);
    MenuTargetPosition->DoStartAnim(true, TargetReachedAction::Nothing);
  }
  if (PromptPanel != nullptr) {
    if (auto* prompt = PromptPanel->GetComponent<TargetPosition>())
      prompt->DoStartAnim(true, TargetReachedAction::Nothing);
  }
  // The in-game buttons slide away and are disabled at the end of that movement; CloseMenu brings
  // them back.
  if (Buttons != nullptr) Buttons->ReverseStartAnim(TargetReachedAction::Disable);
  if (PanelBlack != nullptr) {
    FadeGraphic(PanelBlack, 0.5f, FadeTime);
    // While the dimmer is up it takes the presses that miss the menu, so they do not reach what
    // lies behind it.
    PanelBlack->RaycastTarget = true;
  }
  if (GameController* controller = Controller()) controller->PauseGame();
  _IsActive = true;
  if (PlayerInput* input = Input()) input->MenuIsOpened();
  // Makes the menu's buttons count again after Left has switched them off.
  _canClick = true;
  // Stops a slow-down from an earlier opening, so that at most one is pending.
  _slowDown.Stop();
  _slowDown = StartSequence(SlowDown());
}

// Undoes OpenMenu step by step. The panels are disabled only after they have slid out, and
// _IsActive is cleared at once, so the menu can be opened again during the movement.
void MenuController::CloseMenu() {
  if (PanelBlack != nullptr) {
    FadeGraphic(PanelBlack, 0, FadeTime);
    PanelBlack->RaycastTarget = false;
  }
  if (MenuTargetPosition != nullptr) {
    MenuTargetPosition->SetSendCallBack(false);
    MenuTargetPosition->ReverseStartAnim(TargetReachedAction::Disable);
  }
  if (PromptPanel != nullptr) {
    if (auto* prompt = PromptPanel->GetComponent<TargetPosition>())
      prompt->ReverseStartAnim(TargetReachedAction::Disable);
  }
  if (Buttons != nullptr) Buttons->DoStartAnim(true, TargetReachedAction::Nothing);
  _IsActive = false;
  if (PlayerInput* input = Input()) input->MenuIsClosed();
  // Also cancels a slow-down that has not struck yet, for a menu closed within menuDelayStop
  // seconds.
  SetTimeScale(1);
}

// The game keeps its normal pace for menuDelayStop seconds after the menu opens and only then
// drops to PausedTimeScale.
engine::Sequence MenuController::SlowDown() {
  co_await engine::WaitForSeconds(menuDelayStop);
  GetWorld().Time().SetTimeScale(PausedTimeScale);
}

// Cancels only a slow-down still waiting; a time scale already lowered stays as it is.
void MenuController::InteruptTimeScale() { _slowDown.Stop(); }

void MenuController::SetTimeScale(float scale) {
  // A slow-down still pending would stop the game after it was set going again.
  _slowDown.Stop();
  GetWorld().Time().SetTimeScale(scale);
}

void MenuController::Resume() {
  if (!_canClick) return;
  // The controller may close the menu itself while resuming, so _IsActive is read only after this
  // call.
  if (GameController* controller = Controller()) controller->ResumeGame();
  // During the intro the controller keeps the menu: close it, or the player is stuck in it.
  if (_IsActive) ShowMenu(false);
  Left();
}

// Makes further clicks on the gated buttons count for nothing, so one press cannot start two
// departures. OpenMenu and Start allow them again.
void MenuController::Left() {
  if (MenuTargetPosition != nullptr) MenuTargetPosition->SetSendCallBack(false);
  _canClick = false;
}

// --- leaving ---

void MenuController::RestartLevel() {
  if (!_canClick) return;
  // Normal time comes first, because the waits that follow run on game time and would drag at the
  // menu's slow pace.
  SetTimeScale(1);
  StartUnloadingScreen();
  if (GameController* controller = Controller()) controller->RestartLevel();
  Left();
}

// Reached through the prompt's confirm button, and not held back by _canClick.
void MenuController::BackToMenu() {
  SetTimeScale(1);
  if (GameController* controller = Controller()) controller->BackToMenu();
  Left();
}

// Leads to the area scene through LoadLevelSelection, not straight into the following level. A
// caller outside the menu passes false, because _canClick may be off while the menu is closed.
void MenuController::NextLevel(bool fromMenu) {
  if (fromMenu && !_canClick) return;
  SetTimeScale(1);
  if (GameController* controller = Controller()) controller->LoadLevelSelection();
  Left();
}

// Neither Left nor the unloading screen is called here: the level stays loaded, so the menu must
// remain usable, and the controller's checkpoint restart brings up the screen itself.
void MenuController::GoToCheckpoint() {
  SetTimeScale(1);
  if (GameController* controller = Controller()) controller->RestartLevelCheckpoint();
}

// --- screens ---

void MenuController::ShowCheckpointCanvas() {
  if (CheckpointCanvas == nullptr) return;
  // The canvas is switched off between uses, so it has to be active before its parts can fade.
  SetActive(CheckpointCanvas, true);
  StartSequence(CheckpointFade());
}

// Counted from the catch, the background starts to appear at 0.8 seconds, the text at 2.2 and the
// button at 3.2, fully visible at 4.0. The button comes last, after the player has had time to
// read.
engine::Sequence MenuController::CheckpointFade() {
  engine::ui::Graphic* const parts[] = {CheckpointBackground, CheckpointButton, CheckpointButtonBackground,
                                        CheckpointButtonText, CheckpointText};
  CheckpointCanvas->Alpha = 0;
  // Each part is made transparent before the canvas itself becomes visible, or they would all show
  // at once at 0.8 seconds.
  for (engine::ui::Graphic* part : parts) FadeGraphic(part, 0, 0);
  co_await engine::WaitForSeconds(0.8);
  CheckpointCanvas->Alpha = 1;
  FadeGraphic(CheckpointBackground, 1, 1);
  co_await engine::WaitForSeconds(1.4);
  FadeGraphic(CheckpointText, 1, 0.8f);
  co_await engine::WaitForSeconds(1);
  // Entries 1 to 3 are the button, its background and its label; changing the order of the array
  // above changes what fades in here.
  for (engine::ui::Graphic* part : {parts[1], parts[2], parts[3]}) FadeGraphic(part, 1, 0.8f);
}

void MenuController::ShowScanPannel(bool show) {
  if (ScanTargetPannel == nullptr) return;
  if (show) {
    // Activated before the movement, since hiding the panel ends with it disabled.
    SetActive(ScanTargetPannel, true);
    ScanTargetPannel->DoStartAnim(false, TargetReachedAction::Nothing);
  } else {
    ScanTargetPannel->ReverseStartAnim(TargetReachedAction::Disable);
  }
}

void MenuController::PromptBackFade(float alpha) {
  // A running fade is stopped first, so that two sequences never write the same alpha in turn.
  _promptFade.Stop();
  if (PromptPanel == nullptr) return;
  // The alpha serves only as a switch: 0 closes the prompt and any other value opens it.
  _promptFade = StartSequence(PromptFade(alpha != 0));
}

engine::Sequence MenuController::PromptFade(bool open) {
  // Set before the fade: an opening prompt takes presses at once, and a closing one lets them
  // through at once.
  PromptPanel->BlocksRaycasts = open;
  co_await FadeGroup(PromptPanel, open);
  // The menu panel moves the opposite way after the prompt has finished, so the whole change takes
  // two real seconds.
  co_await FadeGroup(_menuPanelCanvasGroup, !open);
}

// By the real frame time: the open menu has slowed the game.
engine::Sequence MenuController::FadeGroup(engine::ui::CanvasGroup* group, bool rise) {
  // A missing group ends at once, and PromptFade goes on to its next step.
  if (group == nullptr) co_return;
  const float sign = rise ? 1.0f : -1.0f;
  // Starts from the far end instead of the present alpha, so a fade begun halfway through another
  // one jumps first.
  group->Alpha = rise ? 0.0f : 1.0f;
  while (rise ? group->Alpha < 1 : group->Alpha > 0) {
    // A frame of 0.25 seconds adds 0.25, so four such frames complete a fade. The clamp makes the
    // value end on exactly 0 or 1, which is what stops the loop.
    group->Alpha = engine::Mathf::Clamp01(group->Alpha + sign * GetWorld().Time().UnscaledDeltaTime() / FadeTime);
    co_await engine::NextFrame{};
  }
}

// --- settings ---

PlayerInput* MenuController::Input() const { return GetWorld().FindObjectOfType<PlayerInput>(); }

// Applies the slider to the label and to the live input; saving is left to SaveCameraSensivity.
void MenuController::SetCameraSensivity() {
  if (CameraSensitivitySlider == nullptr) return;
  const float value = CameraSensitivitySlider->Value();
  if (CameraSensitivityText != nullptr) {
    CameraSensitivityText->SetText(PlainNumber(value));
    ShowThroughAnimator(CameraSensitivityText, PlainNumber(value));
  }
  if (PlayerInput* input = Input()) {
    // Only the size of x changes and y is kept: (-2, 1) with the slider at 3 becomes (-3, 1).
    engine::Vector2 sensitivity = input->DragSensitivity();
    // The sign is the inverted horizontal axis: keep it.
    sensitivity.x = std::copysign(value, sensitivity.x);
    input->SetDragSensitivity(sensitivity);
  }
}

void MenuController::SaveCameraSensivity() {
  if (CameraSensitivitySlider == nullptr) return;
  if (DataManager* data = DataManager::INSTANCE.Get()) data->SetCameraSensitivity(CameraSensitivitySlider->Value());
}

void MenuController::SetVolume() {
  // A maximum of 0 or less would make the division below meaningless, so the volume then stays as
  // it is.
  if (VolumeSlider == nullptr || VolumeSlider->MaxValue <= 0) return;
  if (VolumeText != nullptr) VolumeText->SetText(PlainNumber(VolumeSlider->Value()));
  // The label shows the slider's own number while the engine gets a fraction: 5 out of 10 reads
  // "5" and sets 0.5.
  GetWorld().Service<engine::Audio>().SetMasterVolume(VolumeSlider->Value() / VolumeSlider->MaxValue);
}

// Stored as a fraction, so the loudness stays the same if the slider's range changes. LateSetUp
// multiplies it back.
void MenuController::SaveVolume() {
  if (VolumeSlider == nullptr || VolumeSlider->MaxValue <= 0) return;
  if (DataManager* data = DataManager::INSTANCE.Get()) data->SetVolume(VolumeSlider->Value() / VolumeSlider->MaxValue);
}

// Hands both axes over together, read from the save, so the new value has to be stored before this
// is called.
void MenuController::ApplyInvertAxis() {
  const DataManager* data = DataManager::INSTANCE.Get();
  PlayerInput* input = Input();
  if (data != nullptr && input != nullptr)
    input->InvertAxis(data->GetInvertedXControls(), data->GetInvertedYControls());
}

void MenuController::InvertXAxisToggle(bool isOn) {
  engine::Log::Info(std::string("Invert X axis : ") + engine::BoolText(isOn));
  DataManager* data = DataManager::INSTANCE.Get();
  // An unchanged value is neither saved nor applied again.
  if (data == nullptr || data->GetInvertedXControls() == isOn) return;
  data->SetInvertedXControls(isOn);
  ApplyInvertAxis();
}

void MenuController::InvertYAxisToggle(bool isOn) {
  DataManager* data = DataManager::INSTANCE.Get();
  if (data == nullptr || data->GetInvertedYControls() == isOn) return;
  data->SetInvertedYControls(isOn);
  ApplyInvertAxis();
}

// Unlike the toggle's handler, this stores and applies the value even when it equals the saved
// one.
void MenuController::InvertXAxis(bool toggle) {
  engine::Log::Info(std::string("Invert X axis : ") + engine::BoolText(toggle));
  if (DataManager* data = DataManager::INSTANCE.Get()) data->SetInvertedXControls(toggle);
  ApplyInvertAxis();
}

void MenuController::EnableDebugTP(bool enable) {
  engine::Log::Info(std::string("Enable TP : ") + engine::BoolText(enable));
  if (PlayerInput* input = Input()) input->EnableDebugTP(enable);
}

// With a controller the switch goes through it, so that its ARMode follows; otherwise only the
// view is flipped.
void MenuController::SwitchAR() {
  if (GameController* controller = Controller()) {
    controller->SwitchAR();
  } else {
    FlipARView(GetWorld());  // says why the view stays
  }
}

void MenuController::SwitchButton() {
  if (ARButton != nullptr) {
    engine::Transform& button = ARButton->GetTransform();
    if (button.ChildCount() >= 2) {
      engine::GameObject& first = button.GetChild(0)->Owner();
      // Read before the change: the second child takes the first one's old state, so exactly one
      // of the two is active afterwards.
      const bool wasShown = first.ActiveSelf();
      first.SetActive(!wasShown);
      button.GetChild(1)->Owner().SetActive(wasShown);
    }
  }
  if (PanelWarningAR == nullptr) return;
  const GameController* controller = Controller();
  if (controller != nullptr && controller->ARMode) {
    SetActive(PanelWarningAR, true);
    // In AR mode the warning is sent to its target at (500, 0); otherwise it is put straight down
    // at (500, -1000), without any movement.
    PanelWarningAR->SetTarget(engine::Vector2(500, 0), TargetReachedAction::Nothing, 0);
  } else if (auto* rect = PanelWarningAR->GetComponent<engine::ui::RectTransform>()) {
    rect->AnchoredPosition = engine::Vector2(500, -1000);
  }
}

// --- score ---

LevelScore* MenuController::Score() const { return GetComponent<LevelScore>(); }

// Shows the score rising from the given value to the present one. The caller has to work out the
// old score before it changes anything, because the new one is calculated here.
void MenuController::CountScore(int from) {
  LevelScore* score = Score();
  if (TextScore == nullptr || score == nullptr) return;
  const int to = score->CalculatLevelScore(false);
  if (auto* animator = TextScore->GetComponent<TextAnimator>()) {
    animator->SetTextIncrease(ScorePrefix, from, to);
  } else {
    TextScore->SetText(ScorePrefix + std::to_string(to));
  }
}

void MenuController::CollectPickup() {
  LevelScore* score = Score();
  if (score == nullptr) return;
  engine::Log::Info("[Score] PickupCollected before: " + std::to_string(score->PickupCollected));
  // Taken before the count goes up; afterwards the old score could no longer be calculated and the
  // text would have nothing to rise from.
  const int from = score->CalculatLevelScore(false);
  ++score->PickupCollected;
  engine::Log::Info("[Score] PickupCollected: " + std::to_string(score->PickupCollected));
  CountScore(from);
}

void MenuController::CollectTrophy() {
  LevelScore* score = Score();
  if (score == nullptr) return;
  const int from = score->CalculatLevelScore(false);
  // A flag and not a count, so touching the trophy again records nothing new.
  score->HasCatchTrophy = true;
  CountScore(from);
}

// Called by the controller's checkpoint restart while the unloading screen covers the view. It
// clears the pickup count and leaves HasCatchTrophy alone.
void MenuController::ResetPickup() {
  engine::Log::Info("reset");
  LevelScore* score = Score();
  if (score != nullptr) score->PickupCollected = 0;
  ShowThroughAnimator(TextScore, std::string(ScorePrefix) + "0");
  if (TextScore != nullptr) {
    // Gives the animator a count from 0 to 0, in place of the range from the last pickup.
    if (auto* animator = TextScore->GetComponent<TextAnimator>()) animator->SetTextIncrease(ScorePrefix, 0, 0);
  }
}

}  // namespace padvinder
