/*
 * Puts an object, on each LateUpdate, at the world point that the main camera gives for a UI
 * element's screen position and Depth.
 */
#include "platform/ui/world_anchor.h"

#include "platform/camera.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

void WorldAnchor::LateUpdate() {
  const Camera* camera = Camera::Main(GetWorld());
  if (camera == nullptr || Element == nullptr) return;
  const Vector2 screen = Element->ScreenPosition();
  GetTransform().SetPosition(camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, Depth)));
}

}  // namespace engine::ui
