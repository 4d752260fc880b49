#pragma once
// The beam of a light caster, prism or receiver, as the actionable beside it switches it: when
// the object turns, its own beam pauses until the turning animation ends and everything its beam
// lit goes out. The beam component is this.

#include "platform/component.h"

namespace padvinder {

class LightBeam : public engine::Component {
 public:
  // The object's turning animation plays; no beam is cast meanwhile.
  bool AnimPlaying = false;

  // Puts out this object and everything its beam lights.
  virtual void Desactivate() = 0;
};

}  // namespace padvinder
