#pragma once
// The sun's shadows: the depth of everything that casts a shadow, seen from the first
// directional light in an orthographic view around the shadow casters, kept in a depth texture
// that the lit shader compares against with soft edges (LitShadowGlsl).

#include <vector>

#include "backends/sdl/gl_shader.h"
#include "platform/math.h"
#include "platform/matrix4x4.h"

namespace engine::sdl {

class GlMesh;

class ShadowMap {
 public:
  static constexpr int Size = 1024;
  // The texture unit the lit shader reads it from.
  static constexpr int Unit = 1;
  // The lit shader's side: SunlitShare(vShadow) from 0 (in shadow) to 1, and the vertex
  // stage's ShadowCoordinate(worldPosition, normal).
  static const char* const VertexGlsl;
  static const char* const FragmentGlsl;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // A box around what casts shadows, in world space.
  struct Box {
    Vector3 Min;
    Vector3 Max;
  };

  // Starts drawing casters for a sun shining along `sunDirection` onto `around`.
  void Begin(Vector3 sunDirection, const Box& around);
  void Cast(const Matrix4x4& model, const GlMesh& mesh);
  // Back to the window's framebuffer of `width` x `height`.
  void End(int width, int height);

  // Binds the map and gives `shader` its matrix and sizes.
  void Apply(GlShader& shader) const;

 private:
  GlShader _depth;
  unsigned _framebuffer = 0;
  unsigned _texture = 0;
  Matrix4x4 _lightViewProjection;
  float _worldPerTexel = 0;
};

}  // namespace engine::sdl
