/*
 * Brings the level controller up and tears it down, and between the two counts play time for the
 * help steps. Awake publishes the controller, places the avatar, wires the rig and subscribes to
 * the events; from then on LevelManager::OnDone starts the level and activated objects reach the
 * help. Update moves the AR side and runs the help timer. OnDestroy undoes the subscriptions,
 * which have to go with the object they call. The remaining methods pass requests to the avatar's
 * input, the menu or the help, and do nothing when the avatar or menu is absent.
 */
#include "level/game_controller.h"

#include "analytics/firebase_events.h"
#include "characters/help_steps.h"
#include "characters/level_help.h"
#include "grid/level_manager.h"
#include "level/menu_controller.h"
#include "level/player_input.h"
#include "level_objects/collectible.h"
#include "platform/ar_tracker.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/fields.h"
#include "platform/log.h"
#include "platform/spring_joint.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/dialogue_controller.h"

namespace padvinder {

// The help starts out as an empty LevelHelp, so the methods that dereference it work before
// SetUpHelp and in levels without help steps.
GameController::GameController() : _help(std::make_unique<LevelHelp>()) {}

GameController::~GameController() = default;

// The text is the field's key and need not match the member: "Player" is tied to _placedPlayer,
// which Awake copies into Player.
void GameController::Fields(engine::FieldVisitor& f) {
  f("CinematiqueException", CinematiqueException);
  f("ARMode", ARMode);
  f("MaleTemplate", MaleTemplate);
  f("FemaleTemplate", FemaleTemplate);
  f("DroneTemplate", DroneTemplate);
  f("Player", _placedPlayer);
  f("PlayerStartPos", PlayerStartPos);
  f("DroneStartPos", DroneStartPos);
  f("HintTemplate", HintTemplate);
  f("MainCameraTransform", MainCameraTransform);
  f("CameraTarget", CameraTarget);
  f("CameraFollower", CameraFollower);
  f("CameraAR", CameraAR);
  f("LerpGoal", LerpGoal);
  f("LerpSpeed", LerpSpeed);
  f("LevelMusic", _levelMusic);
  f("LevelAudioSource", LevelAudioSource);
  f("ManagerDialogue", ManagerDialogue);
  f("SHOW_SOLUTION_TIME", SHOW_SOLUTION_TIME);
  f("HelpObject", HelpObject);
}

// The order matters: both static references are set before any set-up step runs, and Player holds
// the placed avatar before SpawnPlayer looks at it. The rig is wired before Subscribe lets events
// in.
void GameController::Awake() {
  INSTANCE = this;
  LevelControl::INSTANCE = this;
  engine::Log::Info("[Main] STARTING");
  EnsureRunLongOwners();
  LevelParent = &GetTransform();
  Player = _placedPlayer;
  SpawnPlayer();
  WireCameraRig();
  ApplySavedARMode();
  _currentLevel = GetWorld().ActiveSceneName();
  SetUpDialogueSkip();
  ApplyScreenShape();
  GetWorld().Time().SetTargetFrameRate(60);
  Subscribe();
  StartMusic();
  SetUpHelp();
}

void GameController::Update() {
  if (ARMode) {
    ARFollow();
  } else if (CameraAR != nullptr && MainCameraTransform != nullptr) {
    // Outside AR the AR camera copies the main camera's pose each frame.
    CameraAR->GetTransform().SetPosition(MainCameraTransform->Position());
    CameraAR->GetTransform().SetRotation(MainCameraTransform->Rotation());
  }
  // The timer stands still while play is paused and keeps its value; pausing does not restart it.
  if (HelpObject == nullptr || !Playing) return;
  // The test comes before the addition: with a limit of 180 and frames of 0.5 s, 360 frames bring
  // the timer to 180 and the 361st makes the check and starts again from 0.
  if (_timeWithoutSolution >= SHOW_SOLUTION_TIME) {
    CheckPlayerProgress();
    _timeWithoutSolution = 0;
  } else {
    _timeWithoutSolution += GetWorld().Time().DeltaTime();
  }
}

void GameController::OnDestroy() {
  // EndLevel may have dropped this subscription and the tracker's already; for the tracker,
  // _trackerSubscribed turns the second call into a no-op.
  UnsubscribeStartLevel();
  LevelManager::OnActionableActivated.Unsubscribe(this, &GameController::ActionableActivated);
  Collectible::OnTrophyCollected.Unsubscribe(this, &GameController::TrophyCollected);
  UnsubscribeTracker();
  GetWorld().SceneLoadFailed.Unsubscribe(this, &GameController::SceneLoadFailed);
  // A handler of this level must not outlive it into the next scene.
  OnShowSolution.Clear();
  OnPlayerDoAction.Clear();
  OnLeaveLevel.Clear();
  // Cleared only while it still points here, so a controller that has since taken the reference
  // keeps it.
  if (INSTANCE == this) INSTANCE = nullptr;
  if (LevelControl::INSTANCE == this) LevelControl::INSTANCE = nullptr;
}

void GameController::Subscribe() {
  LevelManager::OnDone.Subscribe(this, &GameController::StartLevel);
  LevelManager::OnActionableActivated.Subscribe(this, &GameController::ActionableActivated);
  Collectible::OnTrophyCollected.Subscribe(this, &GameController::TrophyCollected);
  SubscribeTracker();
  GetWorld().SceneLoadFailed.Subscribe(this, &GameController::SceneLoadFailed);
}

// The flag keeps the two handlers from being registered twice.
void GameController::SubscribeTracker() {
  if (_trackerSubscribed) return;
  auto& tracker = GetWorld().Service<engine::ArTracker>();
  tracker.OnFound.Subscribe(this, &GameController::TrackingStarted);
  tracker.OnLost.Subscribe(this, &GameController::TrackingStopped);
  _trackerSubscribed = true;
}

// The help steps go on listening to the level's actionables until the level goes.
void GameController::UnsubscribeStartLevel() { LevelManager::OnDone.Unsubscribe(this, &GameController::StartLevel); }

// The flag is cleared before the lookup, so the state is right even when the tracker service is
// already gone, and SubscribeTracker can be called again.
void GameController::UnsubscribeTracker() {
  if (!_trackerSubscribed) return;
  _trackerSubscribed = false;
  if (auto* tracker = GetWorld().FindService<engine::ArTracker>()) {
    tracker->OnFound.Unsubscribe(this, &GameController::TrackingStarted);
    tracker->OnLost.Unsubscribe(this, &GameController::TrackingStopped);
  }
}

void GameController::TrophyCollected(const CollectibleSerializable& collectible) {
  if (auto* analytics = FirebaseEvents::Instance()) analytics->AddTotem(collectible.Name.value_or(""));
}

void GameController::CheckPlayerAction(int triggerID) {
  if (OnPlayerDoAction.HasListeners()) OnPlayerDoAction.Raise(triggerID == 0);
}

// The point is written as a local position, so it must be given in the space of the marker's
// parent.
void GameController::SaveCheckpoint(engine::Vector3 checkpointPos) {
  if (PlayerStartPos != nullptr) PlayerStartPos->SetLocalPosition(checkpointPos);
}

void GameController::RefreshHelpSteps(ActionableIds::ID id, bool state) {
  // Only a true answer restarts the countdown: at 170 of 180 seconds, a change answered with false
  // leaves the remaining 10 as they are.
  if (_help->RefreshHelpSteps(id, state)) _timeWithoutSolution = 0;
}

// The event carries no state and stands for switching on; switching off has to come through
// RefreshHelpSteps with false.
void GameController::ActionableActivated(ActionableIds::ID id) { RefreshHelpSteps(id, true); }

bool GameController::CheckHelp(ActionableIds::ID id) const { return _help->CheckHelp(id); }

void GameController::CheckPlayerProgress() { _help->CheckPlayerProgress(); }

void GameController::SetUpHelp() {
  if (HelpObject == nullptr) {
    engine::Log::Info("[HELP] Help file doesn't exist");
    return;
  }
  _help = std::make_unique<LevelHelp>(*HelpObject);
  _help->ClearComplete();
  engine::Log::Info("[HELP] Help file exist     steps :" + std::to_string(_help->StepCount()));
}

// Looked up anew on each call, so it follows a change of Player; callers must test the result for
// null.
PlayerInput* GameController::Input() const { return Player ? Player->GetComponent<PlayerInput>() : nullptr; }

void GameController::PointAtPosition(engine::Vector3 position, float time) {
  if (PlayerInput* input = Input()) input->PointAtPosition(position, time);
}

void GameController::FocusOnLocator(int index, float time) {
  if (PlayerInput* input = Input()) input->FocusOnLocator(index, time);
}

MenuController* GameController::Menu() const {
  if (MenuController::INSTANCE) return MenuController::INSTANCE.Get();
  return GetWorld().FindObjectOfType<MenuController>(true);
}

bool GameController::HasARKit() const { return GetWorld().Service<engine::ArTracker>().HasTracker(); }

bool GameController::SavedARMode() const {
  return HasARKit() && DataManager::INSTANCE && DataManager::INSTANCE->GetARMode();
}

void GameController::SetCameraMode(CameraModeControl::CameraMode mode) const {
  if (PlayerInput* input = Input()) input->SetCameraMode(mode);
}

void GameController::ShowMenu(bool show) const {
  if (MenuController* menu = Menu()) menu->ShowMenu(show);
}

}  // namespace padvinder
