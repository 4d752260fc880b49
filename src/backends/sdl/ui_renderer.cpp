#include "backends/sdl/ui_renderer.h"

#include <epoxy/gl.h>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

constexpr const char* UiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
  vec2 p = mix(uRect.xy, uRect.zw, aCorner);
  vLocal = aCorner;
  gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Filled images (their own shader: the test costs a software renderer on every pixel): horizontal from the left,
// vertical from the bottom, radial from the bottom going clockwise.
constexpr const char* UiFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uFill;
uniform float uAmount;
void main() {
#ifdef FILLED
  if (uFill == 1 && vLocal.x > uAmount) discard;
  if (uFill == 2 && vLocal.y > uAmount) discard;
  if (uFill == 3) {
    vec2 v = vLocal - 0.5;
    float turn = atan(-v.x, -v.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    if (turn > uAmount) discard;
  }
#endif
  fragColor = texture(uTexture, vec2(vLocal.x, 1.0 - vLocal.y)) * uTint;
}
)";

// Pixels per canvas unit of the canvas the graphic is drawn in.
float ScaleOf(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    const auto* canvas = o->GetComponent<ui::Canvas>();
    if (canvas != nullptr && canvas->IsRoot()) return canvas->Scale();
  }
  return 1.0f;
}

}  // namespace

UiRenderer::UiRenderer(const Resources& resources)
    : _plain("UI", UiVertex, UiFragment),
      _filled("UI filled", UiVertex, std::string("#define FILLED\n") + UiFragment),
      _textures(resources),
      _fonts(resources),
      _texts(_fonts),
      _quad(0, 1) {}

void UiRenderer::Draw(World& world, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _screen = Vector2(static_cast<float>(width), static_cast<float>(height));
  _current = nullptr;
  glActiveTexture(GL_TEXTURE0);
  _quad.Bind();
  for (const ui::Graphic* graphic : world.Service<ui::CanvasRegistry>().GraphicsInDrawOrder()) {
    const Color color = graphic->DrawColor();
    if (color.a <= 0.0f) continue;
    const ui::Rect rect = graphic->ScreenRect();
    if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) {
      const GlTexture& texture = image->Sprite.empty() ? _textures.White() : _textures.Get(image->Sprite);
      const bool filled = image->Type == ui::ImageType::Filled;
      Quad(rect, texture, color, filled ? 1 + static_cast<int>(image->FillMethod) : 0, image->FillAmount());
    } else if (const auto* text = dynamic_cast<const ui::Text*>(graphic)) {
      const TextRenderer::Picture picture = _texts.Render(*text, rect.Size(), ScaleOf(text->GetGameObject()));
      if (picture.Texture != nullptr) {
        // The picture is whole pixels: it sits at the rectangle's top-left, its margin around.
        const float margin = static_cast<float>(picture.Margin);
        const ui::Rect box{{rect.Min.x - margin, rect.Max.y + margin - static_cast<float>(picture.Texture->Height())},
                           {rect.Min.x - margin + static_cast<float>(picture.Texture->Width()), rect.Max.y + margin}};
        Quad(box, *picture.Texture, Color(1, 1, 1, color.a), 0, 1);
      }
    }
  }
  _texts.EndFrame();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void UiRenderer::Quad(const ui::Rect& rect, const GlTexture& texture, Color tint, int fill, float amount) {
  GlShader& shader = fill == 0 ? _plain : _filled;
  if (&shader != _current) {
    shader.Use();
    shader.Set("uScreen", _screen);
    shader.Set("uTexture", 0);
    _current = &shader;
  }
  shader.Set("uRect", rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y);
  texture.Bind();
  shader.Set("uTint", tint);
  shader.Set("uFill", fill);
  shader.Set("uAmount", amount);
  _quad.Draw();
}

}  // namespace engine::sdl
