#include "backends/sdl/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/gl_state.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

// uTurn turns the rectangle about a point: (x, y, cos, sin).
constexpr const char* UiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec4 uTurn;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
  vec2 p = mix(uRect.xy, uRect.zw, aCorner) - uTurn.xy;
  p = uTurn.xy + vec2(uTurn.z * p.x - uTurn.w * p.y, uTurn.w * p.x + uTurn.z * p.y);
  vLocal = aCorner;
  gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Filled images (their own shader: the test costs a software renderer on every pixel): horizontal from the left,
// vertical from the bottom, radial from the bottom going clockwise. Glowing ones (their own too):
// a soft halo of uGlow around what is drawn, from the picture's alpha in a ring of samples
// uGlowReach wide (in texture units).
constexpr const char* UiFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uFill;
uniform float uAmount;
#ifdef GLOW
uniform vec4 uGlow;
uniform vec2 uGlowReach;
#endif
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
  vec2 uv = vec2(vLocal.x, 1.0 - vLocal.y);
  vec4 color = texture(uTexture, uv) * uTint;
#ifdef GLOW
  float halo = 0.0;
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * 0.5235987756;
    vec2 d = vec2(cos(a), sin(a)) * uGlowReach;
    halo += texture(uTexture, uv + d).a + texture(uTexture, uv + 0.5 * d).a;
  }
  halo = clamp(halo / 12.0, 0.0, 1.0) * uGlow.a * uTint.a;
  // The glow under the picture.
  float alpha = color.a + halo * (1.0 - color.a);
  color = vec4((color.rgb * color.a + uGlow.rgb * halo * (1.0 - color.a)) / max(alpha, 1e-4), alpha);
#endif
  fragColor = color;
}
)";

// A text's glow (material_look.h) reaches this share of the font size out from the shapes.
constexpr float GlowReach = 0.18f;

// Pixels per canvas unit of the canvas the graphic is drawn in.
float ScaleOf(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    const auto* canvas = o->GetComponent<ui::Canvas>();
    if (canvas != nullptr && canvas->IsRoot()) return canvas->Scale();
  }
  return 1.0f;
}

// How a graphic turned on the screen lies: its own rectangle (upright, about the same centre as
// the upright box around it) and the turn. The layout gives the box and the angle; the
// rectangle's proportions are its layout rectangle's.
struct Placed {
  ui::Rect Rect;
  UiRenderer::Turn Turn;
};

Placed PlaceOf(const ui::Graphic& graphic) {
  const ui::Rect box = graphic.ScreenRect();
  const GameObject& object = graphic.GetGameObject();
  const float angle = ui::RectTransform::ScreenAngleOf(object);
  const ui::RectTransform* layout = nullptr;
  for (const GameObject* o = &object; o != nullptr && layout == nullptr; o = o->Parent()) {
    layout = o->GetComponent<ui::RectTransform>();
  }
  if (angle == 0 || layout == nullptr) return {box, {}};
  const float radians = angle * Mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vector2 own = layout->LocalRect().Size();
  // The box is own * k turned: its width plus height is k (own.x + own.y)(|c| + |s|).
  const float k = (box.Width() + box.Height()) / std::max((own.x + own.y) * (std::abs(c) + std::abs(s)), 1e-6f);
  const Vector2 centre = (box.Min + box.Max) * 0.5f, half = own * (0.5f * k);
  return {{centre - half, centre + half}, {centre, c, s}};
}

}  // namespace

UiRenderer::UiRenderer(const Resources& resources)
    : _textures(resources), _fonts(resources), _texts(_fonts), _quad(0, 1) {}

GlShader& UiRenderer::ShaderFor(const Look& look) {
  const std::size_t kind = look.Glow ? 2 : look.Fill == 0 ? 0 : 1;
  std::unique_ptr<GlShader>& shader = _shaders[kind];
  if (!shader) {
    static constexpr const char* Names[] = {"UI", "UI filled", "UI glowing"};
    static constexpr const char* Defines[] = {"", "#define FILLED\n", "#define GLOW\n"};
    shader = std::make_unique<GlShader>(Names[kind], UiVertex, std::string(Defines[kind]) + UiFragment);
  }
  return *shader;
}

void UiRenderer::Draw(World& world, int width, int height) {
  GlState& state = GlState::Current();
  state.Viewport(width, height);
  state.SetDepth(DepthTest::Off, true);
  state.SetCull(Cull::None);
  state.SetBlend(true);
  _screen = Vector2(static_cast<float>(width), static_cast<float>(height));
  _current = nullptr;
  _quad.Bind();
  for (const ui::Graphic* graphic : world.Service<ui::CanvasRegistry>().GraphicsInDrawOrder()) {
    const Color color = graphic->DrawColor();
    if (color.a <= 0.0f) continue;
    const Placed placed = PlaceOf(*graphic);
    const ui::Rect& rect = placed.Rect;
    if (const auto* image = dynamic_cast<const ui::Image*>(graphic)) {
      const GlTexture& texture = image->Sprite.empty() ? _textures.White() : _textures.Get(image->Sprite);
      const bool filled = image->Type == ui::ImageType::Filled;
      Quad(rect, texture,
           {color, filled ? 1 + static_cast<int>(image->FillMethod) : 0, image->FillAmount(), placed.Turn, std::nullopt,
            0});
    } else if (const auto* text = dynamic_cast<const ui::Text*>(graphic)) {
      const float scale = ScaleOf(text->GetGameObject());
      const TextRenderer::Picture picture = _texts.Render(*text, rect.Size(), scale);
      if (picture.Texture != nullptr) {
        // The picture is whole pixels, placed from the top left of the rectangle with its margin.
        const float left = rect.Min.x - static_cast<float>(picture.Margin - picture.Left);
        const float top = rect.Max.y + static_cast<float>(picture.Margin - picture.Top);
        const ui::Rect box{{left, top - static_cast<float>(picture.Texture->Height())},
                           {left + static_cast<float>(picture.Texture->Width()), top}};
        Look look{Color(1, 1, 1, color.a), 0, 1, placed.Turn, std::nullopt, 0};
        look.Glow = MaterialLook::UiGlow(graphic->DrawMaterial());
        if (look.Glow) look.GlowReach = GlowReach * static_cast<float>(text->FontSize) * scale;
        Quad(box, *picture.Texture, look);
      }
    }
  }
  _texts.EndFrame();
  state.SetBlend(false);
}

void UiRenderer::Quad(const ui::Rect& rect, const GlTexture& texture, const Look& look) {
  GlShader& shader = ShaderFor(look);
  if (&shader != _current) {
    shader.Use();
    shader.Set("uScreen", _screen);
    shader.Set("uTexture", 0);
    _current = &shader;
  }
  shader.Set("uRect", rect.Min.x, rect.Min.y, rect.Max.x, rect.Max.y);
  shader.Set("uTurn", look.Turn.Centre.x, look.Turn.Centre.y, look.Turn.Cos, look.Turn.Sin);
  texture.Bind();
  shader.Set("uTint", look.Tint);
  shader.Set("uFill", look.Fill);
  shader.Set("uAmount", look.Amount);
  if (look.Glow) {
    shader.Set("uGlow", *look.Glow);
    shader.Set("uGlowReach", Vector2(look.GlowReach / static_cast<float>(texture.Width()),
                                     look.GlowReach / static_cast<float>(texture.Height())));
  }
  _quad.Draw();
}

}  // namespace engine::sdl
