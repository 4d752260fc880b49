// The level's intro gate, play and pause, the drone's spawn and the end of the level.

#include <sstream>
#include <string>

#include "agents/player_animation_controller.h"
#include "characters/drone_agent.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "level/dolly_cart_setter.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "level/player_input.h"
#include "level/victory_screen.h"
#include "platform/animator.h"
#include "platform/camera_brain.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/timeline_player.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/target_position.h"

namespace padvinder {

namespace {

using CameraMode = CameraModeControl::CameraMode;

// Seconds LevelIntro waits before it looks at the start dialogue. The camera run goes on beside
// this wait, and skipping the run does not shorten it.
constexpr float IntroWait = 3;
constexpr float ResumeDelay = 0.1f;
constexpr float DroneIntroDelay = 3;
// Gives the avatar's victory animation half a second before the screen comes up.
constexpr float VictoryDelay = 0.5f;
// Where the intro's skip button slides to when the run is over.
constexpr float SkipButtonAway = -300;

// A number as the log writes it: 0.5, 2, 1.25.
std::string NumberText(float value) {
  // A stream drops the trailing zeros that std::to_string would write, as in 0.500000.
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

// Runs on LevelManager::OnDone. The intro is a sequence because it spans several seconds, so this
// returns while it is still going.
void GameController::StartLevel() {
  engine::Log::Info("[Main] Level Loaded !");
  LevelLoaded = true;
  StartSequence(LevelIntro());
}

// Deals with the two halves of the intro gate: it starts or skips the camera run, then, after the
// wait, either closes the dialogue half itself or leaves it open for a dialogue.
engine::Sequence GameController::LevelIntro() {
  if (PlayerInput* input = Input(); input != nullptr && !CinematiqueException) {
    if (SavedARMode()) {
      SkipCinematic();
      if (engine::GameObject* skip = GetWorld().Find("ButtonSkipCine")) skip->SetActive(false);
      SetCinematiqueFinished(true);
    } else {
      StartCinematic();
    }
  }
  co_await engine::WaitForSeconds(IntroWait);
  const LevelManager* level = LevelManager::INSTANCE.Get();
  // With this actionable in the level the dialogue flag stays false, so play cannot begin until
  // something else calls SetStartDialogueFinished(true).
  if (level != nullptr && level->ActionableBehaviorDictionary.contains(ActionableIds::ID::ID_Info00)) {
    engine::Log::Info("Cinematic, waiting for player input");
    SetCameraMode(CameraMode::Cinematic);
  } else {
    engine::Log::Info("No tuto, playing now");
    SetStartDialogueFinished(true);
  }
  TriggerAvatar("Spawn");
  if (MenuController* menu = Menu()) {
    menu->ResetPickup();
    ImageTargetBound = menu->TargetBounds;
  }
  PlayerInput* input = Input();
  if (CinematiqueException || input == nullptr || !DataManager::INSTANCE) co_return;
  // This is a local copy, written back below. The sign is flipped relative to the present value,
  // so it must happen once per level: 2 becomes -2, and a second pass would make it 2 again.
  engine::Vector2 sensitivity = input->DragSensitivity();
  if (DataManager::INSTANCE->GetInvertedXControls()) sensitivity.x = -sensitivity.x;
  if (DataManager::INSTANCE->GetInvertedYControls()) sensitivity.y = -sensitivity.y;
  input->SetDragSensitivity(sensitivity);
}

// One half of the gate. Whichever half finishes second calls StartGame: if the camera run ends at
// 2 s and the dialogue at 3 s, the dialogue's setter starts play. Repeating the current value does
// nothing here.
void GameController::SetCinematiqueFinished(bool finished) {
  if (finished == _cinematiqueFinished) return;
  engine::Log::Info("Cinematic done");
  _cinematiqueFinished = finished;
  if (finished && _startDialogueFinished) {
    engine::Log::Info("All done");
    StartGame();
  }
}

void GameController::SetStartDialogueFinished(bool finished) {
  // Unlike the cinematic's setter, a repeated value has a meaning here, and ResumeGame still
  // refuses it while the camera run is unfinished.
  if (finished == _startDialogueFinished) {
    ResumeGame();
    return;
  }
  engine::Log::Info("Dialog done");
  _startDialogueFinished = finished;
  if (finished && _cinematiqueFinished) {
    engine::Log::Info("All done");
    StartGame();
  }
}

void GameController::StartGame() {
  engine::Log::Info("Starting Game");
  float delay = ResumeDelay;
  // On this level the drone's marker is switched on before the drone is spawned from it, and play
  // begins after 3 s instead of 0.1 s.
  if (GetWorld().ActiveSceneIndex() == DroneIntroBuildIndex) {
    if (DroneStartPos != nullptr) DroneStartPos->Owner().SetActive(true);
    delay = DroneIntroDelay;
  }
  InstanciateDrone();
  // A wait already under way is kept, so a ResumeGame one second into the 3 s wait neither
  // shortens nor restarts it.
  if (!_resumingGame.IsRunning()) _resumingGame = StartSequence(WaitAndResume(delay));
  SetCameraMode(CameraMode::Game);
  ShowMenu(false);
}

engine::Sequence GameController::WaitAndResume(float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::Log::Info("Done waiting, resuming");
  Playing = true;
  // Emptying the handle marks the wait as over, so the next ResumeGame can start a new one.
  _resumingGame = {};
}

void GameController::ResumeGame() {
  engine::Log::Info("Resuming Game");
  // Until both halves of the gate are done only StartGame may begin play; a dialogue that ends
  // during the camera run must not.
  if (!_startDialogueFinished || !_cinematiqueFinished) return;
  engine::Log::Info("Everything is done");
  SetCameraMode(CameraMode::Game);
  ShowMenu(false);
  if (!_resumingGame.IsRunning()) _resumingGame = StartSequence(WaitAndResume(ResumeDelay));
}

void GameController::PauseGame() {
  Playing = false;
  SetCameraMode(CameraMode::TurnAround);
  engine::Log::Info("Pause");
}

// --- the intro camera run ---

void GameController::StartCinematic() {
  const std::string asset = "Animation/" + GetWorld().ActiveSceneName();
  auto* director =
      MainCameraTransform != nullptr ? MainCameraTransform->Owner().GetComponent<engine::TimelinePlayer>() : nullptr;
  std::string error;
  std::shared_ptr<const engine::TimelineAsset> timeline;
  // Checking first keeps a level that simply has no timeline apart from one whose timeline fails
  // to load: the first is logged as information, the second also as a warning.
  if (GetWorld().Resources().Exists(asset))
    timeline = engine::TimelineAsset::Load(GetWorld().Resources(), asset, &error);
  if (director != nullptr && timeline != nullptr) {
    director->Playable = timeline;
    _cinematic = StartSequence(StartCameraAnim(GetWorld().FindObjectOfType<DollyCartSetter>()));
    return;
  }
  if (!error.empty()) engine::Log::Warning(error);
  if (timeline == nullptr) {
    engine::Log::Info("Could not find playable asset : " + asset);
  } else {
    engine::Log::Info("Camera has no playable director");
  }
  // Nothing can be played, so the steps that normally close a run are taken at once, before
  // LevelIntro begins its wait.
  EndCameraRun();
  SetCameraMode(CameraMode::Game);
  FinishIntro();
}

// Waits for its cue, plays the timeline and hands the camera back. Without a setter there is no
// cue, no delay and a duration of 0, so the run ends as soon as it has begun.
engine::Sequence GameController::StartCameraAnim(const DollyCartSetter* setter) {
  const float before = setter != nullptr ? setter->TimeBeforeStart : 0.0f;
  const float duration = setter != nullptr ? setter->CinematiqueDuration : 0.0f;
  // The end of the dialogue takes precedence when the setter has both flags on.
  if (setter != nullptr && setter->WaitDialogueEnd) {
    co_await engine::WaitUntil([this] { return _startDialogueFinished; });
  } else if (setter != nullptr && setter->DialogueTrigger) {
    co_await engine::WaitUntil([setter] { return setter->StartCine(); });
  }
  co_await engine::WaitForSeconds(before);
  engine::Log::Info("Duration : " + NumberText(before));
  // The run starts when the dolly may: a start dialogue is watched from the rig.
  if (PlayerInput* input = Input()) input->EnableParentConstraint(false);
  // Used without a null check because StartCinematic starts this sequence only after finding the
  // timeline player on this very node.
  engine::GameObject& camera = MainCameraTransform->Owner();
  if (auto* brain = camera.GetComponent<engine::CameraBrain>()) brain->SetEnabled(true);
  if (auto* director = camera.GetComponent<engine::TimelinePlayer>()) {
    director->SetEnabled(true);
    director->Play();
  }
  // A tap skips the rest, as the skip button would.
  const engine::Input& touch = GetWorld().Service<engine::Input>();
  // Each pass waits a frame and then adds that frame's time: a duration of 2 at 0.5 s a frame
  // gives four passes. Waiting before the tap is read keeps the touch of the starting frame from
  // ending the run.
  for (float t = 0; t < duration; t += GetWorld().Time().DeltaTime()) {
    co_await engine::NextFrame{};
    if (touch.PointerDown()) {
      engine::Log::Info("Interupt cinematic");
      break;
    }
  }
  if (engine::GameObject* skip = GetWorld().Find("ButtonSkipCine")) {
    if (auto* target = skip->GetComponent<TargetPosition>()) target->SetTargetY(SkipButtonAway);
  }
  // Reached both when the time is up and after a tap, so both endings leave the camera and the
  // gate in the same state.
  EndCameraRun();
  // The rig takes over behind the avatar, as when no run plays.
  SetCameraMode(CameraMode::Game);
  FinishIntro();
  _cinematic = {};
}

// Also called when no run has played, so each component is tested by itself. Turning the
// constraint on again is the counterpart of StartCameraAnim turning it off; without it the camera
// would not go back to the rig.
void GameController::EndCameraRun() {
  if (MainCameraTransform != nullptr) {
    engine::GameObject& camera = MainCameraTransform->Owner();
    if (auto* director = camera.GetComponent<engine::TimelinePlayer>()) {
      director->Stop();
      director->SetEnabled(false);
    }
    if (auto* brain = camera.GetComponent<engine::CameraBrain>()) brain->SetEnabled(false);
  }
  if (PlayerInput* input = Input()) input->EnableParentConstraint(true);
}

void GameController::FinishIntro() {
  // The first-time tutorial is the player input's; it lets play begin itself.
  if (PlayerInput* input = Input(); input != nullptr && input->StartTutoIfHinted()) return;
  SetCinematiqueFinished(true);
}

void GameController::SkipCinematic() {
  engine::Log::Info("Interupt cinematic (AR Mode)");
  EndCameraRun();
  if (engine::GameObject* intro = GetWorld().Find("CMvcam1_Intro")) intro->SetActive(false);
  SetCameraMode(CameraMode::Game);
  // Without a hint the gate is left to the caller; LevelIntro closes the cinematic half right
  // after this call.
  if (HintTemplate != nullptr) FinishIntro();
}

void GameController::InteruptCinematic() {
  if (_cinematic.IsRunning()) {
    engine::Log::Info("Interupt cinematic");
    // A stopped sequence does not reach its own closing steps, so the camera and the gate are
    // settled here instead.
    _cinematic.Stop();
    _cinematic = {};
    EndCameraRun();
    FinishIntro();
    return;
  }
  // The first level's cinematic is closed by its first-time tutorial.
  if (_currentLevel != "01_Orion_01") SetCinematiqueFinished(true);
}

void GameController::InstanciateDrone() {
  // The test reads the local position while the drone is spawned at the world position, so a
  // marker at local zero means no drone even when its parent stands elsewhere.
  if (DroneStartPos == nullptr || DroneStartPos->LocalPosition() == engine::Vector3::zero) return;
  // Tutorial panels and dialogue skipping ask for the drone too: a level has one.
  if (Drone) return;
  engine::Log::Info("[DRONE] Drone spawn: " + Helper::VectorText(DroneStartPos->LocalPosition()));
  if (DroneTemplate == nullptr) {
    engine::Log::Error("[DRONE] No drone template");
    return;
  }
  // The drone becomes a child of the controller's node, so it moves with the level when ARFollow
  // shifts that node.
  Drone = GetWorld().Instantiate(*DroneTemplate, DroneStartPos->Position(), engine::Quaternion::Euler(0, 180, 0),
                                 &GetTransform());
  // The drone stays where it was spawned when there is no avatar to come down to.
  if (!Drone || !Player) return;
  if (auto* agent = Drone->GetComponent<DroneAgent>()) agent->GoDown(Player->GetTransform().LocalPosition());
}

void GameController::TriggerAvatar(std::string_view trigger) const {
  if (!Player) return;
  if (auto* animator = Player->GetComponentInChildren<engine::Animator>()) animator->SetTrigger(trigger);
}

void GameController::EndLevel() {
  // A second call would raise OnLeaveLevel and start the victory screen again.
  if (_endingLevel) return;
  Playing = false;
  // From here on a late level-loaded event cannot start the intro again, nor can the tracker's
  // events change the AR mode of a level that is ending.
  UnsubscribeStartLevel();
  OnLeaveLevel.Raise(true);
  UnsubscribeTracker();
  engine::Log::Info("Called end level");
  if (Player) {
    if (auto* animation = Player->GetComponentInChildren<PlayerAnimationController>()) animation->PlayVictory();
  }
  StartSequence(Victory());
  _endingLevel = true;
}

// Leaves Playing, the subscriptions and _endingLevel untouched, so EndLevel can still run in full
// afterwards.
void GameController::LeaveLevel() { StartSequence(Victory()); }

engine::Sequence GameController::Victory() {
  co_await engine::WaitForSeconds(VictoryDelay);
  // The screen is looked up after the wait, not before, so one that has gone in the meantime is
  // not called.
  if (VictoryScreen::INSTANCE) VictoryScreen::INSTANCE->CallVictory();
}

}  // namespace padvinder
