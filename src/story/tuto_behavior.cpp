/*
 * Runs one tutorial panel from opening to removal. ShowCR waits and then calls Show, which holds
 * both directions: opening fills in text, portrait, slide-in and voice, while closing stops the
 * voice, slides out and hands on to the next panel or the level's end. _IsShown guards both halves
 * and lets Update handle taps and the Timer just while the panel is open. DialoguesClips is a
 * queue that PlayDialogueSound empties from the front. OnEnable looks up the dialogue manager and
 * the panel's own actionable that Show and OnDestroy use.
 */
#include "story/tuto_behavior.h"

#include <algorithm>

#include "characters/drone_agent.h"
#include "level_objects/actionable_behavior.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "story/dialogue_manager.h"
#include "story/panel_checks.h"
#include "story/story_level_control.h"
#include "story/target_position.h"
#include "story/text_animator.h"

namespace padvinder {

namespace {

// The level's drone sent down to the avatar, when both are there.
void DroneDown(StoryLevelControl& control) {
  engine::GameObject* drone = control.LevelDrone();
  if (drone == nullptr || !control.Player) return;
  drone->SetActive(true);
  if (auto* agent = drone->GetComponent<DroneAgent>()) agent->GoDown(control.Player->GetTransform().LocalPosition());
}

}  // namespace

void TutoBehavior::Fields(engine::FieldVisitor& f) {
  f("RandomText", RandomText);
  f("AutoStart", AutoStart);
  f("SpawnDroneAtEnd", SpawnDroneAtEnd);
  f("ShowDrone", ShowDrone);
  f("Texts", Texts);
  f("DialoguesClips", DialoguesClips);
  f("Character", Character);
  f("Type", Type);
  f("Timing", Timing);
  f("Action", Action);
  f("Timer", Timer);
  f("WaitBeforeShow", WaitBeforeShow);
  f("CharacterSprites", CharacterSprites);
  f("CharacterImage", CharacterImage);
  f("TextBox", textBox);
  f("actionable", actionable);
  f("objectToActivate", objectToActivate);
}

std::string TutoBehavior::Where() const { return PanelChecks::Where(*this); }

void TutoBehavior::BringInDrone() {
  StoryLevelControl* control = StoryLevelControl::Current();
  if (control == nullptr) return;
  if (control->LevelDrone() == nullptr) {
    control->InstanciateDrone();
  } else {
    DroneDown(*control);
  }
}

void TutoBehavior::Awake() {
  for (DialogueAudio& clip : DialoguesClips) {
    // An entry whose sound did not load stays in the list, so the clips after it keep their
    // places; PlayDialogueSound removes it in silence.
    if (clip.Sound.empty() || clip.Clip) continue;
    std::string error;
    clip.Clip = engine::AudioClip::Load(GetWorld().Resources(), clip.Sound, &error);
    if (!clip.Clip) engine::Log::Error("[Tuto] Panel " + Where() + ": no voice clip (" + error + ")");
  }
  PanelChecks::Next(actionable.Get(), Type == DialogType::TriggerAnotherOnClick, Where(), LogTag);
}

void TutoBehavior::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  _dialgoueManager = GetGameObject().GetComponentInParent<DialogueManager>();
  thisActionable = GetComponent<ActionableBehavior>();
  if (AutoStart) ShowCR(true);
}

void TutoBehavior::ShowCR(bool show) { StartSequence(DelayedShow(show)); }

engine::Sequence TutoBehavior::DelayedShow(bool show) {
  // The wait applies to closing as well. Show tests _IsShown after it, so two pending requests to
  // open still open the panel once.
  co_await engine::WaitForSeconds{WaitBeforeShow};
  Show(show);
}

