#pragma once
// A dialogue on a Tuto actionable's object, opened when the actionable is switched and the
// object has no tutorial step. The dialogue panel is this component.

#include "platform/component.h"

namespace padvinder {

class DialoguePanel : public engine::Component {
 public:
  // Opens (true) or closes the panel.
  virtual void ShowDialogue(bool show) = 0;
};

}  // namespace padvinder
