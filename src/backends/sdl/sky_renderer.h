#pragma once
// The sky behind a fogged scene: the camera's background colour overhead fading to the fog's
// colour at the horizon and below it (where the fogged far ground meets it).

#include "backends/sdl/gl_shader.h"
#include "platform/math.h"
#include "platform/matrix4x4.h"

namespace engine::sdl {

class SkyRenderer {
 public:
  SkyRenderer();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  // Paints the sky where nothing is drawn (the depth still at the far plane), over a clear in the
  // `horizon` colour; depth is left alone. `viewProjection` is the camera's, `eye` its position.
  void Draw(const Matrix4x4& viewProjection, Vector3 eye, Color overhead, Color horizon);

 private:
  GlShader _shader;
  unsigned _vertexArray = 0;
  unsigned _buffer = 0;
};

}  // namespace engine::sdl
