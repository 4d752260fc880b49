#pragma once
// A colour wheel of the character page (hair or skin, by ParameterName): twelve coloured segments
// on a wheel that turns by dragging and snaps to a segment on release, or spins at random to one.
// The colour under the top of the wheel goes onto the chosen avatar's materials (in the menu and
// in the levels) as the wheel turns, and into the save, with its index, when it snaps.

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Camera;
namespace ui {
class Collider2D;
class Image;
class RectTransform;
struct PointerEvent;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class CircleRotation final : public engine::Component {
 public:
  static constexpr const char* HairColor = "_HairColor";
  static constexpr const char* SkinColor = "_SkinColor";

  float MaxRandomRotationSpeed = 2000;
  engine::Camera* Cam = nullptr;
  engine::MaterialAsset PlayerMaleMat;
  engine::MaterialAsset PlayerFemaleMat;
  engine::MaterialAsset PlayerMaleMatMenu;
  engine::MaterialAsset PlayerFemaleMatMenu;
  std::string ParameterName = HairColor;
  std::vector<engine::Color> ColorsList;
  std::vector<engine::ui::Image*> ColorsImage;

  // The rest angle a release at `angle` snaps to, for n colours.
  [[nodiscard]] static float SnapAngle(float angle, int colours);
  // The colour index of a rest angle (a full turn counts as 0).
  [[nodiscard]] static int ColorIndex(float restAngle, int colours);

  void KnobDown(const engine::ui::PointerEvent& event);
  void KnobDrag(const engine::ui::PointerEvent& event);
  void KnobEndDrag();
  void SelectRandomColor();
  // Colours the boy's (male) or the girl's materials from now on, and turns the wheel to the
  // colour saved for that one.
  void SetSelectedMaterial(bool male);
  void SaveColor();

  [[nodiscard]] int CurrentColorID() const { return _currentColorID; }
  [[nodiscard]] float RestAngle() const { return _targetRotation.z; }
  [[nodiscard]] bool Dragging() const { return _drag; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  [[nodiscard]] bool IsHair() const { return ParameterName == HairColor; }
  [[nodiscard]] float PointerAngle(engine::Vector2 pointer) const;
  void SetWheelAngle(float degrees);
  // Turns the wheel at once to the colour saved for the boy (male) or the girl, and wears it.
  void ShowSaved(bool male);
  void ApplyColor(int index);
  engine::Sequence RandomSpin();
  void Release(const engine::ui::PointerEvent& event);

  int _colorNumber = 0;
  // The wheel's turn in degrees, kept here so that a full turn stays 360 rather than 0.
  float _wheelAngle = 0;
  float _angleStart = 0;
  engine::Vector3 _targetRotation;
  bool _drag = false;
  engine::ui::RectTransform* _wheel = nullptr;
  engine::SequenceHandle randomRatation;
  float _colorAngle = 30;
  float _rotationSpeed = 0;
  engine::Material* _selectedMaterial = nullptr;
  engine::Material* _selectedMaterialMenu = nullptr;
  int _currentColorID = 0;
  bool _initialised = false;
};

}  // namespace padvinder
