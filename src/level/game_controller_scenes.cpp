// Scene changes: next level, restart, the checkpoint restart, level selection, the main menu.

#include <string>

#include "agents/player_agent.h"
#include "characters/enemy_ai.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/player_data_serializable.h"

namespace padvinder {

namespace {

// The waits in this file count game time, so they keep their length only while the time scale is
// 1.
constexpr float CheckpointLeaveDelay = 0.1f;
constexpr float LeaveDelay = 1.5f;
constexpr float RestartDelay = 1;
constexpr float UnloadingScreenWait = 1.5f;
constexpr float RespawnWait = 0.5f;
constexpr int MenuBuildIndex = 0;

// The sixth and last level of a world: no other part of a level scene name holds a 6.
using WorldsName = PlayerDataSerializable::WorldsName;

// "01_Orion_06" gives true and "01_Orion_05" false. A new scene name with a 6 in its world number
// or world name would break this test.
bool LastOfWorld(const std::string& sceneName) { return sceneName.find('6') != std::string::npos; }

}  // namespace

void GameController::LoadNextLevel() { StartSequence(LoadLevel(LoadingLevel::NextLevel)); }
void GameController::RestartLevel() { StartSequence(LoadLevel(LoadingLevel::Restart)); }
void GameController::RestartLevelCheckpoint() { StartSequence(LoadLevel(LoadingLevel::Checkpoint)); }
void GameController::LoadLevelSelection() { StartSequence(LoadLevel(LoadingLevel::LevelSelection)); }

// Leaves at once, without the delay the other ways out have. The time scale goes back to 1 here
// because the pause menu lowers it and this path does not pass through LoadLevel.
void GameController::BackToMenu() {
  UnsubscribeStartLevel();
  UnsubscribeTracker();
  GetWorld().Time().SetTimeScale(1);
  GetWorld().LoadScene(MenuBuildIndex);
}

// The shared way out of a level; the small methods above only choose the mode. The time scale is
// reset before the first wait, or a call from the slowed menu would stretch the delay.
engine::Sequence GameController::LoadLevel(LoadingLevel mode) {
  engine::World& world = GetWorld();
  world.Time().SetTimeScale(1);
  co_await engine::WaitForSeconds(mode == LoadingLevel::Checkpoint ? CheckpointLeaveDelay : LeaveDelay);
  // Checked before the subscriptions are dropped: a scene with a negative index cannot be loaded
  // by index, so the level goes on with its handlers still in place.
  if (mode == LoadingLevel::Restart && world.ActiveSceneIndex() < 0) {
    engine::Log::Error("[Main] Cannot restart the level: its scene '" + world.ActiveSceneName() +
                       "' is not in the build list");
    co_await StayInLevel();
    co_return;
  }
  UnsubscribeTracker();
  UnsubscribeStartLevel();
  switch (mode) {
    case LoadingLevel::NextLevel:
      LoadNextLevelScene();
      break;
    case LoadingLevel::Restart:
      co_await engine::WaitForSeconds(RestartDelay);
      // The controller goes with its scene.
      world.LoadScene(world.ActiveSceneIndex());
      break;
    // Nothing to load in this mode: BackToMenu() loads the menu itself.
    case LoadingLevel::BackToMenu:
      break;
    case LoadingLevel::Checkpoint:
      co_await CheckpointRestart();
      break;
    case LoadingLevel::LevelSelection:
      LoadLevelSelectionScene();
      break;
  }
}

// Takes back the tracker subscription that LoadLevel dropped on the way out, then brings the
// player back into the level that is still loaded.
void GameController::SceneLoadFailed(const std::string& /*scene*/, const std::string& /*reason*/) {
  SubscribeTracker();
  StartSequence(StayInLevel());
}

// The unloading screen goes and play resumes; a level that was ending keeps its victory screen.
engine::Sequence GameController::StayInLevel() {
  // A hold of 0 starts the fade at once; the panels still need about two seconds before play
  // resumes.
  if (MenuController* menu = Menu()) co_await menu->StartPanels(0);
  if (!EndingLevel()) ResumeGame();
}

void GameController::LoadNextLevelScene() {
  engine::World& world = GetWorld();
  const int current = world.ActiveSceneIndex();
  int next = current + 1;
  engine::Log::Info("Leaving scene : " + std::to_string(current) + " to scene : " + std::to_string(next));
  // The name test comes before the build list test. A world's last level leads to the menu and
  // sets FinishWorld, even if another scene follows it in the list. For other levels, index 9 in a
  // list of 10 gives next = 10, which is out of range and becomes the menu.
  if (LastOfWorld(world.ActiveSceneName())) {
    next = MenuBuildIndex;
    FinishWorld = true;
  } else if (next >= static_cast<int>(world.BuildList().size())) {
    next = MenuBuildIndex;
    engine::Log::Info("This was the last level, returning to menu");
  }
  world.LoadScene(next);
}

// Picks the area scene of the level's own world, or of the following world after its last level:
// "01_Orion_03" leads to Orion's area and "01_Orion_06" to Kalambi's. After Tisti's last level no
// world follows, so the menu loads. A scene name that belongs to no world loads nothing.
void GameController::LoadLevelSelectionScene() {
  engine::World& world = GetWorld();
  const std::string& scene = world.ActiveSceneName();
  const bool last = LastOfWorld(scene);
  const auto sceneWorld = WorldOfScene(scene);
  if (!sceneWorld) return;
  switch (*sceneWorld) {
    case WorldsName::Orion:
      world.LoadScene(last ? "08_AreaSelect_Kalambi" : "08_AreaSelect_Orion");
      break;
    case WorldsName::Kalambi:
      world.LoadScene(last ? "08_AreaSelect_Tisti" : "08_AreaSelect_Kalambi");
      break;
    case WorldsName::Tisti:
      if (last) {
        world.LoadScene(MenuBuildIndex);
      } else {
        world.LoadScene("08_AreaSelect_Tisti");
      }
      break;
  }
}

// Restarts inside the loaded scene. The screen's fade takes one real second, so the 1.5 second
// wait lets it cover the view before the avatar and the enemies jump back.
engine::Sequence GameController::CheckpointRestart() {
  engine::World& world = GetWorld();
  if (MenuController* menu = Menu()) menu->StartUnloadingScreen();
  co_await engine::WaitForSeconds(UnloadingScreenWait);
  if (PlayerAgent* avatar = Player ? Player->GetComponent<PlayerAgent>() : nullptr) {
    // The old walk is ended before the position changes, since its path was laid from the place
    // where the avatar was caught.
    avatar->CancelMove(true);
    avatar->ClearPath();
  }
  if (Player && PlayerStartPos != nullptr) Player->GetTransform().SetLocalPosition(PlayerStartPos->LocalPosition());
  TriggerAvatar("ReSpawn");
  if (MenuController* menu = Menu()) menu->ResetPickup();
  for (EnemyAI* enemy : world.FindObjectsOfType<EnemyAI>()) enemy->ResetPosition();
  co_await engine::WaitForSeconds(RespawnWait);
  // Awaited, so the avatar spawns only after the start panel has gone: one second of hold, one of
  // fade, one for its animation.
  if (MenuController* menu = Menu()) co_await menu->StartPanels(1);
  // The avatar may have gone while the panels ran.
  if (PlayerAgent* avatar = Player ? Player->GetComponent<PlayerAgent>() : nullptr)
    avatar->SetActionState(Agent::AgentActionState::Spawn);
  TriggerAvatar("Spawn");
}

}  // namespace padvinder
