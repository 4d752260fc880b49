/*
 * Shows a camera picture as a full-view quad at the far depth. Draw compares the picture's version
 * with the one on the GPU, calls Upload only when they differ, then works out the crop and draws.
 * The texture is made at the first upload, so a renderer that never had a picture owns none. A
 * current GL context is needed throughout, also in the destructor once a texture exists.
 */
#include "backends/sdl/camera_picture_renderer.h"

#include <epoxy/gl.h>

#include "backends/sdl/gl_state.h"
#include "platform/camera_picture.h"

namespace engine::sdl {
namespace {

// The quad fills clip space; uCrop is the part of the picture shown (u from x to z, v from y to
// w, v = 0 at the picture's top row).
constexpr const char* PictureVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uCrop;
out vec2 vUv;
void main() {
  vUv = vec2(mix(uCrop.x, uCrop.z, aCorner.x), mix(uCrop.w, uCrop.y, aCorner.y));
  // On the far plane: only where nothing is drawn.
  gl_Position = vec4(aCorner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* PictureFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb, 1.0); }
)";

}  // namespace

CameraPictureRenderer::CameraPictureRenderer()
    : _shader("Camera picture", PictureVertex, PictureFragment), _quad(0, 1) {}

CameraPictureRenderer::~CameraPictureRenderer() {
  if (_texture == 0) return;
  // GL may hand out a deleted name again, so the state tracker is told that this one is gone.
  GlState::Current().Deleted(_texture);
  glDeleteTextures(1, &_texture);
}

void CameraPictureRenderer::Upload(const CameraPicture& picture) {
  if (_texture == 0) {
    glGenTextures(1, &_texture);
    GlState::Current().BindTexture(0, _texture);
    // GL's default minifying filter expects mipmaps; with only level 0 filled the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  GlState::Current().BindTexture(0, _texture);
  // Rows of three bytes are packed tight.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The same size reuses the texture's storage. The first upload goes the other way, since the
  // stored size starts at 0 x 0.
  if (picture.Width() == _textureWidth && picture.Height() == _textureHeight) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _textureWidth, _textureHeight, GL_RGB, GL_UNSIGNED_BYTE,
                    picture.Pixels().data());
  } else {
    _textureWidth = picture.Width();
    _textureHeight = picture.Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, _textureWidth, _textureHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 picture.Pixels().data());
  }
  // Back to GL's default for other uploads. With it, a picture 5 pixels wide would be read at 16
  // bytes a row instead of its 15.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  _version = picture.Version();
  ++_uploads;
}

void CameraPictureRenderer::Draw(const CameraPicture& picture, int width, int height) {
  // The size check also keeps the aspect below from dividing by zero.
  if (!picture.HasPicture() || width <= 0 || height <= 0) return;
  GlState& state = GlState::Current();
  if (picture.Version() != _version) {
    Upload(picture);
  } else {
    state.BindTexture(0, _texture);
  }
  // The share of the picture's width (or height) that the view's aspect leaves.
  const float pictureAspect = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
  const float viewAspect = static_cast<float>(width) / static_cast<float>(height);
  const float shownWidth = pictureAspect > viewAspect ? viewAspect / pictureAspect : 1.0f;
  const float shownHeight = pictureAspect > viewAspect ? 1.0f : pictureAspect / viewAspect;
  // The quad lies at depth 1, equal to a cleared depth buffer, so a strict "less" test would
  // reject it everywhere.
  state.SetDepth(DepthTest::LessEqual, false);
  state.SetCull(Cull::None);
  state.SetBlend(false);
  _shader.Use();
  _shader.Set("uTexture", 0);
  // The shown part is centred. A 640 x 480 picture in a 1920 x 1080 view has aspect 1.33 against
  // 1.78: the full width shows, 0.75 of the height, and v runs from 0.125 to 0.875.
  _shader.Set("uCrop", 0.5f - shownWidth / 2, 0.5f - shownHeight / 2, 0.5f + shownWidth / 2, 0.5f + shownHeight / 2);
  _quad.Bind();
  _quad.Draw();
}

}  // namespace engine::sdl
