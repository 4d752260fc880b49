#pragma once
// The trophy room of the main menu: a model of every collectible (model i stands for the
// collectible ID given in its MenuTrophy, see docs/info-screen.md) on a ring that the player turns
// by dragging sideways; it snaps to the nearest model when let go. Owned collectibles show their
// world's look and are counted ("03" of "/14", and both gauges), the others are dark. The model in
// front is in focus, and the name line says whether it was found and what it is. The forward and
// back buttons step the selection and turn the ring to it.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace padvinder {

class MenuTrophy;

class ScrollTrophies final : public engine::Component {
 public:
  static constexpr float BuildDelay = 0.5f;
  // Degrees the ring turns per unit of the pointer's horizontal movement.
  static constexpr float DragDegrees = -1.0472f;
  // The share of the way to the snapped angle the ring turns per frame.
  static constexpr float SnapFraction = 0.1f;
  // The focus position lies this much further out than the rest position.
  static constexpr float FocusRadius = 1.45f;
  static constexpr engine::Vector3 ModelOrientation{-90, 90, 0};
  static constexpr engine::Vector3 RoomOrientation{0, 90, 0};

  std::vector<engine::GameObject*> Trophies;
  int Radius = 100;
  engine::MaterialAsset LockedMat;
  engine::MaterialAsset UnlockedOrionMat;
  engine::MaterialAsset UnlockedKalambiMat;
  engine::MaterialAsset UnlockedTistiMat;
  engine::ui::Text* TrophyName = nullptr;
  engine::ui::Text* TrophyNumberOne = nullptr;
  engine::ui::Text* TrophyNumberTwo = nullptr;
  engine::ui::Text* TrophyMaxNumber = nullptr;
  engine::ui::Image* TrophyGaugeOne = nullptr;
  engine::ui::Image* TrophyGaugeTwo = nullptr;
  std::string ArtefactName = "Totem";
  std::string Found;
  std::string NotFound;
  std::vector<std::string> InfoTrophy;
  // The room's controls: the drag area over the ring, the steps and the way back home.
  engine::ui::Collider2D* DragArea = nullptr;
  engine::ui::Button* GoForwardButton = nullptr;
  engine::ui::Button* GoBackButton = nullptr;
  engine::ui::Button* CloseButton = nullptr;

  // The snapped angle a release at `angle` (0 to 360) turns to, and the model it selects.
  [[nodiscard]] static float SnapTarget(float angle, float snapAngle);
  [[nodiscard]] static int SnappedIndex(float targetAngle, float snapAngle, int models);
  // The number found as the room shows it: "0", "01" to "09", "10" and on.
  [[nodiscard]] static std::string FoundText(int found);

  void GoForward();
  void GoBack();
  // A development control: every model in its world's look and unlocked; the save is untouched.
  void UnlockAll();

  [[nodiscard]] const std::vector<MenuTrophy*>& PlacedTrophies() const { return _trophiesList; }
  [[nodiscard]] int SelectedTrophy() const { return _selectedTrophy; }
  [[nodiscard]] int TrophyNumber() const { return _trophyNumber; }
  [[nodiscard]] bool CanScroll() const { return _canScroll; }
  [[nodiscard]] float RingAngle() const { return _ringAngle; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sequence BuildRing();
  void Place(int index, engine::Transform& ring, engine::Material* locked);
  void ShowOwned();
  // Gives the model and its direct children named after a world that world's look.
  void ShowWorldLook(MenuTrophy& trophy);
  [[nodiscard]] engine::Material* WorldLook(const std::string& name);
  void Press(const engine::ui::PointerEvent& event);
  void Drag(const engine::ui::PointerEvent& event);
  void Release(const engine::ui::PointerEvent& event);
  void Focus(int index);
  // "Found" or "NotFound" for the selected model, then its line of InfoTrophy.
  void ShowNameLine();
  void Step(int step);
  void SetRingAngle(float degrees);
  [[nodiscard]] engine::Transform* Ring() const;

  bool _canScroll = false;
  bool _canDrag = true;
  int _trophyNumber = 0;
  int _selectedTrophy = 0;
  float _snapAngle = 0;
  float _targetRotation = 0;
  float _ringAngle = 0;
  std::vector<MenuTrophy*> _trophiesList;
  MenuTrophy* _currentTrophy = nullptr;
};

}  // namespace padvinder
