#pragma once
// The one place the renderer changes OpenGL's pipeline state: blending, the depth test and its
// writes, face culling and winding, the program, the vertex array, the framebuffers read and
// drawn, the viewport and the textures bound to each unit. It remembers what it set and leaves out
// the calls that would change nothing (a software driver validates its whole state on each). The state is the
// current context's: a new context starts again from OpenGL's defaults (Reset).

#include <string>

namespace engine::sdl {

enum class DepthTest { Off, LessEqual, Always };
enum class Cull { None, Back, Front };

class GlState {
 public:
  static constexpr int Units = 4;

  // The state of the current context.
  [[nodiscard]] static GlState& Current();

  // OpenGL's defaults, as a new context has them.
  void Reset();

  // Straight alpha over what is there (the colour by its alpha, the alpha added), or none.
  void SetBlend(bool alpha);
  void SetDepth(DepthTest test, bool write);
  void SetCull(Cull cull);
  // Which winding faces the viewer.
  void SetClockwiseFront(bool clockwise);
  void UseProgram(unsigned program);
  void BindVertexArray(unsigned vertexArray);
  // Also makes `unit` the active one, which is what texture uploads act on.
  void BindTexture(int unit, unsigned texture);
  // Drawn into and read from.
  void BindFramebuffer(unsigned framebuffer) { BindFramebuffers(framebuffer, framebuffer); }
  // Read from (a blit's source) and drawn into.
  void BindFramebuffers(unsigned read, unsigned draw);
  void Viewport(int width, int height);

  // What the current context holds otherwise than remembered, one line each ("blend: 1, remembered
  // 0"); empty when they agree. Asks the driver, so for checks, not for frames.
  [[nodiscard]] std::string Differences() const;

  // Objects being deleted: a later one may get the same name.
  void Deleted(unsigned texture);
  void DeletedProgram(unsigned program);
  void DeletedVertexArray(unsigned vertexArray);
  void DeletedFramebuffer(unsigned framebuffer);

 private:
  bool _blend = false;
  bool _blendFunction = false;  // set once
  DepthTest _depthTest = DepthTest::Off;
  unsigned _depthFunction = 0x0201;  // GL_LESS
  bool _depthWrite = true;
  Cull _cull = Cull::None;
  bool _cullFront = false;
  bool _clockwise = false;
  unsigned _program = 0;
  unsigned _vertexArray = 0;
  unsigned _readFramebuffer = 0;
  unsigned _drawFramebuffer = 0;
  int _activeUnit = 0;
  unsigned _textures[Units] = {};
  int _viewport[2] = {-1, -1};
};

}  // namespace engine::sdl
