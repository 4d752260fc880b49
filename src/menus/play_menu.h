#pragma once
// The play page of the main menu: the player's card (welcome, total score, rank name, "Rang N"
// and the rank badge, the avatar) and its ways to the character page, the world selection and
// the scoreboard. Every page change first makes the page non-interactable for 0.6 s, so a tap
// during the change does nothing. The home bar and the page slide (HomeBar, PlayPage) when the
// home page's play button and the page's back button are pressed.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/sequence.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Collider2D;
class Graphic;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class TargetPosition;

class PlayMenu final : public engine::Component {
 public:
  // Set by the main menu while "OrionStarted" is not stored.
  static inline bool ShowTuto = false;

  static constexpr float PageChange = 0.6f;
  static constexpr float GlobeScale = 500;
  static constexpr float GlobeScaleOpen = 650;
  static constexpr int RankCount = 10;

  engine::ui::Image* RankImage = nullptr;
  std::vector<std::string> _rankImages;
  engine::ui::Text* RankNumber = nullptr;
  engine::ui::Text* ScoreNumber = nullptr;
  engine::ui::Text* Score = nullptr;
  engine::ui::Text* Rank = nullptr;
  engine::ui::Text* RankName = nullptr;
  engine::ui::Text* PlayerName = nullptr;
  engine::ui::Image* Lens = nullptr;
  engine::Transform* WorldSelect = nullptr;
  engine::GameObject* BackToMainMenu = nullptr;
  engine::GameObject* BackToPlayMenu = nullptr;
  engine::ui::Button* CharacterButton = nullptr;
  TargetPosition* Players = nullptr;
  TargetPosition* Ranks = nullptr;
  engine::GameObject* PlanetBack = nullptr;
  float PlanetScaleSpeed = 1;
  std::vector<engine::GameObject*> WorldCube;
  engine::ui::Button* WorldButton = nullptr;
  engine::ui::Button* ScorebordButton = nullptr;
  engine::ui::Button* ScorebordPlayMenuButton = nullptr;
  std::vector<engine::GameObject*> WorldInfoButtons;
  engine::ui::Button* SaveTextButton = nullptr;
  // The home page's play button, and the slides of the home bar and of this page.
  engine::ui::Button* PlayButton = nullptr;
  TargetPosition* HomeBar = nullptr;
  TargetPosition* PlayPage = nullptr;

  void GoToPlay();
  void GoToHome();
  void GoToCharacter();
  void GoToWorldSelect();
  void BackFromWorldSelect();
  void GoToScoreboard();
  void GoToPlayMenu();
  void EnableScoreboardButton();
  void ResetPlanetRotation();
  void SetInteractable(float time);
  void SetRankImage();
  engine::Sequence ShowOrion();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnEnable() override;

 private:
  [[nodiscard]] std::vector<engine::ui::Graphic*> CardGraphics() const;
  [[nodiscard]] engine::ui::Collider2D* WorldButtonCollider() const;
  [[nodiscard]] static engine::ui::Button* BackButtonOf(const engine::GameObject* back);
  void FadeCard(float alpha, float seconds) const;
  void SetPlanetColliders(bool enabled) const;
  void ShowInfoButtons(bool shown) const;
  void ShowPageButtons(bool shown) const;
  void ScalePlanet(float target);
  engine::Sequence Interactable(float time);
  engine::Sequence PlanetScale(float target);
  engine::Sequence ReEnableButton(engine::ui::Button* button, float seconds);

  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  engine::SequenceHandle _planetScale;
  engine::SequenceHandle _interactable;
  bool _wired = false;
};

}  // namespace padvinder
