/*
 * Works out a canvas's scale and its size in canvas units from the screen, and keeps the canvas in
 * the world's registry while it is enabled.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/screen.h"
#include "platform/ui/canvas_registry.h"
#include "platform/world.h"

namespace engine::ui {

float Canvas::Scale() const {
  if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1.0f;
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0) return 1.0f;
  const Screen& screen = GetWorld().Service<Screen>();
  const float logWidth = std::log2(static_cast<float>(screen.Width()) / ReferenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screen.Height()) / ReferenceResolution.y);
  // Blending the logarithms makes double and half size cancel out evenly. Reference 800 by 600 on
  // a 1600 by 600 screen gives logs 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, MatchWidthOrHeight));
}

Vector2 Canvas::Size() const {
  const Screen& screen = GetWorld().Service<Screen>();
  return Vector2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) / Scale();
}

// A disabled canvas further up counts too.
bool Canvas::IsRoot() const {
  for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
    if (o->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

void Canvas::OnEnable() { GetWorld().Service<CanvasRegistry>().Add(*this); }

void Canvas::OnDisable() { GetWorld().Service<CanvasRegistry>().Remove(*this); }

}  // namespace engine::ui
