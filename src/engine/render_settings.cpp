/*
 * Computes how much of a surface's own colour survives fog, from 1 for none to 0 for full.
 */
#include "platform/render_settings.h"

#include <cmath>

namespace engine {

float RenderSettings::FogFactor(float distance) const {
  if (!Fog) return 1.0f;
  const float d = std::fmax(distance, 0.0f);
  switch (Mode) {
    case FogMode::Linear:
      // Avoids dividing by zero or a negative range. Otherwise, start 10 and end 50 give 0.75 at
      // distance 20.
      if (FogEndDistance <= FogStartDistance) return d < FogEndDistance ? 1.0f : 0.0f;
      return Mathf::Clamp01((FogEndDistance - d) / (FogEndDistance - FogStartDistance));
    case FogMode::Exponential:
      return Mathf::Clamp01(std::exp(-FogDensity * d));
    case FogMode::ExponentialSquared:
      return Mathf::Clamp01(std::exp(-(FogDensity * d) * (FogDensity * d)));
  }
  return 1.0f;
}

}  // namespace engine
