#pragma once
// A tutorial panel as the text animator on its object sees it: the panel owns the text box and
// the voice clips (one per sentence), and opens and closes itself. The tutorial panel component
// implements this beside its own base, and the animator finds it with GetComponent.

#include <optional>

#include "platform/ui/text.h"

namespace padvinder {

class TutoPanel {
 public:
  virtual ~TutoPanel() = default;

  // The panel's text element, typed into by the animator.
  [[nodiscard]] virtual engine::ui::Text* TextBox() const = 0;
  // The Delay of the first voice clip still to play; none when the clips are used up.
  [[nodiscard]] virtual std::optional<float> FirstClipDelay() const = 0;
  // Plays the next voice clip.
  virtual void PlayDialogueSound() = 0;
  // Opens or closes the panel at once.
  virtual void Show(bool show) = 0;
  // Opens or closes the panel after its own wait.
  virtual void ShowCR(bool show) = 0;
};

}  // namespace padvinder
