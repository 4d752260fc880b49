#pragma once
// The main menu's controller: on the first visit of a run it creates the save's owner and plays
// the splash (a touch shortens it), then slides in the home bar and, on a first start, runs the
// scripted introduction (page changes and the story's dialogues); on later visits the home bar is
// there at once. It highlights the selected home button, plays the menu's short sounds, reports
// the pages, walks to the world selection after a finished world and loads scenes behind the
// loading layer. The trophy room and the info screen are root objects of their own: the home
// bar's buttons open them (the bar slides away) and their back buttons call ClosePage.
//
// IsFirstStart is true once the introduction is not (or no longer) to be played.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/sound_type.h"
#include "menus/splash_screen.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class Collider2D;
class EventSystem;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class DialogueBehavior;
class TargetPosition;
class WorldSelectBehavior;
class WorldSelection;

class MainMenuManager final : public engine::Component {
 public:
  static inline engine::Ref<MainMenuManager> INSTANCE;

  static constexpr const char* OrionStarted = "OrionStarted";
  static constexpr const char* AlwaysMaxScore = "AlwaysMaxScore";
  static constexpr const char* SceneName = "MainMenu";
  // The dialogue whose closing opens the login panel, and the one whose closing shows Orion.
  static constexpr const char* LoginDialogue = "TutoStart_Menu";
  static constexpr const char* OrionDialogue = "Tuto03_Menu";
  static constexpr const char* LoginPage = "LoginMenu";
  // The camera sensitivity of a new player.
  static constexpr float FirstCameraSensitivity = 150;

  engine::Camera* Cam = nullptr;
  SplashScreen Splash;
  engine::ui::RectTransform* Selector = nullptr;
  std::vector<engine::ui::Text*> MainMenuButtonsArray;
  TargetPosition* MainMenuButton = nullptr;
  engine::ui::CanvasGroup* LoadingCanvas = nullptr;
  engine::ui::Button* PlayButton = nullptr;
  engine::ui::Button* CharacterButton = nullptr;
  engine::ui::Button* WorldButton = nullptr;
  // The home bar's buttons of the pages that are root objects, those roots, and the back
  // buttons of the pages that do not call ClosePage themselves (the scoreboard's).
  engine::ui::Button* ScoreButton = nullptr;
  engine::ui::Button* TotemButton = nullptr;
  engine::ui::Button* InfoButton = nullptr;
  // The scoreboard stays active, to take the leaderboard's rows while it is hidden: its canvas
  // shows it.
  engine::ui::Canvas* ScoreboardPage = nullptr;
  engine::GameObject* TrophyRoom = nullptr;
  engine::GameObject* InfoScreen = nullptr;
  std::vector<engine::ui::Button*> PageBackButtons;
  // The login page's debug controls, shown for the debug user: UnlockAllLevels, ToggleMaxScore
  // and QuitApplication, in that order.
  std::vector<engine::ui::Button*> DebugButtons;
  engine::ui::Image* BackgroundImage = nullptr;
  std::vector<engine::ui::Collider2D*> FirstTimeButton;
  engine::GameObject* SkipLoginButton = nullptr;
  engine::Transform* ScoreScrollContent = nullptr;
  engine::AudioSource* MenuMusic = nullptr;
  engine::Ref<DialogueBehavior> Dialogues01;
  engine::Ref<DialogueBehavior> Dialogues02;
  engine::Ref<DialogueBehavior> Dialogues03;
  engine::Ref<DialogueBehavior> Dialogues04;
  WorldSelectBehavior* WorldManager = nullptr;
  WorldSelection* OrionWorld = nullptr;
  bool IsFirstStart = false;
  std::vector<std::shared_ptr<const engine::AudioClip>> BleepClips;
  std::vector<std::shared_ptr<const engine::AudioClip>> InfoClips;
  std::vector<std::shared_ptr<const engine::AudioClip>> LoadClips;

  [[nodiscard]] engine::ui::EventSystem& CurrentEventSystem() const;
  [[nodiscard]] bool SplashRunning() const { return _splash.IsRunning(); }

  void QuitApplication();
  void UnlockAllLevels();
  void ToggleMaxScore();
  void SkipDialogue() { _firstPass = false; }
  void HideCurrentDialogue() {}
  void ScoreScrolling() {}
  void Bleep() { PlaySound(SoundType::Bleep); }
  void SoundLanding() { PlaySound(SoundType::Load); }
  void PlaySound(SoundType soundType);
  void LoadLevel(int buildIndex);
  void LoadLevel(std::string_view sceneName);
  void EnableGlow(engine::ui::Text& textMesh);
  void DisableGlow(engine::ui::Text& textMesh);
  void DisableAllGlow();
  void SetSelected(engine::Transform& uiTransform);
  void FrameBackgroundAlpha(engine::ui::Image& frame);
  void FrameBackgroundAlphaFromMainMenu(engine::ui::Image& frame);
  void SetAlphaToZero(engine::ui::Image& image);
  void WebViewerImage();
  void GoToHomeAnalytics() { AnalyticsMenu("/"); }
  void GoToPlayAnalytics() { AnalyticsMenu("/spelen"); }
  void GoToScoreAnalytics() { AnalyticsMenu("/score"); }
  void GoToTotemAnalytics() { AnalyticsMenu("/totem"); }
  void GoToInfoAnalytics() { AnalyticsMenu("/info"); }
  void AnalyticsMenu(std::string_view screenName);

  // Hides the open root page (scoreboard, trophy room, info screen) and brings back the home page:
  // the home bar slides in with the selector and the glow on the button that opened the page.
  void ClosePage();
  [[nodiscard]] engine::GameObject* OpenPage() const { return _openPage; }

  void ShowNextDialogue(DialogueBehavior* dialogue);
  void GoToOrion();
  void ShowOrion();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HideSkipLogin(const std::string& target);
  void OpenRootPage(engine::GameObject* page, engine::ui::Button* button, std::string_view screenName);
  void ShowRootPage(engine::GameObject& page, bool shown) const;
  void WireButtons();
  void ReportPage(const std::string& screenName) { AnalyticsMenu(screenName); }
  void Highlight(engine::ui::Button& button);
  void DialogueClosed(const std::string& name);
  void FinishSplash(bool firstStart);
  void SetFirstTimeButtons(bool enabled) const;
  [[nodiscard]] bool IsSelectedParent(const engine::ui::Text& label) const;
  static void Press(engine::ui::Button* button);
  engine::Sequence SplashFade(bool firstStart);
  engine::Sequence SkipSplash(bool firstStart);
  engine::Sequence FirstStart();
  engine::Sequence GoToOrionSteps();
  engine::Sequence GoToWorldSelect();
  engine::Sequence FadeBars(float to, float seconds);

  std::vector<engine::ui::CanvasGroup*> _scrollLines;
  engine::SequenceHandle _splash;
  engine::GameObject* _openPage = nullptr;
  engine::ui::Button* _openedBy = nullptr;
  int _dialogueNumber = 0;
  bool _firstPass = true;
  bool _enabledOnce = false;
  // Menu input was switched off while the scene was built: a scene load switches it on again
  // once the scene is up, so it is switched off once more at the first frame.
  bool _inputOffAtLoad = false;
};

}  // namespace padvinder
