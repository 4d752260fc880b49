#pragma once
// What an enemy sees, drawn on the ground so a child sees the danger: on the enemy's awake view
// object, a flat fan of Segments thin wedges from the enemy's feet out to its sight range, as
// wide as its view angle (EnemyAI's ViewRange and ViewAngle, followed when they change); with
// Sleepy, on the sleeping view object, a flat disc as wide as the distance at which a sleeper
// notices the avatar (DistToCatch). The object turns with the enemy's view (a child of its
// ViewParent). Sizes are in world units, whatever the enemy's scale. The wedges are made once,
// when it starts.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {
class MeshRenderer;
}

namespace padvinder {

class EnemyAI;

class ViewCone final : public engine::Component {
 public:
  int Segments = 6;
  engine::Color Tint{1, 0.88f, 0.4f, 0.4f};
  bool Sleepy = false;

  // The fan's reach and full opening in degrees as drawn now.
  [[nodiscard]] float Range() const { return _range; }
  [[nodiscard]] float Angle() const { return _angle; }
  [[nodiscard]] const std::vector<engine::MeshRenderer*>& Wedges() const { return _wedges; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();
  [[nodiscard]] float GroundScale() const;

  const EnemyAI* _ai = nullptr;
  std::vector<engine::MeshRenderer*> _wedges;
  float _range = -1;
  float _angle = -1;
  float _scale = 1;
};

}  // namespace padvinder
