/*
 * Ties the component names that scene files use to the story's classes, by filling the registry it
 * is given.
 */
#include "story/story_components.h"

#include "platform/component_registry.h"
#include "story/dialogue_behavior.h"
#include "story/dialogue_controller.h"
#include "story/dialogue_manager.h"
#include "story/target_position.h"
#include "story/text_animator.h"
#include "story/text_animator_tm_pro.h"
#include "story/tuto_behavior.h"
#include "story/tuto_manager.h"
#include "story/tutorial_trigger.h"

namespace padvinder {

void RegisterStoryComponents(engine::ComponentRegistry& registry) {
  // The string is the name scenes hold, apart from the class name: a class can be renamed freely,
  // but a changed string no longer matches the scenes that use it. A new component that scenes are
  // to name needs its own line here.
  registry.Register<TargetPosition>("TargetPosition");
  registry.Register<TextAnimator>("TextAnimator");
  registry.Register<TextAnimatorTMPro>("TextAnimatorTMPro");
  registry.Register<DialogueController>("DialogueController");
  registry.Register<DialogueBehavior>("DialogueBehavior");
  registry.Register<DialogueManager>("DialogueManager");
  registry.Register<TutoBehavior>("TutoBehavior");
  registry.Register<TutoManager>("TutoManager");
  registry.Register<TutorialTrigger>("TutorialTrigger");
}

}  // namespace padvinder
