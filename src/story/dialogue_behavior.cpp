/*
 * Runs one dialogue panel: it moves in, types its lines with their voice clips and moves out,
 * adjusting music, camera, drone and skip button on the way. ShowDialogue leads to Open or Close.
 * Open calls StartLine, whose DisplayText hands over to ReAnime, which calls StartLine for the
 * next line; after the last line DisplayText closes the panel. _currentSentence, _previousSentence
 * and _currentText are shared between these sequences and HandleTap. _isShown changes when the
 * mover reports its target reached, so taps, Timer and Close have no effect before the panel has
 * arrived.
 */
#include "story/dialogue_behavior.h"

#include "agents/camera_mode_control.h"
#include "agents/end_cinematic_control.h"
#include "characters/drone_agent.h"
#include "level_objects/actionable_behavior.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/dialogue_controller.h"
#include "story/panel_checks.h"
#include "story/rank_text.h"
#include "story/story_level_control.h"
#include "story/target_position.h"
#include "story/text_characters.h"

namespace padvinder {

namespace {

constexpr std::string_view RankPlaceholder = "<rank>";

// The in-level menu's bar of buttons, hidden while a panel is open.
constexpr const char* MenuButtonBar = "Buttons";

// Exactly one touch on the screen, just begun.
[[nodiscard]] bool Tapped(const engine::Input& input) {
  return input.TouchCount() == 1 && input.GetTouch(0).Phase == engine::TouchPhase::Began;
}

// Null without a level control or without a player. A non-null result therefore means that control
// is non-null too, which Open and Close rely on where they test just the player.
[[nodiscard]] engine::Transform* PlayerTransform(const StoryLevelControl* control) {
  return control != nullptr && control->Player ? &control->Player->GetTransform() : nullptr;
}

}  // namespace

void DialogueBehavior::Fields(engine::FieldVisitor& f) {
  f("AutoStart", AutoStart);
  f("StartCineType", StartCineType);
  f("Dialogue", Dialogue);
  f("DelayBetweenSpecialChar", DelayBetweenSpecialChar);
  f("DelayBetweenLetter", DelayBetweenLetter);
  f("DelayBeforeShow", DelayBeforeShow);
  f("Timer", Timer);
  f("SpecialChars", SpecialChars);
  f("NextDialogue", NextDialogue);
  f("TextBox", TextBox);
  f("DialogueAudioSource", DialogueAudioSource);
  f("Type", Type);
  f("Character", Character);
  f("CharacterSprites", CharacterSprites);
  f("CharacterImage", CharacterImage);
  f("Timing", Timing);
  f("Action", Action);
  f("ObjectToActivate", ObjectToActivate);
  f("ShowDrone", ShowDrone);
  f("SpawnDroneAtEnd", SpawnDroneAtEnd);
}

std::string DialogueBehavior::Where() const { return PanelChecks::Where(*this); }

TargetPosition* DialogueBehavior::Mover() const { return _targetPosition.Get(); }

void DialogueBehavior::Awake() {
  FindParts();
  LoadClips();
}

// Runs from Awake and again on the first OnEnable. A text box or audio source that is already set
// is kept, and the search fills in a missing one. A part that is still missing is logged and the
// panel carries on, so code that uses the parts has to test them.
void DialogueBehavior::FindParts() {
  if (!TextBox) TextBox = GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
  if (!DialogueAudioSource) DialogueAudioSource = GetGameObject().GetComponentInParent<engine::AudioSource>();
  _dialogueController = GetGameObject().GetComponentInParent<DialogueController>();
  _targetPosition = GetComponent<TargetPosition>();
  _thisActionable = GetComponent<ActionableBehavior>();
  if (!_thisActionable) engine::Log::Error("[Dialogue] Panel " + Where() + " has no actionable");
  if (!_targetPosition) engine::Log::Error("[Dialogue] Panel " + Where() + " has no mover");
  if (!TextBox) engine::Log::Error("[Dialogue] Panel " + Where() + " has no text box");
  PanelChecks::Next(NextDialogue.Get(), Type == DialogType::TriggerAnotherOnClick, Where(), LogTag);
}

void DialogueBehavior::LoadClips() {
  for (std::size_t i = 0; i < Dialogue.size(); ++i) {
    DialogueAudio& line = Dialogue[i];
    // A clip that is already there is kept. A failed load leaves Clip null, which Voice treats as
    // a silent line.
    if (line.Sound.empty() || line.Clip) continue;
    std::string error;
    line.Clip = engine::AudioClip::Load(GetWorld().Resources(), line.Sound, &error);
    if (!line.Clip) {
      engine::Log::Error("[Dialogue] Panel " + Where() + ", line " + std::to_string(i + 1) + ": no voice clip (" +
                         error + "); the line is typed without voice");
    }
  }
}

void DialogueBehavior::OnEnable() {
  // Subscribed before the early return, because OnDisable unsubscribes each time. The set-up below
  // runs once, guarded by _textSet, so enabling the panel again does not start its text afresh.
  TargetPosition::TargetReached.Subscribe(this, &DialogueBehavior::SetShow);
  if (_textSet) return;
  _textSet = true;
  FindParts();
  _currentText.clear();
  if (CharacterImage) {
    const auto index = static_cast<std::size_t>(Character);
    const auto portrait =
        PanelChecks::Portrait(GetWorld().Resources(), CharacterSprites, index,
                              std::string(engine::EnumNames<Characters>::Names[index]), Where(), LogTag);
    if (portrait) CharacterImage->Sprite = *portrait;
  }
  if (Dialogue.empty()) engine::Log::Error("[Dialogue] Panel " + Where() + " has no lines");
  StartSequence(WaitForSaveData());
  if (AutoStart) ShowDialogue(true);
}

void DialogueBehavior::OnDisable() { TargetPosition::TargetReached.Unsubscribe(this, &DialogueBehavior::SetShow); }

// Prepares the first line once DataManager exists, since GetNextText needs it to replace "<rank>".
// Typing can begin earlier; DisplayText then finds _currentText empty and fetches the line itself.
engine::Sequence DialogueBehavior::WaitForSaveData() {
  co_await engine::WaitUntil{[] { return static_cast<bool>(DataManager::INSTANCE); }};
  GetNextText();
}

void DialogueBehavior::GetNextText() {
  if (!ValidLine(_currentSentence)) return;
  std::string text = Dialogue[_currentSentence].TextToDisplay;
  if (text.find(RankPlaceholder) != std::string::npos && DataManager::INSTANCE) {
    TextCharacters::ReplaceAll(text, RankPlaceholder, RankName(*DataManager::INSTANCE));
  }
  _currentText = std::move(text);
}

void DialogueBehavior::ShowDialogue(bool show) {
  if (DelayBeforeShow != 0) {
    StartSequence(DelayedShow(show));
    return;
  }
  if (show) {
    Open();
  } else {
    Close();
  }
}

engine::Sequence DialogueBehavior::DelayedShow(bool show) {
  co_await engine::WaitForSeconds{DelayBeforeShow};
  // Zeroed before the call, or ShowDialogue would start another delay instead of opening the
  // panel. The delay is thus used up once, and a later close goes ahead without it.
  DelayBeforeShow = 0;
  ShowDialogue(show);
}

void DialogueBehavior::Open() {
  if (_isShown || _closing) return;
  if (engine::GameObject* bar = GetWorld().Find(MenuButtonBar); bar != nullptr && bar->ActiveInHierarchy()) {
    if (auto* mover = bar->GetComponent<TargetPosition>()) mover->ReverseStartAnim(TargetReachedAction::Disable);
  }
  SetMusicVolume(MusicLowered);
  StoryLevelControl* control = StoryLevelControl::Current();
  engine::Transform* player = PlayerTransform(control);
  if (BringsDrone() && control != nullptr && control->LevelDrone() != nullptr && player != nullptr) {
    control->LevelDrone()->SetActive(true);
    if (auto* drone = control->LevelDrone()->GetComponent<DroneAgent>()) drone->GoDown(player->LocalPosition());
  }
  if (player != nullptr) {
    if (auto* camera = control->Player->GetComponent<CameraModeControl>()) {
      camera->SetCameraMode(CameraModeControl::CameraMode::Cinematic);
    }
    // A zero LinkedGridPoint stands for no point, so the camera gets the zero position with a
    // different second argument.
    if (_thisActionable && _thisActionable->LinkedGridPoint != engine::Vector3::zero) {
      control->PointAtPosition(_thisActionable->LinkedGridPoint, 0);
    } else {
      control->PointAtPosition(engine::Vector3::zero, 2);
    }
  }
  if (Timing == ObjectTiming::OnShow && ObjectToActivate) DoAction(false);
  if (!AutoStart) MoveSkipButton(true);
  if (StartCineType == StartCineEnum::OnShow) OnStartCine.Raise();
  if (_targetPosition) _targetPosition->DoStartAnim(false, TargetReachedAction::Nothing);
  _previousSentence = _currentSentence;
  StartLine();
  OnDialogueOpened.Raise(GetGameObject().Name());
}

void DialogueBehavior::Close() {
  if (!_isShown || _closing) return;
  // Stays set while the panel moves out, when _isShown is still true, so that a further tap, the
  // Timer or another Close cannot run the steps below twice.
  _closing = true;
  _displayText.Stop();
  _textFade.Stop();
  if (_targetPosition) _targetPosition->ReverseStartAnim(TargetReachedAction::Destroy);
  if (Type == DialogType::TriggerAnotherOnClick && NextDialogue) {
    NextDialogue->TryToActivate(nullptr);
  } else {
    // Has to come before the skip button test at the end of Close, which moves the button away
    // once LastDialogue is set.
    if (_dialogueController) _dialogueController->LastDialogue = true;
    if (Type == DialogType::EndLevel && LevelControl::INSTANCE) LevelControl::INSTANCE->EndLevel();
  }
  StoryLevelControl* control = StoryLevelControl::Current();
  engine::Transform* player = PlayerTransform(control);
  // With a next panel, the focus changes here if that panel has no grid point of its own. Without
  // one, the start dialogue is reported as finished.
  if (NextDialogue) {
    if (NextDialogue->LinkedGridPoint == engine::Vector3::zero && player != nullptr) control->FocusOnLocator(-1, 0);
  } else if (control != nullptr) {
    control->SetStartDialogueFinished(true);
  }
  if (Timing == ObjectTiming::OnHide && ObjectToActivate) DoAction(false);
  if (StartCineType == StartCineEnum::OnHide) OnStartCine.Raise();
  if (BringsDrone() && control != nullptr && control->LevelDrone() != nullptr) {
    if (auto* drone = control->LevelDrone()->GetComponent<DroneAgent>()) drone->GoUp();
  }
  if (SpawnDroneAtEnd && control != nullptr && control->LevelDrone() != nullptr && player != nullptr) {
    control->LevelDrone()->SetActive(true);
    if (auto* drone = control->LevelDrone()->GetComponent<DroneAgent>()) drone->GoDown(player->LocalPosition());
  }
  SetMusicVolume(MusicRestored);
  if (_dialogueController && _dialogueController->LastDialogue) MoveSkipButton(false);
  OnDialogueClosed.Raise(GetGameObject().Name());
}

void DialogueBehavior::SetMusicVolume(float volume) const {
  const EndCinematicControl* ending = EndCinematicControl::INSTANCE.Get();
  // The volume is left alone while the ending cinematic plays, on opening as well as on closing.
  if (ending != nullptr && ending->PlayCine) return;
  const StoryLevelControl* control = StoryLevelControl::Current();
  if (engine::AudioSource* music = control != nullptr ? control->MusicSource() : nullptr) music->SetVolume(volume);
}

void DialogueBehavior::MoveSkipButton(bool shown) const {
  if (_dialogueController && _dialogueController->CanShowSkipButton) _dialogueController->MoveSkipButton(shown);
}

// TargetReached goes to the subscribed panels alike, so the name picks out this one. The arrival
// after moving in sets _isShown and the one after moving out clears it. Panel names must differ,
// or one arrival toggles several panels.
void DialogueBehavior::SetShow(const std::string& target) {
  if (target == GetGameObject().Name()) _isShown = !_isShown;
}

void DialogueBehavior::DoAction(bool skipping) {
  if (!ObjectToActivate) return;
  engine::GameObject& object = *ObjectToActivate;
  switch (Action) {
    case ObjectAction::Enable:
      // Skipping holds back Enable alone; Disable and the animation triggers run either way.
      if (!skipping) object.SetActive(true);
      break;
    case ObjectAction::Disable:
      object.SetActive(false);
      break;
    case ObjectAction::TriggerAnimationIn:
    case ObjectAction::TriggerAnimationOut:
      if (auto* animator = object.GetComponent<engine::Animator>()) {
        animator->SetTrigger(Action == ObjectAction::TriggerAnimationIn ? "TriggerIn" : "TriggerOut");
      } else {
        engine::Log::Error("[Dialogue] Panel " + Where() + ": '" + object.Name() + "' has no animator");
      }
      break;
  }
}

void DialogueBehavior::StartLine() {
  _voice.Stop();
  _displayText.Stop();
  if (!ValidLine(_currentSentence)) return;
  const DialogueAudio& line = Dialogue[_currentSentence];
  _voice = StartSequence(Voice(line.SoundDelay, line.Clip));
  _displayText = StartSequence(DisplayText());
}

// Delay and clip are taken by value because the sequence resumes after StartLine has returned. The
// shared pointer keeps the clip alive during the wait.
engine::Sequence DialogueBehavior::Voice(float delay, std::shared_ptr<const engine::AudioClip> clip) {
  co_await engine::WaitForSeconds{delay};
  if (!clip || !DialogueAudioSource) co_return;
  DialogueAudioSource->Clip = std::move(clip);
  DialogueAudioSource->Play();
}

engine::Sequence DialogueBehavior::DisplayText() {
  if (_currentText.empty()) GetNextText();
  // A copy, since _currentText can be replaced while this sequence waits, for example by
  // WaitForSaveData.
  const std::string text = _currentText;
  const DialogueAudio& line = Dialogue[_currentSentence];
  const float delayBeforeErase = line.DelayBeforeErase;
  // A change in size marks a line whose "<rank>" was replaced: a 5-byte name for the 6-byte
  // placeholder makes it 1 shorter. Such a line waits DelayBetweenLetter before each character.
  const bool substituted = text.size() != line.TextToDisplay.size();
  std::string typed;
  if (TextBox) TextBox->SetText(typed);
  co_await engine::WaitForSeconds{line.TextDelay};
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = TextCharacters::Length(text, at);
    if (substituted) co_await engine::WaitForSeconds{DelayBetweenLetter};
    // Shows a random entry of SpecialChars behind the typed text for a moment. The entry is not
    // added to typed, so the real character then takes its place.
    if (!SpecialChars.empty()) {
      const int pick = GetWorld().Random().Range(0, static_cast<int>(SpecialChars.size()));
      if (TextBox) TextBox->SetText(typed + SpecialChars[pick]);
      co_await engine::WaitForSeconds{DelayBetweenSpecialChar};
    }
    typed.append(text, at, length);
    at += length;
    if (TextBox) TextBox->SetText(typed);
    co_await engine::NextFrame{};
  }
  _previousSentence = _currentSentence;
  ++_currentSentence;
  if (ValidLine(_currentSentence)) {
    GetNextText();
    _textFade = StartSequence(ReAnime());
    co_return;
  }
  co_await engine::WaitWhile{[this] { return DialogueAudioSource && DialogueAudioSource->IsPlaying(); }};
  co_await engine::WaitForSeconds{delayBeforeErase};
  // The handle is let go first, because Close stops _displayText, which would be this very
  // sequence.
  _displayText = {};
  ShowDialogue(false);
}

