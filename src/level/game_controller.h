#pragma once
// The controller of one running level, from the scene's creation until the player leaves it:
// it makes sure the run-long owners exist, places the avatar and the drone, wires the camera
// rig, runs the intro gate (cinematic and start dialogue), pauses and resumes play, runs the
// help timer, ends the level with the victory screen and switches scenes. It also plays the
// level's music as a chain of clips.
//
// Every other piece of the level is reached behind a null check: a scene may lack any of them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/camera_mode_control.h"
#include "grid/actionable_ids.h"
#include "platform/audio_clip.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/sequence.h"
#include "story/story_level_control.h"

namespace engine {
class AudioSource;
class Camera;
class Collider;
class FieldVisitor;
class GameObject;
class ParentConstraint;
class SpringJoint;
class Transform;
}  // namespace engine

namespace padvinder {

class CollectibleSerializable;
class DialogueController;
class DollyCartSetter;
class HelpSteps;
class LevelHelp;
class MenuController;
class PlayerInput;

class GameController final : public StoryLevelControl {
 public:
  // What a scene change does.
  enum class LoadingLevel : std::int32_t {
    NextLevel = 0,
    Restart = 1,
    BackToMenu = 2,
    Checkpoint = 3,
    LevelSelection = 4
  };

  // The controller of the running level; set at creation, cleared when it goes.
  static inline engine::Ref<GameController> INSTANCE;
  // Set when the last level of a world is left forward; the main menu reads and clears it.
  static inline bool FinishWorld = false;

  // The build index of the level that first shows the drone (its start marker, a longer wait).
  static constexpr int DroneIntroBuildIndex = 3;
  // The music source playing this clip plays its first track once and stops.
  static constexpr const char* FinalMusicClip = "Buck Onderzoek Einde";

  GameController();
  ~GameController() override;

  // --- flags ---
  // The level has no intro cinematic (nor its control-inversion set-up).
  bool CinematiqueException = false;
  // The image target is being tracked (not the saved setting).
  bool ARMode = false;
  // The level file is in.
  bool LevelLoaded = false;

  // --- characters ---
  const engine::ObjectTemplate* MaleTemplate = nullptr;
  const engine::ObjectTemplate* FemaleTemplate = nullptr;
  const engine::ObjectTemplate* DroneTemplate = nullptr;
  // The avatar's spawn point; moved to each checkpoint.
  engine::Transform* PlayerStartPos = nullptr;
  // The drone, once spawned.
  engine::Ref<engine::GameObject> Drone;
  // The drone's spawn point; at local zero the level has no drone.
  engine::Transform* DroneStartPos = nullptr;
  // The first-time tutorial's hint (read by the player input); none in most levels.
  const engine::ObjectTemplate* HintTemplate = nullptr;

  // --- camera rig ---
  engine::Transform* MainCameraTransform = nullptr;
  engine::Transform* CameraLocator = nullptr;
  engine::Transform* CameraTarget = nullptr;
  engine::Transform* CameraFollower = nullptr;
  // The spring joint of CameraTarget.
  engine::SpringJoint* SpringJointCamera = nullptr;

  // --- AR ---
  // The objects of the level's image targets (from the in-level menu's list).
  std::vector<engine::Ref<engine::GameObject>> ImageTargets;
  // The on-screen frame of the target's bounds (from the in-level menu once the level is in).
  engine::Ref<engine::GameObject> ImageTargetBound;
  // The AR camera; its parent carries a parent constraint that follows the rig while untracked.
  engine::Camera* CameraAR = nullptr;
  // The controller's own node, parent of the whole level.
  engine::Transform* LevelParent = nullptr;
  float LerpGoal = 0.1f;
  float LerpSpeed = 0.1f;

  // --- music ---
  // The level's music source; dialogues lower its volume.
  engine::AudioSource* LevelAudioSource = nullptr;

  // --- dialogue and help ---
  DialogueController* ManagerDialogue = nullptr;
  // Seconds of play without a newly completed help step before the drone shows the way.
  float SHOW_SOLUTION_TIME = 180;
  // The level's help steps, or none.
  std::shared_ptr<const HelpSteps> HelpObject;

  // --- play ---
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void EndLevel() override;
  // Shows the victory screen without the rest of EndLevel.
  void LeaveLevel();
  // The intro camera run of the timeline "Animation/" + scene name, played by the main camera's
  // timeline player and camera brain as the scene's DollyCartSetter says; without either, the rig
  // keeps the camera and the intro is over at once.
  void StartCinematic();
  // The intro in AR mode: straight to the rig.
  void SkipCinematic();
  // The player's tap while the intro runs.
  void InteruptCinematic();
  [[nodiscard]] bool CinematicRunning() const { return _cinematic.IsRunning(); }
  void InstanciateDrone() override;
  // Raises OnPlayerDoAction(triggerID == 0).
  void CheckPlayerAction(int triggerID);

  // --- intro gate: play begins once both are finished ---
  [[nodiscard]] bool StartDialogueFinished() const override { return _startDialogueFinished; }
  // Setting it to the value it has hands control back (ResumeGame): how later dialogues end.
  void SetStartDialogueFinished(bool finished) override;
  [[nodiscard]] engine::AudioSource* MusicSource() const override { return LevelAudioSource; }
  [[nodiscard]] engine::GameObject* LevelDrone() const override { return Drone.Get(); }
  void PointAtPosition(engine::Vector3 position, float time) override;
  void FocusOnLocator(int index, float time) override;
  [[nodiscard]] bool CinematiqueFinished() const { return _cinematiqueFinished; }
  void SetCinematiqueFinished(bool finished);

