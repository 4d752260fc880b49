#pragma once
// A story dialogue panel: it slides onto the screen, shows the speaker's portrait and types its
// lines one after the other, each with an optional voice clip; taps complete a line and go on.
// Closing slides it out and destroys it, and may open the next panel, end the level, switch or
// animate an object, move the drone or start a camera ride. The panel sits on the object of a
// Tuto actionable, which opens it; the controller on a parent keeps its chain's place.
//
// Opening an open panel and closing one that is not fully open (or already closing) are ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "level_objects/dialogue_panel.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "story/dialogue_audio.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class ActionableBehavior;
class DialogueController;
class TargetPosition;

class DialogueBehavior final : public DialoguePanel {
 public:
  // The subject of the panel's log lines.
  static constexpr const char* LogTag = "[Dialogue]";
  enum class DialogType : std::int32_t {
    Simple = 0,
    WaitingForAction = 1,
    TriggerAnotherOnClick = 2,
    EndLevel = 3,
    EndTuto = 4
  };
  enum class Characters : std::int32_t { Player = 0, Buck = 1, Jim = 2, Drone = 3, Lankey = 4 };
  enum class ObjectTiming : std::int32_t { Never = 0, OnShow = 1, OnHide = 2 };
  enum class ObjectAction : std::int32_t { Enable = 0, Disable = 1, TriggerAnimationIn = 2, TriggerAnimationOut = 3 };
  enum class StartCineEnum : std::int32_t { None = 0, OnShow = 1, OnHide = 2 };

  // Told with the panel's object name when a panel opens and when it closes: the main menu and the
  // level selection block and free their own input with these.
  static inline engine::Event<const std::string&> OnDialogueOpened;
  static inline engine::Event<const std::string&> OnDialogueClosed;
  // The scene's dolly camera ride is to start (the dolly setter's StartCine).
  static inline engine::Event<> OnStartCine;

  // Music volume while a panel is open, and after.
  static constexpr float MusicLowered = 0.3f;
  static constexpr float MusicRestored = 0.7f;
  // The line change's fade out and back in (real time).
  static constexpr float EraseFade = 0.2f;
  static constexpr float ShowFade = 0.1f;

  bool AutoStart = false;
  StartCineEnum StartCineType = StartCineEnum::None;
  std::vector<DialogueAudio> Dialogue;
  float DelayBetweenSpecialChar = 0.03f;
  float DelayBetweenLetter = 0.02f;
  // Wait before the first open (or close) takes effect.
  float DelayBeforeShow = 0;
  // Above 0: the panel closes by itself this long after it has fully appeared.
  float Timer = 0;
  std::vector<std::string> SpecialChars;
  // The next panel's actionable.
  engine::Ref<ActionableBehavior> NextDialogue;
  engine::Ref<engine::ui::Text> TextBox;
  engine::Ref<engine::AudioSource> DialogueAudioSource;
  DialogType Type = DialogType::Simple;
  Characters Character = Characters::Player;
  // Portrait sprites, indexed by Characters.
  std::vector<std::string> CharacterSprites;
  engine::Ref<engine::ui::Image> CharacterImage;
  ObjectTiming Timing = ObjectTiming::Never;
  ObjectAction Action = ObjectAction::Enable;
  engine::Ref<engine::GameObject> ObjectToActivate;
  bool ShowDrone = false;
  bool SpawnDroneAtEnd = false;

  void ShowDialogue(bool show) override;
  void DoAction(bool skipping);
  // The arrival event of the movers: the panel's own mover toggles `IsShown`.
  void SetShow(const std::string& target);
  void GetNextText();

  // Fully slid in and open.
  [[nodiscard]] bool IsShown() const { return _isShown; }
  [[nodiscard]] const std::string& CurrentText() const { return _currentText; }
  [[nodiscard]] int CurrentSentence() const { return _currentSentence; }
  // The panel's mover, or nullptr.
  [[nodiscard]] TargetPosition* Mover() const;
  // The speaker is the drone and brings it down: the drone is sent up again with the panel.
  [[nodiscard]] bool BringsDrone() const { return Character == Characters::Drone && ShowDrone; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void LoadClips();
  void Open();
  void Close();
  void StartLine();
  void HandleTap();
  void MoveSkipButton(bool shown) const;
  void SetMusicVolume(float volume) const;
  [[nodiscard]] bool ValidLine(int index) const { return index >= 0 && index < static_cast<int>(Dialogue.size()); }
  [[nodiscard]] bool ShowsCurrentText() const;
  [[nodiscard]] std::string Where() const;
  engine::Sequence DelayedShow(bool show);
  engine::Sequence WaitForSaveData();
  engine::Sequence Voice(float delay, std::shared_ptr<const engine::AudioClip> clip);
  engine::Sequence DisplayText();
  engine::Sequence ReAnime();

  bool _isShown = false;
  // Closing has begun: the panel slides out and is destroyed; nothing more is done.
  bool _closing = false;
  bool _textSet = false;
  engine::Ref<TargetPosition> _targetPosition;
  engine::SequenceHandle _displayText;
  engine::SequenceHandle _textFade;
  engine::SequenceHandle _voice;
  std::int32_t _currentSentence = 0;
  std::int32_t _previousSentence = 0;
  engine::Ref<ActionableBehavior> _thisActionable;
  engine::Ref<DialogueController> _dialogueController;
  std::string _currentText;
};

}  // namespace padvinder

namespace engine {
template <>
struct EnumNames<padvinder::DialogueBehavior::DialogType> {
  static constexpr const char* Names[] = {"Simple", "WaitingForAction", "TriggerAnotherOnClick", "EndLevel", "EndTuto"};
};
template <>
struct EnumNames<padvinder::DialogueBehavior::Characters> {
  static constexpr const char* Names[] = {"Player", "Buck", "Jim", "Drone", "Lankey"};
};
template <>
struct EnumNames<padvinder::DialogueBehavior::ObjectTiming> {
  static constexpr const char* Names[] = {"Never", "OnShow", "OnHide"};
};
template <>
struct EnumNames<padvinder::DialogueBehavior::ObjectAction> {
  static constexpr const char* Names[] = {"Enable", "Disable", "TriggerAnimationIn", "TriggerAnimationOut"};
};
template <>
struct EnumNames<padvinder::DialogueBehavior::StartCineEnum> {
  static constexpr const char* Names[] = {"None", "OnShow", "OnHide"};
};
}  // namespace engine
