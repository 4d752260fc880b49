#pragma once
// The tiles the avatar can reach, lit for a moment after a tap that starts a walk: on the level
// root (beside the navigator), called by the player input. Each lit tile's block is tinted towards
// Colour and back over Seconds; its alpha is left alone (the occluder fade owns that).

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace padvinder {

class ReachHighlight final : public engine::Component {
 public:
  // Tiles are the objects of this layer under the level root, placed at their grid point.
  static constexpr int TileLayer = 8;
  // The part of a tile that lights up.
  static constexpr const char* TileBlock = "Block";

  engine::Color Colour{0.3f, 0.8f, 1.0f, 1};
  // How far towards Colour a tile goes at the height of the glow (0-1).
  float Strength = 0.6f;
  // The whole glow, in and out.
  float Seconds = 1.2f;

  // Lights the tiles of the points reachable from the point at world position `from` (where the
  // avatar stands), ending a glow still under way. Nothing when no point is there.
  void Show(engine::Vector3 from);
  // The blocks the last Show lit, while they glow.
  [[nodiscard]] std::vector<engine::MeshRenderer*> Lit() const;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnDisable() override;

 private:
  struct LitBlock {
    engine::Ref<engine::MeshRenderer> Renderer;
    engine::Color Original;
  };

  engine::Sequence Glow();
  // Each block `amount` (0-1) of Strength towards Colour.
  void Apply(float amount);
  void Restore();

  std::vector<LitBlock> _lit;
  engine::SequenceHandle _glow;
};

}  // namespace padvinder