void TutoBehavior::Show(bool show) {
  StoryLevelControl* control = StoryLevelControl::Current();
  if (show) {
    if (_IsShown) return;
    if (BringsDrone() && control != nullptr) DroneDown(*control);
    if (Texts.empty()) {
      engine::Log::Error("[Tuto] Panel " + Where() + " has no text");
    } else if (textBox) {
      const int pick = RandomText ? GetWorld().Random().Range(0, static_cast<int>(Texts.size())) : 0;
      textBox->SetText(Texts[pick]);
    }
    if (CharacterImage) {
      // The enum value picks both the sprite entry and the name, so CharacterSprites has to follow
      // the order of Characters.
      const auto index = static_cast<std::size_t>(Character);
      const auto portrait =
          PanelChecks::Portrait(GetWorld().Resources(), CharacterSprites, index,
                                std::string(engine::EnumNames<Characters>::Names[index]), Where(), LogTag);
      if (portrait) CharacterImage->Sprite = *portrait;
    }
    TargetPosition* mover = GetComponent<TargetPosition>();
    if (mover != nullptr) mover->DoStartAnim(false, TargetReachedAction::Nothing);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (auto* animator = GetComponent<TextAnimator>(); animator != nullptr && !Texts.empty()) {
      animator->SetTextToDisplay(Texts.front());
      animator->StartAnim(mover != nullptr ? mover->Delay : 0);
    }
    if (control != nullptr && control->Player) {
      // Vector3::zero stands for no linked point, so an actionable linked to the origin gives the
      // same call as none.
      const bool linked = thisActionable && thisActionable->LinkedGridPoint != engine::Vector3::zero;
      control->PointAtPosition(linked ? thisActionable->LinkedGridPoint : engine::Vector3::zero, 0);
    }
    if (Timing == ObjectTiming::OnShow && objectToActivate) DoAction();
    if (!AutoStart && _dialgoueManager && _dialgoueManager->CanShowSkipButton) _dialgoueManager->MoveSkipButton(true);
    // Starts the first clip after its own Delay; later clips need further calls of
    // PlayDialogueSound.
    if (_dialgoueManager && !DialoguesClips.empty()) StartSequence(PlayDialogueSoundDelay());
    _IsShown = true;
    return;
  }
  // A panel that is not open has nothing to close, so a repeated close cannot end the level a
  // second time.
  if (!_IsShown) return;
  // The voice stops before the next panel is activated below, so a clip started there on the same
  // source is not cut off.
  if (_dialgoueManager) {
    if (engine::AudioSource* source = _dialgoueManager->Source()) source->Stop();
  }
  if (TargetPosition* mover = GetComponent<TargetPosition>()) {
    // A random-text panel stays alive after sliding out, and resetting _IsShown at the end lets it
    // open again.
    mover->ReverseStartAnim(RandomText ? TargetReachedAction::Nothing : TargetReachedAction::Destroy);
  }
  // Without an actionable, a TriggerAnotherOnClick panel takes the other branch and counts as the
  // last dialogue.
  if (Type == DialogType::TriggerAnotherOnClick && actionable) {
    actionable->TryToActivate(nullptr);
  } else {
    if (_dialgoueManager) _dialgoueManager->LastDialogue = true;
    if (Type == DialogType::EndLevel && LevelControl::INSTANCE) LevelControl::INSTANCE->EndLevel();
  }
  // No next actionable, or one linked to (0, 0, 0), leads to FocusOnLocator; one linked to (3, 0,
  // 2) does not.
  const bool focusBack = actionable ? actionable->LinkedGridPoint == engine::Vector3::zero : true;
  if (focusBack && control != nullptr && control->Player) control->FocusOnLocator(-1, 0);
  if (Timing == ObjectTiming::OnHide && objectToActivate) DoAction();
  if (BringsDrone() && control != nullptr && control->LevelDrone() != nullptr) {
    if (auto* agent = control->LevelDrone()->GetComponent<DroneAgent>()) agent->GoUp();
  }
  if (SpawnDroneAtEnd) BringInDrone();
  // Has to follow the branch on Type, which may just have set LastDialogue. While that is false
  // the button is left where it is.
  if (_dialgoueManager && _dialgoueManager->LastDialogue && _dialgoueManager->CanShowSkipButton) {
    _dialgoueManager->MoveSkipButton(false);
  }
  _IsShown = false;
}

