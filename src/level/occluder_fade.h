#pragma once
// Keeps the avatar in sight: whatever stands between the camera and the avatar (a wall, a tall
// block, a light caster) fades to FadedAlpha while it does and comes back after. On the level's
// main camera; it looks from the camera that draws (the AR one while AR is on). Only a
// renderer's alpha is touched (its Tint's), so a tile's glow keeps its colour.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace padvinder {

class OccluderFade final : public engine::Component {
 public:
  // How opaque an occluder becomes.
  float FadedAlpha = 0.25f;
  // Seconds to fade out, and to come back.
  float FadeSeconds = 0.25f;
  // The point looked at: this far above the avatar's feet (world units).
  float TargetHeight = 0.3f;

  // Whether `renderer`'s box stands on the line from `eye` to `target`, holding neither end.
  [[nodiscard]] static bool Occludes(const engine::MeshRenderer& renderer, engine::Vector3 eye, engine::Vector3 target);
  // The renderers faded now or on their way back.
  [[nodiscard]] std::vector<engine::MeshRenderer*> Faded() const;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Occluder {
    engine::Ref<engine::MeshRenderer> Renderer;
    float Alpha = 1;  // its own
    bool Hiding = false;
  };

  // Marks the renderers on the line this frame, taking on new ones.
  void FindOccluders();
  // Brings every occluder one frame nearer its goal; drops those back at their own alpha.
  void Ease();

  std::vector<Occluder> _occluders;
};

}  // namespace padvinder
