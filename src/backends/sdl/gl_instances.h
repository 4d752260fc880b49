#pragma once
// What differs between the copies of a mesh in instanced draws: per-instance float attributes,
// written for a whole pass at once into one buffer, from which each draw reads its own run of
// instances. A software renderer pays for each draw call and each change of uniforms, so copies of
// one mesh in one look go in one draw.

#include <initializer_list>
#include <vector>

namespace engine::sdl {

class GlMesh;

class GlInstances {
 public:
  // A float vector (1 to 4 floats) at an attribute location.
  struct Attribute {
    int Location;
    int Floats;
  };

  explicit GlInstances(std::initializer_list<Attribute> layout);
  ~GlInstances();
  GlInstances(const GlInstances&) = delete;
  GlInstances& operator=(const GlInstances&) = delete;

  // Floats per instance.
  [[nodiscard]] int Stride() const { return _stride; }
  // The instances of a pass, Stride() floats each.
  void Upload(const std::vector<float>& instances);
  // Draws `count` copies of `mesh`, taking the instances from `first` on.
  void Draw(const GlMesh& mesh, int first, int count) const;

 private:
  std::vector<Attribute> _layout;
  int _stride = 0;
  unsigned _buffer = 0;
};

}  // namespace engine::sdl
