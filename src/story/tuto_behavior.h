#pragma once
// A tutorial panel: a sibling of the dialogue panel whose text, one or more sentences separated
// by "\", is typed by the text animator on the same object; the player taps through the
// sentences, and one voice clip per sentence plays on the dialogue manager's source. Closing
// slides it out and destroys it (kept for later when its text is picked at random), and may
// open the next panel, end the level, switch an object or move the drone.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level_objects/tuto_step.h"
#include "platform/audio_clip.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "story/dialogue_behavior.h"
#include "story/tuto_panel.h"

namespace padvinder {

class DialogueManager;

class TutoBehavior final : public TutoStep, public TutoPanel {
 public:
  // The dialogue panel's enumerations, with the same names and values.
  using Characters = DialogueBehavior::Characters;
  using DialogType = DialogueBehavior::DialogType;
  using ObjectTiming = DialogueBehavior::ObjectTiming;
  using ObjectAction = DialogueBehavior::ObjectAction;
  // The subject of the panel's log lines.
  static constexpr const char* LogTag = "[Tuto]";

  // A voice clip, played `Delay` seconds after the panel opens (the first) or at a sentence
  // break. Written {"Sound": "Voices/...", "Delay": 0.2}; a missing clip is logged and skipped.
  struct DialogueAudio {
    std::string Sound;
    float Delay = 0;
    std::shared_ptr<const engine::AudioClip> Clip;
  };

  bool RandomText = false;
  bool AutoStart = false;
  bool SpawnDroneAtEnd = false;
  bool ShowDrone = false;
  // Panel texts; the first is the one typed.
  std::vector<std::string> Texts;
  std::vector<DialogueAudio> DialoguesClips;
  Characters Character = Characters::Player;
  DialogType Type = DialogType::Simple;
  ObjectTiming Timing = ObjectTiming::Never;
  ObjectAction Action = ObjectAction::Enable;
  // Above 0: the panel closes by itself this long after opening.
  float Timer = 0;
  float WaitBeforeShow = 0;
  std::vector<std::string> CharacterSprites;
  engine::Ref<engine::ui::Image> CharacterImage;
  engine::Ref<engine::ui::Text> textBox;
  // The next panel's actionable.
  engine::Ref<ActionableBehavior> actionable;
  engine::Ref<engine::GameObject> objectToActivate;

  // TutoStep and TutoPanel.
  void ShowCR(bool show) override;
  void Show(bool show) override;
  [[nodiscard]] engine::ui::Text* TextBox() const override { return textBox.Get(); }
  [[nodiscard]] std::optional<float> FirstClipDelay() const override;
  void PlayDialogueSound() override;

  void DoAction();
  // Brings the level's drone in: spawned if it is not there yet, else down to the avatar.
  static void BringInDrone();
  [[nodiscard]] bool IsShown() const { return _IsShown; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::string Where() const;
  [[nodiscard]] bool BringsDrone() const { return Character == Characters::Drone && ShowDrone; }
  engine::Sequence DelayedShow(bool show);
  engine::Sequence PlayDialogueSoundDelay();

  engine::Ref<ActionableBehavior> thisActionable;
  engine::Ref<DialogueManager> _dialgoueManager;
  bool _IsShown = false;
  bool _enabledOnce = false;
};

}  // namespace padvinder

namespace engine {
template <>
struct FieldCodec<padvinder::TutoBehavior::DialogueAudio>
    : WriteByValue<FieldCodec<padvinder::TutoBehavior::DialogueAudio>, padvinder::TutoBehavior::DialogueAudio> {
  static void Read(padvinder::TutoBehavior::DialogueAudio& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::TutoBehavior::DialogueAudio& f, Json& out, FieldWriteContext& c);
};
}  // namespace engine
