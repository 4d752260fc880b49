#pragma once
// Which shadow casters the shadow map must draw in a frame. A caster whose place has not changed
// for SettleFrames frames stands still: the still ones are drawn once into the map's kept part,
// and only the moving ones every frame over a copy of it. The kept part is drawn again when one of
// its casters moves or goes, another settles, the sun turns, or a moving caster leaves the part of
// the world the map sees. The map is fitted around the still casters (around all of them while
// none stands still), so a character walking about does not change what the map sees.

#include <unordered_map>
#include <vector>

#include "backends/sdl/shadow_map.h"
#include "platform/matrix4x4.h"

namespace engine {
class MeshRenderer;
}

namespace engine::sdl {

class ShadowCasters {
 public:
  static constexpr int SettleFrames = 30;

  struct Caster {
    const MeshRenderer* Renderer;  // read in the frame of its Update only: later it may have gone
    Matrix4x4 Model;
    Vector3 Centre;  // of a sphere around it
    float Reach;
    [[nodiscard]] bool SamePlace(const Caster& other) const;
  };

  enum class Draw {
    Nothing,  // nothing moved: the last frame's map holds
    Moving,   // the kept map holds: draw the moving casters over it
    All,      // draw the still casters into the kept map, then the moving ones
  };

  // This frame's casters, in the world's order, and the way to the sun.
  Draw Update(std::vector<Caster> casters, Vector3 towardsSun);

  // Of the last Update.
  [[nodiscard]] const std::vector<const Caster*>& Still() const { return _still; }
  [[nodiscard]] const std::vector<const Caster*>& Moving() const { return _moving; }
  [[nodiscard]] const ShadowMap::Box& Around() const { return _around; }

 private:
  [[nodiscard]] static ShadowMap::Box BoxAround(const std::vector<const Caster*>& casters);

  std::vector<Caster> _casters;
  std::unordered_map<const MeshRenderer*, int> _stillFor;  // frames in the same place
  std::vector<const Caster*> _still;
  std::vector<const Caster*> _moving;
  std::vector<Caster> _kept;  // what the kept map holds
  ShadowMap::Box _around;
  Vector3 _towardsSun;
  bool _drawn = false;
};

}  // namespace engine::sdl
