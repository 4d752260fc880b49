#pragma once
// An icon on the UI that marks a place the player should look at (a door a trigger opens, the
// drone's next help step). While shown it follows the point on screen, kept inside the edges
// and pushed to the opposite edge when the point is behind the camera, and it fades out 6 s
// after it was last shown.

#include <string>

#include "agents/indicator_control.h"
#include "platform/camera.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/sequence.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace padvinder {

class TargetIndicator final : public IndicatorControl {
 public:
  static constexpr const char* CanvasName = "MainCanvas";
  static constexpr const char* DefaultIconTemplate = "Templates/IndicatorIcon";
  static constexpr const char* IconSuffix = ": OTI icon";
  // Seconds the icon stays after it was shown, and its fades.
  static constexpr float ShowTime = 6;
  static constexpr float FadeInTime = 0.4f;
  static constexpr float FadeOutTime = 0.2f;

  // The icon: an image with a text as its first child. Templates/IndicatorIcon when not set.
  const engine::ObjectTemplate* IconTemplate = nullptr;
  engine::Color IndicatorColor{0, 1, 230.0f / 255.0f, 1};
  // From the followed position to the point shown.
  engine::Vector3 TargetOffset{0, 3.2f, -1};
  // Pixels the icon keeps from the screen edges.
  float m_edgeBuffer = 25;
  engine::Vector3 m_targetIconScale = engine::Vector3::one;

  void ShownIndicator(bool show) override;
  void SetTarget(engine::Vector3 worldPosition) override;
  // Creates the icon for a target at world position `pos`; once.
  void InstainateTargetIcon(engine::Vector3 pos);

  [[nodiscard]] bool Shown() const { return _showIndicator; }
  [[nodiscard]] engine::GameObject* Icon() const { return m_icon.Get(); }
  [[nodiscard]] engine::Vector3 FollowedPosition() const { return _pos; }
  // Where the icon belongs on the screen, in pixels, for the followed point seen from `camera`.
  [[nodiscard]] engine::Vector2 IconScreenPosition(const engine::Camera& camera) const;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Sequence HideTarget();
  void RestartHideTimer();
  void FadeIcon(float alpha, float duration);
  [[nodiscard]] engine::ui::Canvas* FindCanvas();

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::ui::Canvas> mainCanvas;
  engine::Ref<engine::GameObject> m_icon;
  engine::Ref<engine::ui::Image> m_iconImage;
  engine::Ref<engine::ui::Text> _iconText;
  engine::Vector3 _pos;
  bool _showIndicator = false;
  bool _init = false;
  engine::SequenceHandle _hideTarget;
};

}  // namespace padvinder