  // --- scene changes ---
  void LoadNextLevel();
  void RestartLevel();
  void RestartLevelCheckpoint();
  void LoadLevelSelection();
  void BackToMenu();
  // The scene change `mode` as a timed sequence (LoadNextLevel and the others start it).
  engine::Sequence LoadLevel(LoadingLevel mode);

  // --- checkpoints, help, camera focus ---
  void SaveCheckpoint(engine::Vector3 checkpointPos) override;
  void RefreshHelpSteps(ActionableIds::ID id, bool state) override;
  [[nodiscard]] bool CheckHelp(ActionableIds::ID id) const override;
  void CheckPlayerProgress() override;
  void SetCameraFocus(engine::Vector3 position, engine::Vector3 rotation, engine::Collider& collider) override;
  [[nodiscard]] float TimeWithoutSolution() const { return _timeWithoutSolution; }
  [[nodiscard]] float Show_Solution_Time() const { return SHOW_SOLUTION_TIME; }
  [[nodiscard]] const LevelHelp& Help() const { return *_help; }

  // --- AR ---
  // Without an AR kit (a device camera that tracks the printed map) the level keeps its ordinary
  // view: the switch changes nothing and a saved AR mode is not honoured.
  static constexpr const char* NoARKit = "[AR] No AR kit: the level stays in the ordinary view";
  // The world's floating scenery round the level: the backdrop of the ordinary view, hidden in AR,
  // where the room is the backdrop (and pieces would float between the camera and the map).
  static constexpr const char* SceneryTag = "Scenery";
  void SwitchAR();
  void TrackingStarted();
  void TrackingStopped();

  // --- music ---
  [[nodiscard]] const std::vector<std::shared_ptr<const engine::AudioClip>>& LevelMusic() const { return _levelMusic; }
  [[nodiscard]] int CurrentMusic() const { return _currentMusic; }
  // Plays `clip` once on the music source (its own clip stays) and calls `callback` after it.
  void PlaySoundWithCallback(std::shared_ptr<const engine::AudioClip> clip, void (GameController::*callback)());
  void PlayNextSound();

  [[nodiscard]] bool EndingLevel() const { return _endingLevel; }
  [[nodiscard]] const std::string& CurrentLevel() const override { return _currentLevel; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Set-up at creation, in order.
  void EnsureRunLongOwners();
  void SpawnPlayer();
  void WireCameraRig();
  void ApplySavedARMode();
  void SetUpDialogueSkip();
  void ApplyScreenShape();
  void Subscribe();
  void SubscribeTracker();
  void StartMusic();
  void SetUpHelp();

  // LevelManager.OnDone.
  void StartLevel();
  // LevelManager.OnActionableActivated: a switched-on actionable may complete a help step.
  void ActionableActivated(ActionableIds::ID id);
  // Collectible.OnTrophyCollected: a newly caught trophy goes to the analytics, when they run.
  void TrophyCollected(const CollectibleSerializable& collectible);
  engine::Sequence LevelIntro();
  engine::Sequence StartCameraAnim(const DollyCartSetter* setter);
  // The camera back on the rig: timeline player and brain off, parent constraint on.
  void EndCameraRun();
  // The first-time tutorial where the level has one, else the intro is finished.
  void FinishIntro();
  engine::Sequence WaitAndResume(float delay);
  engine::Sequence Victory();
  engine::Sequence MusicCallback(float length, void (GameController::*callback)());
  engine::Sequence CheckpointRestart();
  // The scene this level was leaving for could not be built: the level stays and goes on.
  void SceneLoadFailed(const std::string& scene, const std::string& reason);
  engine::Sequence StayInLevel();
  void LoadNextLevelScene();
  void LoadLevelSelectionScene();
  void UnsubscribeStartLevel();
  void UnsubscribeTracker();
  void SetCameraMode(CameraModeControl::CameraMode mode) const;
  // Fires an animation trigger of the avatar.
  void TriggerAvatar(std::string_view trigger) const;
  void ARFollow();
  // The parent constraint above the AR camera, which makes it follow the rig while untracked.
  [[nodiscard]] engine::ParentConstraint* ARCameraConstraint() const;
  void ResetARCameraRig() const;
  // The tracker, the two cameras, the image targets and the scenery for AR on or off.
  void ApplyARCameras(bool ar);
  [[nodiscard]] PlayerInput* Input() const;
  [[nodiscard]] MenuController* Menu() const;
  [[nodiscard]] engine::Camera* MainCamera() const;
  [[nodiscard]] bool HasARKit() const;
  // The saved AR mode, when an AR kit can honour it.
  [[nodiscard]] bool SavedARMode() const;
  void ShowMenu(bool show) const;

  std::string _currentLevel;
  bool _endingLevel = false;
  bool _startDialogueFinished = false;
  bool _cinematiqueFinished = false;
  float _timeWithoutSolution = 0;
  std::vector<std::shared_ptr<const engine::AudioClip>> _levelMusic;
  int _currentMusic = 0;
  engine::SequenceHandle _resumingGame;
  engine::SequenceHandle _cinematic;
  std::unique_ptr<LevelHelp> _help;
  engine::Ref<engine::GameObject> _scenery;  // found by its tag while shown
  engine::GameObject* _placedPlayer = nullptr;
  engine::Vector3 _currentFocus;
  engine::Vector3 _currentFocusRotation;
  float _currentLerp = 0;
  bool _trackerSubscribed = false;
};

}  // namespace padvinder
