#pragma once
// The head-up display and pause menu of a running level: the title and the running score, the
// start and unloading panels, the pause menu (which slows the game nearly to a stop) with its
// settings, the leaving actions, the confirmation prompt and the caught screen.
//
// Leaving actions are taken once: each clears _canClick, so a second tap does nothing until the
// menu is opened again. Every one of them sets the time scale back to 1 first.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace padvinder {

class LevelScore;
class PlayerInput;
class TargetPosition;
class TextAnimator;

class MenuController final : public engine::Component {
 public:
  static inline engine::Ref<MenuController> INSTANCE;

  // The time scale of the open menu: nearly stopped, never 0, so real-time fades still end.
  static constexpr float PausedTimeScale = 0.0001f;

  // --- panels ---
  TargetPosition* PanelWarningAR = nullptr;
  // The sliding pause-menu page (its panel group is the page's).
  TargetPosition* MenuTargetPosition = nullptr;
  // The full-screen dimmer behind the menu.
  engine::ui::Image* PanelBlack = nullptr;
  engine::ui::Toggle* InvertedXAxisToggle = nullptr;
  engine::ui::Toggle* InvertedYAxisToggle = nullptr;
  // The in-level button bar, away while the menu is open.
  TargetPosition* Buttons = nullptr;
  // The AR hint that asks to scan the image target.
  TargetPosition* ScanTargetPannel = nullptr;
  // The confirmation page, cross-faded with the menu page.
  engine::ui::CanvasGroup* PromptPanel = nullptr;
  engine::ui::Slider* CameraSensitivitySlider = nullptr;
  engine::ui::Text* CameraSensitivityText = nullptr;
  engine::ui::Slider* VolumeSlider = nullptr;
  engine::ui::Text* VolumeText = nullptr;
  // The caught screen.
  engine::ui::CanvasGroup* CheckpointCanvas = nullptr;
  engine::ui::Image* CheckpointBackground = nullptr;
  engine::ui::Image* CheckpointButton = nullptr;
  engine::ui::Image* CheckpointButtonBackground = nullptr;
  engine::ui::Text* CheckpointButtonText = nullptr;
  engine::ui::Text* CheckpointText = nullptr;
  // Title and score, each driven by a TextAnimator on the same object.
  engine::ui::Text* TextLevel = nullptr;
  engine::ui::Text* TextScore = nullptr;
  // Each has its fade image as first child; the start panel's animator has the trigger "Trigger".
  engine::ui::CanvasGroup* LoadingPanelStart = nullptr;
  engine::ui::CanvasGroup* LoadingPanelUnloading = nullptr;
  // Game seconds between opening the menu and slowing the game.
  float menuDelayStop = 1;
  // The level's image targets, their size and the on-screen frame of their bounds (AR).
  std::vector<engine::Ref<engine::GameObject>> ImageTargets;
  float TargetSizes = 1;
  engine::Ref<engine::GameObject> TargetBounds;

  // --- controls (each calls the operation of the same name) ---
  engine::ui::Button* PauseButton = nullptr;
  engine::ui::Button* ResumeButton = nullptr;
  engine::ui::Button* RestartButton = nullptr;
  engine::ui::Button* NextLevelButton = nullptr;
  // Opens the prompt that asks before going back to the main menu.
  engine::ui::Button* BackButton = nullptr;
  engine::ui::Button* PromptConfirmButton = nullptr;
  engine::ui::Button* PromptCancelButton = nullptr;
  // Shown only when the world has an AR tracker and the scene an AR camera.
  engine::ui::Button* ARButton = nullptr;
  // Shown only in debug mode.
  engine::ui::Toggle* DebugTPToggle = nullptr;

  // --- menu ---
  // Opening does nothing once the level is won and ending.
  void ShowMenu(bool show);
  void Resume();
  // Cancels a pending slow-down of the opening menu.
  void InteruptTimeScale();
  [[nodiscard]] bool IsActive() const { return _IsActive; }
  [[nodiscard]] bool CanClick() const { return _canClick; }

  // --- leaving ---
  void RestartLevel();
  void BackToMenu();
  // On to the world's level selection; from the menu only while a click is still allowed.
  void NextLevel(bool fromMenu);
  void GoToCheckpoint();

  // --- screens ---
  // The caught screen, faded in part by part.
  void ShowCheckpointCanvas();
  void StartUnloadingScreen();
  // The start-of-level fade, after `time` seconds.
  engine::Sequence StartPanels(float time);
  void ShowScanPannel(bool show);
  // Opens (alpha not 0) or closes the confirmation prompt.
  void PromptBackFade(float alpha);

  // --- settings ---
  void SetCameraSensivity();
  void SaveCameraSensivity();
  void SetVolume();
  void SaveVolume();
  // From the toggle: saved and passed on only when it differs from the saved setting.
  void InvertXAxisToggle(bool isOn);
  void InvertYAxisToggle(bool isOn);
  // Always saved and passed on (the first-time tutorial sets it).
  void InvertXAxis(bool toggle);
  void EnableDebugTP(bool enable);
  // Nothing (logged) without an AR tracker or AR camera: the view stays on.
  void SwitchAR();
  // Flips the AR button's look and places the AR warning.
  void SwitchButton();

  // --- score ---
  void CollectPickup();
  void CollectTrophy();
  void ResetPickup();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence LateSetUp();
  engine::Sequence SlowDown();
  engine::Sequence PromptFade(bool open);
  // The group's alpha from 0 to 1 (rise) or back, over a second of real time.
  engine::Sequence FadeGroup(engine::ui::CanvasGroup* group, bool rise);
  engine::Sequence CheckpointFade();
  engine::Sequence HideCaughtScreen();
  void SubscribeControls();
  void CountScore(int from);
  void ApplyInvertAxis();
  void SetTimeScale(float scale);
  // The leaving action's common end: the menu page's arrival event off, no more clicks.
  void Left();
  void ShowThroughAnimator(engine::ui::Text* text, const std::string& value) const;
  void OpenMenu();
  void CloseMenu();

  [[nodiscard]] PlayerInput* Input() const;
  [[nodiscard]] LevelScore* Score() const;

  engine::ui::CanvasGroup* _menuPanelCanvasGroup = nullptr;
  engine::ui::Image* _fadeOutImageStart = nullptr;
  engine::ui::Image* _fadeOutImageUnloading = nullptr;
  bool _IsActive = false;
  bool _canClick = true;
  engine::SequenceHandle _promptFade;
  engine::SequenceHandle _slowDown;
};

}  // namespace padvinder
