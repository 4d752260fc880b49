#include "story/story_components.h"

#include "platform/component_registry.h"
#include "story/dialogue_controller.h"
#include "story/target_position.h"
#include "story/text_animator.h"
#include "story/text_animator_tm_pro.h"

namespace padvinder {

void RegisterStoryComponents(engine::ComponentRegistry& registry) {
  registry.Register<TargetPosition>("TargetPosition");
  registry.Register<TextAnimator>("TextAnimator");
  registry.Register<TextAnimatorTMPro>("TextAnimatorTMPro");
  registry.Register<DialogueController>("DialogueController");
}

}  // namespace padvinder
