#pragma once
// Puts a scene's ambient light, fog and smooth edges into the world's RenderSettings when the
// scene is built (a scene without one keeps what the previous scene set, and one that leaves
// AntiAliasing Automatic keeps the choice made before it).

#include "platform/component.h"
#include "platform/render_settings.h"

namespace engine {

class SceneRenderSettings final : public Component {
 public:
  RenderSettings Settings;

  void Fields(FieldVisitor& f) override;

 protected:
  void Awake() override;
};

}  // namespace engine
