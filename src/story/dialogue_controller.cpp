/*
 * Skips the current chain of dialogue panels. BeginSkip starts the shared exit and hands over the
 * chain's panels, the loop settles what each one would have left behind and destroys it, and the
 * start gate is set last.
 */
#include "story/dialogue_controller.h"

#include "characters/drone_agent.h"
#include "platform/audio_source.h"
#include "platform/world.h"
#include "story/dialogue_behavior.h"
#include "story/story_level_control.h"

namespace padvinder {

void DialogueController::SkipCurrentDialogue() {
  if (!CanBePass) return;
  StoryLevelControl* control = StoryLevelControl::Current();
  for (const engine::Ref<DialogueBehavior>& ref : BeginSkip()) {
    DialogueBehavior* panel = ref.Get();
    if (panel == nullptr) continue;
    if (panel->Type == DialogueBehavior::DialogType::EndLevel && LevelControl::INSTANCE)
      LevelControl::INSTANCE->EndLevel();
    if (panel->ObjectToActivate) panel->DoAction(true);
    if (control != nullptr && control->Player) control->PointAtPosition(engine::Vector3::zero, 2);
    if (panel->BringsDrone() && control != nullptr && control->LevelDrone() != nullptr) {
      if (auto* drone = control->LevelDrone()->GetComponent<DroneAgent>()) drone->GoUp();
    }
    if (auto* source = GetComponent<engine::AudioSource>()) source->Stop();
    GetWorld().Destroy(&panel->GetGameObject());
  }
  // Reached even when no chain is current: BeginSkip then returns an empty list, the loop does
  // nothing and the gate is still set.
  if (control != nullptr) control->SetStartDialogueFinished(true);
}

}  // namespace padvinder
