#pragma once
// The enabled 2D colliders of a world (world.Service<Collider2DSystem>()) and their share of the
// touches: in the Input phase, after the event system, each finger that comes down is given to
// the collider under it (collider_2d.h), which keeps it until the finger lifts.

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::ui {

class Collider2D;

class Collider2DSystem {
 public:
  explicit Collider2DSystem(World& world);
  ~Collider2DSystem();
  Collider2DSystem(const Collider2DSystem&) = delete;
  Collider2DSystem& operator=(const Collider2DSystem&) = delete;

  // The collider that would take a finger coming down at the point, or nullptr.
  [[nodiscard]] Collider2D* HitAt(Vector2 screenPoint) const;

 private:
  friend class Collider2D;
  struct Press {
    int FingerId = 0;
    Ref<Collider2D> Collider;
  };

  void Add(Collider2D& collider);
  void Remove(const Collider2D& collider);
  void Process();

  World& _world;
  std::vector<Collider2D*> _colliders;  // in the order they were enabled
  std::vector<Press> _presses;
  int _hook = 0;
};

}  // namespace engine::ui
