#pragma once
// The world globe of the play page: it idles (turns slowly, bobs, its rim light and atmosphere
// breathe) while the world button's collider is on, and can be dragged round while it is off (in
// the world selection). A selected planet lights up and slides in the information panel with the
// world's title and description typed out and its preview picture; the panel's button loads the
// world's area scene.

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/curve.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
class Camera;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Collider2D;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class TextAnimatorTMPro;
class WorldSelection;

class WorldSelectBehavior final : public engine::Component {
 public:
  struct WorldText {
    const char* Title;
    const char* Description;
  };
  // Title and description of each world, by its index.
  static const WorldText Texts[3];

  // The world panel's corner (its pivot, bottom-left): shown, it ends above the page's buttons.
  static constexpr engine::Vector2 PanelShown{-910, -310};
  static constexpr engine::Vector2 PanelHidden{-1910, -310};

  std::vector<engine::Transform*> Worlds;
  std::vector<WorldSelection*> WorldsBehaviors;
  std::vector<std::string> WorldsPreviewSprites;
  engine::ui::Image* WorldsPreviewImage = nullptr;
  engine::Transform* WorldRotator = nullptr;
  engine::Camera* Cam = nullptr;
  float RotationSpeed = 30;
  engine::ui::CanvasGroup* PanelGroup = nullptr;
  engine::ui::Text* PanelWorldText = nullptr;
  engine::ui::Text* PanelWorldTextDescription = nullptr;
  engine::ui::Button* GoToWortldButton = nullptr;
  engine::ui::RectTransform* PanelWorldInfo = nullptr;
  engine::ui::Collider2D* WorldButton = nullptr;
  engine::ui::RectTransform* worldParent = nullptr;
  float PingPong = 10;
  float SpeedPingPong = 1;
  engine::MaterialAsset WorldMaterial;
  engine::MaterialAsset WorldMaterialAthmo;
  engine::AnimationCurve PlanetCurve = engine::AnimationCurve::EaseInOut(0, 0, 5, 0);
  engine::AnimationCurve AthmoCurve = engine::AnimationCurve::EaseInOut(0, 1, 5, 1);
  float AnimationSpeed = 1;

  void Setinfo(WorldSelection& selectedWorld);
  void ShowInfo(bool show);
  void GoToWorld();
  void FadeAll(bool fade);
  void ResetRotation();
  void HidePanelWorld() {}

  [[nodiscard]] WorldSelection* Selected() const { return _currentWorldSelected; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Idle(float t);
  void Drag();
  engine::Sequence PanelChange(WorldSelection& world);
  engine::Sequence PanelSlide(bool show);
  [[nodiscard]] float PanelAlpha() const;
  void SetPanelAlpha(float alpha) const;

  bool _clickOnSphere = false;
  engine::Vector3 _lastMouseClick;
  WorldSelection* _currentWorldSelected = nullptr;
  engine::Transform* _nextClosest = nullptr;
  engine::SequenceHandle _showInfoCR;
  engine::SequenceHandle _setInfoCR;
  bool _started = false;
};

}  // namespace padvinder