engine::Sequence DialogueBehavior::ReAnime() {
  _displayText.Stop();
  // Read before _previousSentence moves on, as the wait belongs to the line just typed. Afterwards
  // both indices name the next line, the state in which HandleTap expects a line that is being
  // typed.
  const float delayBeforeErase = Dialogue[_previousSentence].DelayBeforeErase;
  _previousSentence = _currentSentence;
  co_await engine::WaitWhile{[this] { return DialogueAudioSource && DialogueAudioSource->IsPlaying(); }};
  co_await engine::WaitForSeconds{delayBeforeErase};
  if (TextBox) TextBox->CrossFadeAlpha(0, EraseFade, true);
  co_await engine::WaitForSecondsRealtime{EraseFade};
  if (TextBox) {
    TextBox->SetText("");
    TextBox->CrossFadeAlpha(1, ShowFade, true);
  }
  co_await engine::WaitForSecondsRealtime{ShowFade};
  // The fade is over, so the handle is cleared for Update, which ignores taps while _textFade
  // runs.
  _textFade = {};
  StartLine();
}

bool DialogueBehavior::ShowsCurrentText() const { return TextBox && TextBox->GetText() == _currentText; }

void DialogueBehavior::Update() {
  if (!_isShown || _closing) return;
  if (Timer > 0) {
    // Clamped so that the test for 0 catches the frame that passes it: 0.01 s left and a frame of
    // 0.016 s give exactly 0. A Timer that starts at 0 sets no limit.
    Timer = std::max(0.0f, Timer - GetWorld().Time().DeltaTime());
    if (Timer == 0) {
      ShowDialogue(false);
      return;
    }
  }
  if (!Tapped(GetWorld().Service<engine::Input>())) return;
  const EndCinematicControl* ending = EndCinematicControl::INSTANCE.Get();
  if ((ending != nullptr && ending->PlayCine) || _textFade.IsRunning()) return;
  HandleTap();
}

