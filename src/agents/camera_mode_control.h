#pragma once
// The avatar's camera modes, as the player animation controller switches them. The avatar's
// input component is this; it comes after the agents, so they know it only as this.

#include <cstdint>

#include "platform/component.h"

namespace padvinder {

class CameraModeControl : public engine::Component {
 public:
  enum class CameraMode : std::int32_t { Game = 0, TurnAround = 1, Cinematic = 2 };

  virtual void SetCameraMode(CameraMode mode) = 0;
};

}  // namespace padvinder
