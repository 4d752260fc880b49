#pragma once
// The sun's shadows: the depth of everything that casts a shadow, seen from the first
// directional light in an orthographic view around the shadow casters, kept in a depth texture
// that the lit shader compares against with soft edges (FragmentGlsl). The casters that stand
// still are drawn into a map of their own, kept while they stay; each frame's map starts as a
// copy of it, and only the moving casters are drawn over it (ShadowCasters decides which). Only
// the texels that the last frame's moving casters covered are copied again.

#include <vector>

#include "backends/sdl/gl_instances.h"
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
    bool operator==(const Box& other) const { return Min == other.Min && Max == other.Max; }
    // The map sees a sphere around the box: a caster inside it casts.
    [[nodiscard]] Vector3 Centre() const { return (Min + Max) * 0.5f; }
    [[nodiscard]] float Radius() const;
  };

  // Fits the map around `around` for a sun shining along `sunDirection`, and starts drawing the
  // casters that stand still into a map kept for the frames to come.
  void BeginStill(Vector3 sunDirection, const Box& around);
  // Starts this frame's map from the kept one, to draw the moving casters over it.
  void BeginMoving();
  // A caster: a mesh where its model matrix puts it, inside a sphere of `Reach` around `Centre`.
  struct Shape {
    const GlMesh* Mesh;
    const Matrix4x4* Model;
    Vector3 Centre;
    float Reach;
  };
  // Draws casters into the map begun: one draw per mesh.
  void Cast(std::vector<Shape> shapes);
  // Back to the window's framebuffer of `width` x `height`.
  void End(int width, int height);

  // Binds this frame's map and gives `shader` its matrix and sizes.
  void Apply(GlShader& shader) const;
  // The world's length across one texel of the map, since the last BeginStill.
  [[nodiscard]] float WorldPerTexel() const { return _worldPerTexel; }
  // Whether the map sees any of a sphere of `reach` around `centre`: outside, nothing shadows it.
  [[nodiscard]] bool Sees(Vector3 centre, float reach) const {
    return !Covered(_lightViewProjection, _worldPerTexel, centre, reach).Empty();
  }

  // Texels [X0, X1) x [Y0, Y1) of the map.
  struct Texels {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    [[nodiscard]] bool Empty() const { return X0 >= X1 || Y0 >= Y1; }
    // The smallest rectangle holding both (an empty one adds nothing).
    [[nodiscard]] Texels Joined(const Texels& other) const;
  };
  // The texels that a caster inside a sphere of `reach` around `centre` may cover, with a margin,
  // inside a map seen through `lightViewProjection` with `worldPerTexel`.
  [[nodiscard]] static Texels Covered(const Matrix4x4& lightViewProjection, float worldPerTexel, Vector3 centre,
                                      float reach);

 private:
  // A depth texture and the framebuffer that draws into it.
  struct Target {
    unsigned Texture = 0;
    unsigned Framebuffer = 0;
  };
  static Target MakeTarget();
  static void Drop(Target& target);

  GlShader _depth;
  GlInstances _instances;  // model matrices
  std::vector<float> _models;
  Target _still;  // the casters that stand still
  Target _frame;  // the kept map with this frame's moving casters over it
  Matrix4x4 _lightViewProjection;
  float _worldPerTexel = 0;
  bool _copyAll = true;  // the kept map was drawn again: the frame's map differs from it all over
  bool _moving = false;  // drawing into the frame's map
  Texels _changed;       // where the frame's map differs from the kept one
};

}  // namespace engine::sdl
