#pragma once
// The controller of a world's area scene ("08_AreaSelect_<world>"): the six level pads with their
// locked and unlocked looks and best-score percentages, the avatar that walks from the previous
// level's pad to the newest one, the entry and exit covers, the button slid in at the end of the
// entry, the switch between the normal and the AR camera, and the first-visit dialogue of Tisti,
// during which the pads cannot be touched.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "progression/player_data_serializable.h"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class ObjectTemplate;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class DialogueBehavior;
class DialogueController;
class LevelSelection;
class TargetPosition;

class LevelSelectionManager final : public engine::Component {
 public:
  using WorldsName = PlayerDataSerializable::WorldsName;

  static constexpr int MAX_LEVELS = 6;
  // The level scenes of each world: the prefix followed by 1 to 6.
  static constexpr std::array<std::string_view, 3> LevelPrefixes{"01_Orion_0", "02_Kalambi_0", "03_Tisti_0"};
  static constexpr const char* MenuScene = "MainMenu";
  // Where the first-visit dialogue's skip button goes.
  static constexpr engine::Vector2 SkipButtonPlace{-100, 50};
  // The AR hint's place while hidden.
  static constexpr engine::Vector2 HintHidden{0, -1000};

  static inline engine::Ref<LevelSelectionManager> INSTANCE;

  TargetPosition* PanelARWarning = nullptr;
  engine::ui::CanvasGroup* LoadingCanvas = nullptr;
  engine::ui::CanvasGroup* UnLoadingCanvas = nullptr;
  engine::Camera* ARCamera = nullptr;
  engine::Camera* MainCamera = nullptr;
  WorldsName WorldSelected = WorldsName::Orion;
  std::vector<engine::MeshRenderer*> Selections;
  engine::MaterialAsset UnlockMat;
  engine::MaterialAsset LockedMat;
  // Slid in at the end of the entry: the bar with the way back to the main menu.
  TargetPosition* Button = nullptr;
  // The way back to the main menu, and the scene button that switches the AR view.
  engine::ui::Button* BackButton = nullptr;
  engine::ui::Button* ARButton = nullptr;
  engine::Transform* ImageTarget = nullptr;
  // The printed target's width in the scene's units: the landscape under ImageTarget stands on
  // the paper at this size.
  float ARTargetWidth = 16;
  // The level avatars of the two sexes ("Templates/PlayerBoy"), spawned as walkers.
  const engine::ObjectTemplate* MalePlayer = nullptr;
  const engine::ObjectTemplate* FemalePlayer = nullptr;
  // Applied to every mesh of the spawned avatar when set.
  engine::MaterialAsset MaleMaterial;
  engine::MaterialAsset FemaleMaterial;
  // In pairs: the spawn point of level k, the position of level k + 1.
  std::vector<engine::Transform*> PlayerSpawnList;
  // Not used by the logic.
  DialogueBehavior* Tuto = nullptr;
  DialogueController* ManagerDialogue = nullptr;
  // The highest score of each level: Orion's six, Kalambi's, Tisti's.
  std::vector<int> maxScores;

  void SetCollider(bool enabled);
  void SwitchAR();
  void LoadScene(const std::string& sceneName);
  void CheckDialogue();
  void StartPanels();
  void MaterialLerp(int levelUnlocked);
  void SpawnPlayer(engine::Transform& spawnPos, engine::Transform& nextLevelPos, engine::Quaternion localRotation);

  // The percentage text of pad `level` (1 to 6) for a best score: "0" for none.
  [[nodiscard]] std::string PercentageText(int level, int bestScore) const;
  // The scene of level `level` (1 to 6) of this scene's world.
  [[nodiscard]] std::string LevelScene(int level) const;
  // The pads, in order (those of Selections that carry one).
  [[nodiscard]] LevelSelection* Pad(int level) const;
  [[nodiscard]] engine::GameObject* SpawnedPlayer() const { return _spawned; }
  [[nodiscard]] bool IsLoading() const { return _loading; }
  // The entry is over: its cover is gone.
  [[nodiscard]] bool Entered() const { return _entered; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetUnlocked(int level, bool unlocked);
  void DialogueClosed(const std::string& name);
  engine::Sequence ProgressWalk(int levelUnlocked);
  engine::Sequence Entry();
  engine::Sequence Exit(std::string sceneName);

  engine::ui::Image* _fadeOutImageStart = nullptr;
  engine::ui::Image* _fadeOutImageUnloading = nullptr;
  std::vector<std::pair<engine::Transform*, engine::Transform*>> _playerSpawn;
  engine::GameObject* _spawned = nullptr;
  bool _loading = false;
  bool _entered = false;
};

}  // namespace padvinder
