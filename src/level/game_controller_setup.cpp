// The controller's set-up at creation: run-long owners, the avatar, the camera rig, the saved AR
// mode, the start-dialogue skip, the screen shape.

#include <charconv>
#include <string>

#include "grid/helper.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "level/player_input.h"
#include "online/zorvan_example.h"
#include "platform/aim_constraint.h"
#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/position_constraint.h"
#include "platform/rigid_body.h"
#include "platform/spring_joint.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/dialogue_behavior.h"
#include "story/dialogue_controller.h"
#include "story/target_position.h"

namespace padvinder {

namespace {

using WorldsName = PlayerDataSerializable::WorldsName;
using PlayerSex = PlayerDataSerializable::PlayerSex;

// Where the skip button slides to when the start dialogue may be skipped.
constexpr engine::Vector2 SkipButtonShown{-395, 50};

// The level number: the scene name's digits without the world's two ("01_Orion_03" -> 3).
int LevelNumber(const std::string& sceneName) {
  const std::string digits = Helper::GetNumbers(sceneName);
  int number = 0;
  // Skips the two world digits: "0103" is read from "03" and gives 3. Two digits or fewer, or a
  // failed parse, leave the number at 0.
  if (digits.size() > 2) std::from_chars(digits.data() + 2, digits.data() + digits.size(), number);
  return number;
}

// Makes the locator a source of whichever of the two constraints the node has; a missing one is
// skipped, so a rig may use either or both.
void AddLocatorSource(engine::Transform& node, engine::Transform& locator) {
  const engine::ConstraintSource source{&locator, 1};
  if (auto* aim = node.Owner().GetComponent<engine::AimConstraint>()) aim->AddSource(source);
  if (auto* position = node.Owner().GetComponent<engine::PositionConstraint>()) position->AddSource(source);
}

// A camera node without a spring is allowed. The body may be null too, when the locator has none.
void ConnectSpring(engine::SpringJoint* spring, engine::RigidBody* body) {
  if (spring != nullptr) spring->ConnectedBody = body;
}

}  // namespace

// Creates each owner only while its INSTANCE is empty, so entering a further level keeps the one
// that is there. This has to run before SpawnPlayer and SetUpDialogueSkip, which both give up
// without a DataManager.
void GameController::EnsureRunLongOwners() {
  engine::World& world = GetWorld();
  if (!DataManager::INSTANCE) {
    world.CreateObject("DataManager").AddComponent<DataManager>();
  } else {
    engine::Log::Info("Data Manager already exists !");
  }
  if (!ZorvanExample::INSTANCE) {
    world.CreateObject("ZorvanAPIManager").AddComponent<ZorvanExample>();
  } else {
    engine::Log::Info("ZorvanAPI Manager already exists !");
  }
}

// Replaces the avatar placed in the scene with one made from the template for the saved sex. Each
// early return leaves the placed avatar and the Player field as they were, so a level can still be
// played with no saved data or no matching template.
void GameController::SpawnPlayer() {
  if (!DataManager::INSTANCE) return;
  const auto sex = static_cast<PlayerSex>(DataManager::INSTANCE->GetPlayerSex());
  // A saved value that is neither Male nor Female gives no template.
  const engine::ObjectTemplate* avatar = sex == PlayerSex::Male     ? MaleTemplate
                                         : sex == PlayerSex::Female ? FemaleTemplate
                                                                    : nullptr;
  if (avatar == nullptr) return;
  // Without a start position the avatar appears where the controller itself stands, with its
  // rotation. The controller is also its parent.
  const engine::Vector3 position = PlayerStartPos != nullptr ? PlayerStartPos->Position() : GetTransform().Position();
  const engine::Quaternion rotation =
      PlayerStartPos != nullptr ? PlayerStartPos->Rotation() : GetTransform().Rotation();
  engine::GameObject* spawned = GetWorld().Instantiate(*avatar, position, rotation, &GetTransform());
  if (spawned == nullptr) return;  // logged by the world; the placed avatar stays
  // One avatar per level: the placed one would walk the grid beside the new one.
  if (_placedPlayer != nullptr) GetWorld().Destroy(_placedPlayer);
  // Set before the camera rig is wired, because WireCameraRig reads the avatar's position from
  // this field.
  Player = spawned;
}

// Ties the camera's target and follower to the locator that the player input moves. It needs the
// final avatar, so it comes after SpawnPlayer.
void GameController::WireCameraRig() {
  PlayerInput* input = Input();
  if (input == nullptr) return;
  CameraLocator = input->CameraLocator ? &input->CameraLocator->GetTransform() : nullptr;
  // The input gets its target and follower even if it has no locator; only the constraints and
  // springs below depend on one.
  if (CameraTarget != nullptr) input->CameraTarget = &CameraTarget->Owner();
  if (CameraFollower != nullptr) input->CameraFollower = &CameraFollower->Owner();
  if (CameraLocator == nullptr) return;
  auto* locatorBody = CameraLocator->Owner().GetComponent<engine::RigidBody>();
  if (CameraTarget != nullptr) {
    AddLocatorSource(*CameraTarget, *CameraLocator);
    SpringJointCamera = CameraTarget->Owner().GetComponent<engine::SpringJoint>();
    ConnectSpring(SpringJointCamera, locatorBody);
  }
  if (CameraFollower != nullptr) {
    AddLocatorSource(*CameraFollower, *CameraLocator);
    ConnectSpring(CameraFollower->Owner().GetComponent<engine::SpringJoint>(), locatorBody);
    const engine::Transform& avatar = Player->GetTransform();
    // Starts the follower three units to the avatar's right: an avatar at (2, 0, 5) whose right is
    // (1, 0, 0) puts it at (5, 0, 5).
    CameraFollower->SetPosition(avatar.Position() + avatar.Right() * 3.0f);
  }
}

// Asks the engine first and falls back on the tag. The result is null if no tagged object has a
// camera, so callers have to check it.
engine::Camera* GameController::MainCamera() const {
  if (engine::Camera* main = engine::Camera::Main(GetWorld())) return main;
  // At creation the scene's cameras may not have been enabled yet.
  for (engine::GameObject* tagged : GetWorld().FindGameObjectsWithTag(engine::Camera::MainCameraTag)) {
    if (auto* camera = tagged->GetComponent<engine::Camera>()) return camera;
  }
  return nullptr;
}

void GameController::ApplySavedARMode() {
  if (engine::Camera* main = MainCamera()) {
    engine::Transform& node = main->GetTransform();
    // For a camera object named "CameraAR" the parent is kept as the node to work with, if there
    // is one; any other camera is its own node.
    MainCameraTransform = node.Owner().Name() == "CameraAR" && node.Parent() != nullptr ? node.Parent() : &node;
  }
  // Emptied first, so that without a menu no targets of an earlier call remain.
  ImageTargets.clear();
  if (MenuController* menu = Menu()) ImageTargets = menu->ImageTargets;

  ApplyARCameras(SavedARMode());
}

// Offers the skip button for a level's start dialogue only if the saved progress is already past
// that level. A scene of no known world matches neither branch and keeps the button away.
void GameController::SetUpDialogueSkip() {
  if (ManagerDialogue == nullptr || !DataManager::INSTANCE) return;
  const DataManager& data = *DataManager::INSTANCE;
  const int level = LevelNumber(_currentLevel);
  bool allowed = false;
  bool moveButton = true;
  const auto world = WorldOfScene(_currentLevel);
  if (world == WorldsName::Orion || world == WorldsName::Kalambi) {
    const bool orion = world == WorldsName::Orion;
    const int unlocked = data.GetUnlockLevel(orion ? WorldsName::Orion : WorldsName::Kalambi);
    const int nextUnlocked = data.GetUnlockLevel(orion ? WorldsName::Kalambi : WorldsName::Tisti);
    // With 4 levels unlocked, level 3 may skip and level 4 may not. Level 6 can never be below the
    // unlock count of 6, so there the next world having a level unlocked stands as the proof that
    // it was finished.
    allowed = level < unlocked || (unlocked == 6 && nextUnlocked >= 1);
  } else if (world == WorldsName::Tisti) {
    const int unlocked = data.GetUnlockLevel(WorldsName::Tisti);
    // No world follows Tisti to prove its end. Below 6 unlocked levels the usual comparison
    // decides; at 6 the answer depends on GetAllLevelDone alone, whatever the level.
    allowed = (level < unlocked || unlocked == 6) && (unlocked != 6 || data.GetAllLevelDone());
    const auto& tuto = ManagerDialogue->Chains();
    // In Tisti the button slides in now only if the first dialogue of the first chain starts by
    // itself. An empty chain list or an empty first entry counts as no.
    moveButton = !tuto.empty() && !tuto.front().Dialogues().empty() && tuto.front().Dialogues().front() &&
                 tuto.front().Dialogues().front()->AutoStart;
  }
  if (!allowed) return;
  // Set even when the button stays where it is, so the dialogue manager knows that skipping is
  // allowed.
  ManagerDialogue->CanShowSkipButton = true;
  if (ManagerDialogue->SkipDialogueButton && moveButton) {
    ManagerDialogue->SkipDialogueButton->SetTargetDelay(SkipButtonShown, TargetReachedAction::Nothing);
  }
}

// Widens nothing on wide screens: 16:9 is about 1.78 and keeps the scene's field of view. 3:2
// (1.5) and 4:3 (about 1.33) both get 60 and differ only in the log line. The limit of 1.7 leaves
// room for rounding, and still wider screens also log as 16:9.
void GameController::ApplyScreenShape() {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  const float aspect = camera->Aspect();
  if (aspect >= 1.7f) {
    engine::Log::Info("16:9");
    return;
  }
  camera->FieldOfView = 60;
  engine::Log::Info(aspect >= 1.5f ? "3:2" : "4:3");
}

}  // namespace padvinder
