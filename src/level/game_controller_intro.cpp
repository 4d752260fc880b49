// The level's intro gate, play and pause, the drone's spawn and the end of the level.

#include "characters/drone_agent.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "level/player_input.h"
#include "level/victory_screen.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

using CameraMode = CameraModeControl::CameraMode;

constexpr float IntroWait = 3;
constexpr float ResumeDelay = 0.1f;
constexpr float DroneIntroDelay = 3;
constexpr float VictoryDelay = 0.5f;

}  // namespace

void GameController::StartLevel() {
  engine::Log::Info("[Main] Level Loaded !");
  LevelLoaded = true;
  StartSequence(LevelIntro());
}

engine::Sequence GameController::LevelIntro() {
  if (PlayerInput* input = Input(); input != nullptr && !CinematiqueException) {
    if (SavedARMode()) {
      input->SkipCinematic();
      if (engine::GameObject* skip = GetWorld().Find("ButtonSkipCine")) skip->SetActive(false);
      SetCinematiqueFinished(true);
    } else {
      input->StartCinematic();
    }
  }
  co_await engine::WaitForSeconds(IntroWait);
  const LevelManager* level = LevelManager::INSTANCE.Get();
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
  engine::Vector2 sensitivity = input->DragSensitivity();
  if (DataManager::INSTANCE->GetInvertedXControls()) sensitivity.x = -sensitivity.x;
  if (DataManager::INSTANCE->GetInvertedYControls()) sensitivity.y = -sensitivity.y;
  input->SetDragSensitivity(sensitivity);
}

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
  if (GetWorld().ActiveSceneIndex() == DroneIntroBuildIndex) {
    if (DroneStartPos != nullptr) DroneStartPos->Owner().SetActive(true);
    delay = DroneIntroDelay;
  }
  InstanciateDrone();
  if (!_resumingGame.IsRunning()) _resumingGame = StartSequence(WaitAndResume(delay));
  SetCameraMode(CameraMode::Game);
  ShowMenu(false);
}

engine::Sequence GameController::WaitAndResume(float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::Log::Info("Done waiting, resuming");
  Playing = true;
  _resumingGame = {};
}

void GameController::ResumeGame() {
  engine::Log::Info("Resuming Game");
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

void GameController::InteruptCinematic() {
  if (PlayerInput* input = Input()) input->InteruptCinematic();
  // The first level's cinematic is closed by its first-time tutorial.
  if (_currentLevel != "01_Orion_01") SetCinematiqueFinished(true);
}

void GameController::InstanciateDrone() {
  if (DroneStartPos == nullptr || DroneStartPos->LocalPosition() == engine::Vector3::zero) return;
  // Tutorial panels and dialogue skipping ask for the drone too: a level has one.
  if (Drone) return;
  engine::Log::Info("[DRONE] Drone spawn: " + Helper::VectorText(DroneStartPos->LocalPosition()));
  if (DroneTemplate == nullptr) {
    engine::Log::Error("[DRONE] No drone template");
    return;
  }
  Drone = GetWorld().Instantiate(*DroneTemplate, DroneStartPos->Position(), engine::Quaternion::Euler(0, 180, 0),
                                 &GetTransform());
  if (!Drone || !Player) return;
  if (auto* agent = Drone->GetComponent<DroneAgent>()) agent->GoDown(Player->GetTransform().LocalPosition());
}

void GameController::TriggerAvatar(std::string_view trigger) const {
  if (!Player) return;
  if (auto* animator = Player->GetComponentInChildren<engine::Animator>()) animator->SetTrigger(trigger);
}

void GameController::EndLevel() {
  if (_endingLevel) return;
  Playing = false;
  UnsubscribeStartLevel();
  OnLeaveLevel.Raise(true);
  UnsubscribeTracker();
  engine::Log::Info("Called end level");
  StartSequence(Victory());
  _endingLevel = true;
}

void GameController::LeaveLevel() { StartSequence(Victory()); }

engine::Sequence GameController::Victory() {
  co_await engine::WaitForSeconds(VictoryDelay);
  if (VictoryScreen::INSTANCE) VictoryScreen::INSTANCE->CallVictory();
}

}  // namespace padvinder
