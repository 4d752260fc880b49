#pragma once
// A trigger volume of the first levels: the avatar walking into it removes the hint overlay.

#include "platform/component.h"

namespace padvinder {

class TutorialTrigger final : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace padvinder
