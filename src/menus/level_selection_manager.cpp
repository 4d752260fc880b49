/*
 * Runs an area scene from its entry to its exit. Start reads the save, unlocks the pads, gives
 * them their percentages and sets off two sequences side by side: Entry, which lifts the loading
 * cover, and ProgressWalk, which sends the avatar to the newest level. Update then steers the AR
 * camera. Pads and the back button leave through LoadScene, where the first call wins and Exit
 * draws the cover before the scene changes. The save owner must exist before the dialogue check
 * and the unlocking, which both read it.
 */
#include "menus/level_selection_manager.h"

#include <algorithm>
#include <cmath>

#include "level/ar_camera_follow.h"
#include "menus/level_selection.h"
#include "menus/player_level_selection.h"
#include "platform/animator.h"
#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/material_library.h"
#include "platform/mesh_renderer.h"
#include "platform/object_template.h"
#include "platform/render_settings.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/dialogue_behavior.h"
#include "story/dialogue_controller.h"
#include "story/target_position.h"

namespace padvinder {

namespace {

// Seconds of the entry's and the progress walk's steps, and of the exit cover's fade.
constexpr float Step = 1;

// Skips an image on the cover object itself, which the search also returns, because the fade is
// meant for one beneath it.
engine::ui::Image* FirstChildImage(const engine::ui::CanvasGroup* cover) {
  if (cover == nullptr) return nullptr;
  for (engine::ui::Image* image : cover->GetGameObject().GetComponentsInChildren<engine::ui::Image>(true)) {
    if (&image->GetGameObject() != &cover->GetGameObject()) return image;
  }
  return nullptr;
}

// The image opaque, then faded to `alpha` over the step.
void FadeFromOpposite(engine::ui::Image* image, float alpha) {
  if (image == nullptr) return;
  // The start is the opposite of the goal: fading to 0 starts at 1, and fading to 1 starts at 0.
  image->CrossFadeAlpha(1 - alpha, 0, true);
  image->CrossFadeAlpha(alpha, Step, true);
}

}  // namespace

void LevelSelectionManager::Fields(engine::FieldVisitor& f) {
  f("PanelARWarning", PanelARWarning);
  f("LoadingCanvas", LoadingCanvas);
  f("UnLoadingCanvas", UnLoadingCanvas);
  f("ARCamera", ARCamera);
  f("MainCamera", MainCamera);
  f("WorldSelected", WorldSelected);
  f("Selections", Selections);
  f("UnlockMat", UnlockMat);
  f("LockedMat", LockedMat);
  f("Button", Button);
  f("BackButton", BackButton);
  f("ARButton", ARButton);
  f("ImageTarget", ImageTarget);
  f("ARTargetWidth", ARTargetWidth);
  f("MalePlayer", MalePlayer);
  f("FemalePlayer", FemalePlayer);
  f("MaleMaterial", MaleMaterial);
  f("FemaleMaterial", FemaleMaterial);
  f("PlayerSpawnList", PlayerSpawnList);
  f("Tuto", Tuto);
  f("ManagerDialogue", ManagerDialogue);
  f("maxScores", maxScores);
}

// In the frame after the scene loaded: every panel and pad of the scene is awake by then.
void LevelSelectionManager::Start() {
  engine::World& world = GetWorld();
  // A run started on an area scene (--level) has no save owner from the main menu yet.
  if (!DataManager::INSTANCE) world.CreateObject("DataManager").AddComponent<DataManager>();
  CheckDialogue();
  // A second manager leaves before it subscribes or touches the pads, so INSTANCE stays with the
  // first.
  if (INSTANCE && INSTANCE.Get() != this) {
    engine::Log::Warning("[LevelSelection] a second level selection manager removes itself");
    world.Destroy(this);
    return;
  }
  INSTANCE = this;
  DialogueBehavior::OnDialogueClosed.Subscribe(this, &LevelSelectionManager::DialogueClosed);
  if (BackButton != nullptr) BackButton->OnClick.Subscribe([this] { LoadScene(MenuScene); }, this);
  if (ARButton != nullptr) {
    ARButton->GetGameObject().SetActive(world.Service<engine::ArTracker>().HasTracker());
    ARButton->OnClick.Subscribe([this] { SwitchAR(); }, this);
  }
  // SwitchAR toggles, so a scene entered with a tracker that is present but off opens in AR, and
  // one without a tracker opens on the normal camera.
  SwitchAR();

  const DataManager& data = *DataManager::INSTANCE;
  // Clamped because the number is used as a pad number and compared with MAX_LEVELS below.
  const int unlocked = std::clamp(data.GetUnlockLevel(WorldSelected), 0, MAX_LEVELS);
  // Read before MaterialLerp, whose sequence clears this flag in the save.
  const bool newLevel = data.GetNewLevelUnlock(WorldSelected);
  for (int level = 1; level <= MAX_LEVELS; ++level) {
    SetUnlocked(level, level <= unlocked);
    LevelSelection* pad = Pad(level);
    if (pad != nullptr && level <= unlocked) {
      pad->SetText(PercentageText(level, data.GetLevelScore(LevelScene(level))));
    }
  }
  // With all levels open and none of them new, no pad is preselected and no avatar walks.
  if (newLevel || unlocked < MAX_LEVELS) {
    if (LevelSelection* pad = Pad(unlocked)) {
      pad->Selected = true;
      LevelSelection::SelectedLevel = pad;
    }
    // The walk may start before _playerSpawn is filled below: it looks at the list only after its
    // first wait.
    MaterialLerp(unlocked);
  }
  _fadeOutImageStart = FirstChildImage(LoadingCanvas);
  _fadeOutImageUnloading = FirstChildImage(UnLoadingCanvas);
  if (UnLoadingCanvas != nullptr) UnLoadingCanvas->GetGameObject().SetActive(false);
  // The flat list holds pairs, where the avatar appears and where it walks to. Entries 0 and 1
  // make the first pair, 2 and 3 the second; an odd last entry is ignored.
  for (std::size_t i = 0; i + 1 < PlayerSpawnList.size(); i += 2) {
    _playerSpawn.emplace_back(PlayerSpawnList[i], PlayerSpawnList[i + 1]);
  }
  StartPanels();
}

void LevelSelectionManager::OnDestroy() {
  DialogueBehavior::OnDialogueClosed.Unsubscribe(this, &LevelSelectionManager::DialogueClosed);
  // A second manager that removed itself must not clear the first one's INSTANCE.
  if (INSTANCE == this) INSTANCE = nullptr;
}

std::string LevelSelectionManager::LevelScene(int level) const {
  return std::string(LevelPrefixes[static_cast<std::size_t>(WorldSelected)]) + std::to_string(level);
}

// Levels count from 1 and Selections from 0. Null covers a number out of range, an empty entry and
// an object without a LevelSelection, so callers need only that one test.
LevelSelection* LevelSelectionManager::Pad(int level) const {
  if (level < 1 || level > static_cast<int>(Selections.size())) return nullptr;
  const engine::MeshRenderer* pad = Selections[static_cast<std::size_t>(level - 1)];
  return pad != nullptr ? pad->GetComponent<LevelSelection>() : nullptr;
}

std::string LevelSelectionManager::PercentageText(int level, int bestScore) const {
  // maxScores holds MAX_LEVELS entries for each world in turn, so level 3 of the world with value
  // 1 is at MAX_LEVELS + 2.
  const std::size_t entry = static_cast<std::size_t>(level - 1 + MAX_LEVELS * static_cast<int>(WorldSelected));
  if (entry >= maxScores.size() || maxScores[entry] <= 0) {
    engine::Log::Warning("[LevelSelection] no maximum score for " + LevelScene(level));
    // "0" is the text that SetText shows nothing for.
    return "0";
  }
  // A best score of 45 out of 60 gives "75". A score above the maximum stays at "100", and one
  // below half a percent rounds to "0" and so shows no text.
  const double percentage = std::min(100.0, 100.0 * bestScore / maxScores[entry]);
  return std::to_string(static_cast<int>(std::lround(percentage)));
}

void LevelSelectionManager::SetUnlocked(int level, bool unlocked) {
  LevelSelection* pad = Pad(level);
  if (pad == nullptr) return;
  pad->Unlock = unlocked;
  engine::MaterialLibrary& library = GetWorld().Service<engine::MaterialLibrary>();
  // The index needs no test here: Pad has returned a component, so the entry exists and is not
  // null.
  Selections[static_cast<std::size_t>(level - 1)]->SetSharedMaterial(library.Get(unlocked ? UnlockMat : LockedMat));
}

void LevelSelectionManager::SetCollider(bool enabled) {
  for (engine::MeshRenderer* pad : Selections) {
    if (pad == nullptr) continue;
    if (auto* collider = pad->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
  }
}

// The AR camera follows the tracked target as a level's does; while the target is not tracked
// it stays where it was.
void LevelSelectionManager::Update() {
  if (ARCamera == nullptr || ImageTarget == nullptr) return;
  const engine::ArTracker& tracker = GetWorld().Service<engine::ArTracker>();
  const float printed = tracker.TrackedTargetSize().x;
  // Written as a negated comparison so that a NaN width is refused along with zero and negative
  // ones, before the division below.
  if (!tracker.Enabled() || !tracker.Tracked() || !(printed > 0)) return;
  // The last argument is scene units per printed unit: a target 10 wide in the scene and 0.2 in
  // print gives 50.
  FollowTrackedPose(tracker, *ARCamera, *ImageTarget, ARTargetWidth / printed);
}

void LevelSelectionManager::DialogueClosed(const std::string& /*name*/) { SetCollider(true); }

void LevelSelectionManager::SwitchAR() {
  engine::World& world = GetWorld();
  engine::ArTracker& tracker = world.Service<engine::ArTracker>();
  // AR goes on only if there is a tracker and it is off; in the other cases everything below is
  // set for the normal view. One value drives both cameras, so that just one of them is on.
  const bool ar = tracker.HasTracker() && !tracker.Enabled();
  tracker.SetEnabled(ar);
  if (ARCamera != nullptr) ARCamera->SetEnabled(ar);
  if (MainCamera != nullptr) MainCamera->SetEnabled(!ar);
  world.Service<engine::RenderSettings>().Fog = !ar;
  if (PanelARWarning == nullptr) return;
  PanelARWarning->GetGameObject().SetActive(ar);
  if (ar) {
    // The hint slides in through its target, but is put away at once by setting its position.
    PanelARWarning->SetTargetY(0);
  } else if (auto* rect = PanelARWarning->GetComponent<engine::ui::RectTransform>()) {
    rect->AnchoredPosition = HintHidden;
  }
}

void LevelSelectionManager::CheckDialogue() {
  const std::string& scene = GetWorld().ActiveSceneName();
  if (scene.find("AreaSelect") == std::string::npos || scene.find("Tisti") == std::string::npos) return;
  const DataManager* data = DataManager::INSTANCE.Get();
  // Unlock level 1 means that no level of this world has been completed far enough to open the
  // next, which is what counts as a first visit.
  if (data == nullptr || data->GetUnlockLevel(WorldsName::Tisti) != 1) return;
  // The pads are closed before the dialogue shows, so that a tap meant for it cannot select one.
  // DialogueClosed opens them again, whichever dialogue was closed.
  SetCollider(false);
  if (ManagerDialogue == nullptr) return;
  const auto* chain = ManagerDialogue->Chains().empty() ? nullptr : &ManagerDialogue->Chains().front();
  // Either list may be empty, so both are tested before front() is used, which is undefined on an
  // empty one.
  DialogueBehavior* first =
      chain != nullptr && !chain->Dialogues().empty() ? chain->Dialogues().front().Get() : nullptr;
  if (first == nullptr) {
    engine::Log::Warning("[LevelSelection] the first visit of Tisti has no dialogue: the pads stay touchable");
    SetCollider(true);
    return;
  }
  first->ShowDialogue(true);
  ManagerDialogue->CanShowSkipButton = true;
  if (ManagerDialogue->SkipDialogueButton) {
    ManagerDialogue->SkipDialogueButton->SetTargetDelay(SkipButtonPlace, TargetReachedAction::Nothing);
  }
}

void LevelSelectionManager::MaterialLerp(int levelUnlocked) { StartSequence(ProgressWalk(levelUnlocked)); }

engine::Sequence LevelSelectionManager::ProgressWalk(int levelUnlocked) {
  // Cleared at the start rather than the end, so that leaving during the walk does not keep the
  // level marked as new.
  DataManager::INSTANCE->SetNewLevelUnlock(false, WorldSelected);
  for (int level = 1; level < levelUnlocked; ++level) SetUnlocked(level, true);
  co_await engine::WaitForSeconds{Step};
  // Pair n leads from level n + 1 to level n + 2: for level 3 unlocked the list needs two pairs
  // and the one at index 1 is used. Level 1 has no level before it, so nobody walks there.
  if (levelUnlocked >= 2 && static_cast<int>(_playerSpawn.size()) >= levelUnlocked - 1) {
    const auto& [spawn, next] = _playerSpawn[static_cast<std::size_t>(levelUnlocked - 2)];
    if (spawn != nullptr && next != nullptr) SpawnPlayer(*spawn, *next, spawn->LocalRotation());
  }
  SetUnlocked(levelUnlocked, true);
}

// Both places are read as local positions and the avatar becomes a child of ImageTarget, so they
// must be measured in that same space.
void LevelSelectionManager::SpawnPlayer(engine::Transform& spawnPos, engine::Transform& nextLevelPos,
                                        engine::Quaternion localRotation) {
  const bool female =
      DataManager::INSTANCE->GetPlayerSex() == static_cast<int>(PlayerDataSerializable::PlayerSex::Female);
  const engine::ObjectTemplate* avatar = female ? FemalePlayer : MalePlayer;
  if (avatar == nullptr) {
    engine::Log::Warning("[LevelSelection] no avatar to walk to the newest level");
    return;
  }
  engine::World& world = GetWorld();
  _spawned = world.Instantiate(PlayerLevelSelection::Walker(*avatar), ImageTarget);
  if (_spawned == nullptr) return;
  if (engine::Material* material =
          world.Service<engine::MaterialLibrary>().Get(female ? FemaleMaterial : MaleMaterial)) {
    for (engine::MeshRenderer* mesh : _spawned->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      mesh->SetSharedMaterial(material);
    }
  }
  engine::Transform& transform = _spawned->GetTransform();
  transform.SetLocalPosition(spawnPos.LocalPosition());
  transform.SetLocalRotation(localRotation);
  // Comes last, since the walk should begin from the position and rotation just set.
  if (auto* walker = _spawned->GetComponent<PlayerLevelSelection>()) walker->SpawnPlayer(nextLevelPos.LocalPosition());
}

void LevelSelectionManager::StartPanels() { StartSequence(Entry()); }

engine::Sequence LevelSelectionManager::Entry() {
  if (LoadingCanvas == nullptr) {
    _entered = true;
    co_return;
  }
  engine::GameObject& cover = LoadingCanvas->GetGameObject();
  cover.SetActive(true);
  // The cover takes three steps to go: a second of standing still, a second of fading, and a
  // second for the animator and the sliding button before it is destroyed.
  co_await engine::WaitForSeconds{Step};
  FadeFromOpposite(_fadeOutImageStart, 0);
  co_await engine::WaitForSeconds{Step};
  if (auto* animator = cover.GetComponent<engine::Animator>()) animator->SetTrigger("Trigger");
  if (Button != nullptr) Button->SetTargetY(0);
  co_await engine::WaitForSeconds{Step};
  GetWorld().Destroy(&cover);
  // The object is being destroyed, so the pointer is dropped with it.
  LoadingCanvas = nullptr;
  _entered = true;
}

void LevelSelectionManager::LoadScene(const std::string& sceneName) {
  // Never reset here: the flag holds until the scene goes, so a second tap or the back button
  // cannot start another exit.
  if (_loading) return;
  _loading = true;
  StartSequence(Exit(sceneName));
}

// The name is taken by value because the sequence waits, and the caller's string may be gone by
// the time it is used.
engine::Sequence LevelSelectionManager::Exit(std::string sceneName) {
  if (UnLoadingCanvas != nullptr) {
    UnLoadingCanvas->GetGameObject().SetActive(true);
    UnLoadingCanvas->Alpha = 1;
    FadeFromOpposite(_fadeOutImageUnloading, 1);
  }
  // Waits as long as the cover's fade, so that the scene changes behind a closed cover; without a
  // cover the wait is the same.
  co_await engine::WaitForSecondsRealtime{Step};
  GetWorld().LoadScene(sceneName);
}

}  // namespace padvinder
