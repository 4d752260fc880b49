/*
 * Tests whether a screen point lies in an object's rect or in a circle within it, and registers
 * with the collider system while enabled.
 */
#include "platform/ui/collider_2d.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/collider_2d_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace engine::ui {

bool Collider2D::Contains(Vector2 screenPoint) const {
  const Rect rect = RectTransform::ScreenRectOf(GetGameObject());
  if (!Circle) return rect.Contains(screenPoint);
  // Half the shorter side: a 200 by 100 rect gives radius 50.
  const float radius = std::min(rect.Width(), rect.Height()) * 0.5f;
  return Vector2::Distance(rect.Center(), screenPoint) <= radius;
}

void Collider2D::OnEnable() { GetWorld().Service<Collider2DSystem>().Add(*this); }

void Collider2D::OnDisable() { GetWorld().Service<Collider2DSystem>().Remove(*this); }

}  // namespace engine::ui
