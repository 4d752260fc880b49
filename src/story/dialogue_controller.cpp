#include "story/dialogue_controller.h"

#include "platform/fields.h"

namespace padvinder {

void DialogueController::Fields(engine::FieldVisitor& f) { f("CanShowSkipButton", CanShowSkipButton); }

}  // namespace padvinder
