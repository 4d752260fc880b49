#pragma once
// A square of two triangles: its corners as vec2 at attribute 0 of a vertex array of its own,
// which a user may give more attributes (per-instance ones, say) while it is bound.

namespace engine::sdl {

class GlQuad {
 public:
  // Corners from `low` to `high` on both axes.
  GlQuad(float low, float high);
  ~GlQuad();
  GlQuad(const GlQuad&) = delete;
  GlQuad& operator=(const GlQuad&) = delete;

  void Bind() const;
  // Bound already.
  void Draw(int instances = 1) const;

 private:
  unsigned _vertexArray = 0;
  unsigned _buffer = 0;
};

}  // namespace engine::sdl
