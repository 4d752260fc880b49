#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the story's components that scene files may name: "TargetPosition", "TextAnimator",
// "TextAnimatorTMPro", "DialogueController", "DialogueBehavior",
// "DialogueManager", "TutoBehavior", "TutoManager", "TutorialTrigger".
void RegisterStoryComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
