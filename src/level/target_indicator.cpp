/*
 * Keeps one icon on the UI canvas over a point in the world. The icon is made once, by whichever
 * comes first of Start, SetTarget and ShownIndicator. Showing it fades it in and starts a
 * countdown sequence that fades it out again and clears the shown flag. While that flag is set,
 * LateUpdate turns the followed point into a screen position and moves the icon there.
 */
#include "level/target_indicator.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace padvinder {

void TargetIndicator::Fields(engine::FieldVisitor& f) {
  f("IconTemplate", IconTemplate);
  f("IndicatorColor", IndicatorColor);
  f("TargetOffset", TargetOffset);
  f("m_edgeBuffer", m_edgeBuffer);
  f("m_targetIconScale", m_targetIconScale);
}

void TargetIndicator::Start() {
  if (!_init) InstainateTargetIcon(GetTransform().Position());
}

void TargetIndicator::SetTarget(engine::Vector3 worldPosition) {
  // Aimed before its first frame: the icon is made for this point, not for the object's own.
  if (!_init) InstainateTargetIcon(worldPosition);
  _pos = worldPosition;
}

void TargetIndicator::InstainateTargetIcon(engine::Vector3 pos) {
  if (_init) return;
  // Set before anything below can fail, so a missing template is logged once and not tried again;
  // the other methods cope with an empty m_icon.
  _init = true;
  _pos = pos;
  engine::World& world = GetWorld();
  mainCamera = engine::Camera::Main(world);
  mainCanvas = FindCanvas();
  const engine::ObjectTemplate* icon =
      IconTemplate != nullptr ? IconTemplate : world.Resources().LoadTemplate(DefaultIconTemplate);
  if (icon == nullptr) {
    engine::Log::Error("[Indicator] No icon template for '" + GetGameObject().Name() + "'");
    return;
  }
  engine::GameObject* made = world.Instantiate(*icon, &mainCanvas->GetTransform());
  if (made == nullptr) return;
  m_icon = made;
  made->GetTransform().SetLocalScale(m_targetIconScale);
  made->SetName(GetGameObject().Name() + IconSuffix);
  m_iconImage = made->GetComponent<engine::ui::Image>();
  if (m_iconImage) m_iconImage->Color = IndicatorColor;
  const engine::Transform* first = made->GetTransform().ChildCount() > 0 ? made->GetTransform().GetChild(0) : nullptr;
  if (first != nullptr) _iconText = first->Owner().GetComponent<engine::ui::Text>();
  // Transparent at once, so that a new icon stays unseen until ShownIndicator fades it in.
  FadeIcon(0, 0);
}

engine::ui::Canvas* TargetIndicator::FindCanvas() {
  engine::World& world = GetWorld();
  // An object of this name without a Canvas does not count: a new one of the same name is then
  // created.
  if (engine::GameObject* named = world.Find(CanvasName)) {
    if (auto* canvas = named->GetComponent<engine::ui::Canvas>()) return canvas;
  }
  // A scene without a main canvas still shows its indicators.
  engine::GameObject& made = world.CreateObject(CanvasName);
  return &made.AddComponent<engine::ui::Canvas>();
}

void TargetIndicator::ShownIndicator(bool show) {
  if (!_init) InstainateTargetIcon(GetTransform().Position());
  // Showing again only restarts the countdown, with no second fade-in: shown at 0 s and at 4 s,
  // the icon starts to fade at 10 s.
  if (_showIndicator && show) {
    RestartHideTimer();
    return;
  }
  _showIndicator = show;
  if (!show) return;
  FadeIcon(1, FadeInTime);
  RestartHideTimer();
}

void TargetIndicator::RestartHideTimer() {
  // Without this stop the earlier countdown would hide the icon before the new one is over.
  _hideTarget.Stop();
  _hideTarget = StartSequence(HideTarget());
}

engine::Sequence TargetIndicator::HideTarget() {
  co_await engine::WaitForSeconds{ShowTime};
  FadeIcon(0, FadeOutTime);
  co_await engine::WaitForSeconds{FadeOutTime};
  // Cleared only after the fade, so that LateUpdate keeps the icon on its point while it can still
  // be seen.
  _showIndicator = false;
}

void TargetIndicator::FadeIcon(float alpha, float duration) {
  if (m_iconImage) m_iconImage->CrossFadeAlpha(alpha, duration, false);
  if (_iconText) _iconText->CrossFadeAlpha(alpha, duration, false);
}

void TargetIndicator::LateUpdate() {
  if (!_showIndicator || !m_icon) return;
  if (!mainCamera) mainCamera = engine::Camera::Main(GetWorld());
  if (!mainCamera) return;
  if (auto* rect = m_icon->GetComponent<engine::ui::RectTransform>())
    rect->SetScreenPosition(IconScreenPosition(*mainCamera));
}

engine::Vector2 TargetIndicator::IconScreenPosition(const engine::Camera& camera) const {
  engine::Vector3 viewport = camera.WorldToViewportPoint(_pos + TargetOffset);
  if (viewport.z < 0) {
    // Behind the camera: to the opposite edge.
    const engine::Vector3 flipped{1 - viewport.x, 1 - viewport.y, 0};
    // Dividing by the larger coordinate puts it on the edge: a viewport point (0.25, 0.4) behind
    // the camera flips to (0.75, 0.6) and becomes (1, 0.8). With no positive coordinate there is
    // nothing to divide by, and the centre is used.
    const float divisor = std::max({flipped.x, flipped.y, flipped.z, 0.0f});
    viewport = divisor > 0 ? flipped / divisor : engine::Vector3{0.5f, 0.5f, 0};
  }
  const engine::Vector3 screen = camera.ViewportToScreenPoint(viewport);
  const auto width = static_cast<float>(camera.PixelWidth());
  const auto height = static_cast<float>(camera.PixelHeight());
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires: a width of 40 with a buffer of 25 gives 25 to 25, not 25 to 15.
  return {std::clamp(screen.x, m_edgeBuffer, std::max(m_edgeBuffer, width - m_edgeBuffer)),
          std::clamp(screen.y, m_edgeBuffer, std::max(m_edgeBuffer, height - m_edgeBuffer))};
}

void TargetIndicator::OnDisable() {
  // The icon lives on the canvas, not under this object: it must not stay behind, frozen.
  _hideTarget.Stop();
  _showIndicator = false;
  FadeIcon(0, 0);
}

void TargetIndicator::OnDestroy() {
  if (m_icon) GetWorld().Destroy(m_icon.Get());
}

}  // namespace padvinder
