#pragma once
// Draws the world's CameraPicture behind the scene, filling the view with the picture's aspect
// kept (what does not fit is cropped, evenly on both sides). The picture goes to the GPU once per
// change of its version.

#include <cstdint>

#include "backends/sdl/gl_quad.h"
#include "backends/sdl/gl_shader.h"

namespace engine {
class CameraPicture;
}

namespace engine::sdl {

class CameraPictureRenderer {
 public:
  CameraPictureRenderer();
  ~CameraPictureRenderer();
  CameraPictureRenderer(const CameraPictureRenderer&) = delete;
  CameraPictureRenderer& operator=(const CameraPictureRenderer&) = delete;

  // Over the framebuffer of `width` x `height` pixels where nothing is drawn (the depth still at
  // the far plane), depth left alone; nothing without a picture.
  void Draw(const CameraPicture& picture, int width, int height);
  // How often a picture went to the GPU.
  [[nodiscard]] int Uploads() const { return _uploads; }

 private:
  void Upload(const CameraPicture& picture);

  GlShader _shader;
  GlQuad _quad;
  unsigned _texture = 0;
  int _textureWidth = 0;
  int _textureHeight = 0;
  std::uint64_t _version = 0;  // of the picture on the GPU; 0: none yet
  int _uploads = 0;
};

}  // namespace engine::sdl