// The first tap completes the line and the second moves on. Stopping _displayText also keeps it
// from starting ReAnime or closing the panel, so a completed line stays until the next tap, while
// its voice may play on.
void DialogueBehavior::HandleTap() {
  if (_displayText.IsRunning()) {
    _displayText.Stop();
    _displayText = {};
    if (ValidLine(_previousSentence) && TextBox) TextBox->SetText(_currentText);
    return;
  }
  if (DialogueAudioSource && DialogueAudioSource->IsPlaying()) DialogueAudioSource->Stop();
  const int count = static_cast<int>(Dialogue.size());
  // Equal indices mean that a tap cut the typing short, so both advance together: 0 and 0 become 1
  // and 1. On the last line of 3, 2 + 1 >= 3 closes the panel instead.
  if (_currentSentence == _previousSentence) {
    if (_previousSentence + 1 >= count) {
      ShowDialogue(false);
    } else if (ValidLine(_currentSentence) && ShowsCurrentText()) {
      ++_currentSentence;
      ++_previousSentence;
      GetNextText();
      StartLine();
    }
  } else if (_currentSentence >= count) {
    // Reached when the last line was typed to its end, leaving indices 2 and 3 of 3, and an
    // earlier tap stopped the wait that would have closed the panel.
    ShowDialogue(false);
  } else if (ValidLine(_previousSentence) && ShowsCurrentText()) {
    StartLine();
  }
}

void DialogueBehavior::OnDestroy() {
  // A panel with an actionable and no next panel ends its chain. The controller is told either
  // way; the actionable is then switched off, except on an EndLevel panel.
  const bool lastOfChain = _thisActionable && !NextDialogue;
  if (DialogueController* controller = _dialogueController.Get()) controller->PanelWent(lastOfChain);
  if (lastOfChain && Type != DialogType::EndLevel) _thisActionable->SelfActivation(false);
}

}  // namespace padvinder