void TutoBehavior::DoAction() {
  if (!objectToActivate) return;
  switch (Action) {
    case ObjectAction::Enable:
      objectToActivate->SetActive(true);
      break;
    case ObjectAction::Disable:
      objectToActivate->SetActive(false);
      break;
    case ObjectAction::TriggerAnimationIn:
    case ObjectAction::TriggerAnimationOut:
      if (auto* animator = objectToActivate->GetComponent<engine::Animator>()) {
        animator->SetTrigger(Action == ObjectAction::TriggerAnimationIn ? "TriggerIn" : "TriggerOut");
      }
      break;
  }
}

std::optional<float> TutoBehavior::FirstClipDelay() const {
  if (DialoguesClips.empty()) return std::nullopt;
  return DialoguesClips.front().Delay;
}

void TutoBehavior::PlayDialogueSound() {
  if (DialoguesClips.empty()) return;
  // Copied because the erase below destroys the front element. The entry goes even when there is
  // no source, so FirstClipDelay moves on.
  const DialogueAudio clip = DialoguesClips.front();
  DialoguesClips.erase(DialoguesClips.begin());
  engine::AudioSource* source = _dialgoueManager ? _dialgoueManager->Source() : nullptr;
  if (source != nullptr && clip.Clip) source->PlayOneShot(clip.Clip);
}

engine::Sequence TutoBehavior::PlayDialogueSoundDelay() {
  // front() needs a filled list, which Show checks before starting this. PlayDialogueSound checks
  // again once the wait is over.
  co_await engine::WaitForSeconds{DialoguesClips.front().Delay};
  PlayDialogueSound();
}

void TutoBehavior::Update() {
  if (!_IsShown) return;
  if (GetWorld().Service<engine::Input>().TouchCount() > 0) {
    if (auto* animator = GetComponent<TextAnimator>()) animator->ShowAllText(true);
  }
  if (Timer > 0 && _IsShown) {
    // Clamping makes the test for exactly 0 work: with 0.25 left and a 0.5 s frame, Timer becomes
    // 0 instead of -0.25 and the panel closes. A Timer that starts at 0 never gets here.
    Timer = std::max(0.0f, Timer - GetWorld().Time().DeltaTime());
    if (Timer == 0) Show(false);
  }
}

void TutoBehavior::OnDestroy() {
  // The last panel of a chain has an actionable on its own object and no next one. It marks the
  // start dialogue as finished and, unless it ends the level, switches its own actionable off.
  const bool lastOfChain = thisActionable && !actionable;
  if (lastOfChain) {
    if (StoryLevelControl* control = StoryLevelControl::Current()) control->SetStartDialogueFinished(true);
  }
  if (DialogueManager* manager = _dialgoueManager.Get()) manager->PanelWent(lastOfChain);
  if (lastOfChain && Type != DialogType::EndLevel) thisActionable->SelfActivation(false);
}

}  // namespace padvinder

namespace engine {

void FieldCodec<padvinder::TutoBehavior::DialogueAudio>::Read(padvinder::TutoBehavior::DialogueAudio& f, const Json& j,
                                                              FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected a clip {\"Sound\", \"Delay\"}");
  for (const auto& [key, value] : j.items()) {
    if (key != "Sound" && key != "Delay") throw FieldError("unknown key '" + key + "' in a clip");
  }
  if (const auto sound = j.find("Sound"); sound != j.end() && !sound->is_null()) {
    FieldCodec<std::string>::Read(f.Sound, *sound, c);
  }
  if (const auto delay = j.find("Delay"); delay != j.end()) FieldCodec<float>::Read(f.Delay, *delay, c);
}

// Clip is left out because Awake loads it from Sound. An empty Sound becomes null, which Read
// accepts and skips.
void FieldCodec<padvinder::TutoBehavior::DialogueAudio>::WriteTo(const padvinder::TutoBehavior::DialogueAudio& f,
                                                                 Json& out, FieldWriteContext&) {
  out = Json{{"Sound", f.Sound.empty() ? Json(nullptr) : Json(f.Sound)}, {"Delay", f.Delay}};
}

}  // namespace engine
