/*
 * Skips the current chain of tutorial panels. BeginSkip hands over the panels, and the loop
 * applies the level end, object and drone effects their fields ask for before destroying each one.
 * Unlike the dialogue controller's skip, this one sets no start gate.
 */
#include "story/dialogue_manager.h"

#include "characters/drone_agent.h"
#include "platform/world.h"
#include "story/story_level_control.h"
#include "story/tuto_behavior.h"

namespace padvinder {

void DialogueManager::SkipCurrentDialogue() {
  if (!CanBePass) return;
  StoryLevelControl* control = StoryLevelControl::Current();
  engine::GameObject* drone = control != nullptr ? control->LevelDrone() : nullptr;
  for (const engine::Ref<TutoBehavior>& ref : BeginSkip()) {
    TutoBehavior* panel = ref.Get();
    if (panel == nullptr) continue;
    if (panel->Type == TutoBehavior::DialogType::EndLevel && LevelControl::INSTANCE) LevelControl::INSTANCE->EndLevel();
    // Disable is the one object action applied here; with another action the object stays as it
    // is.
    if (panel->objectToActivate && panel->Action == TutoBehavior::ObjectAction::Disable) {
      panel->objectToActivate->SetActive(false);
    }
    if (control != nullptr && control->Player) control->PointAtPosition(engine::Vector3::zero, 2);
    if (panel->Character == TutoBehavior::Characters::Drone && panel->ShowDrone && drone != nullptr) {
      if (auto* agent = drone->GetComponent<DroneAgent>()) agent->GoUp();
    }
    if (panel->SpawnDroneAtEnd) TutoBehavior::BringInDrone();
    if (engine::AudioSource* source = Source()) source->Stop();
    GetWorld().Destroy(&panel->GetGameObject());
  }
  // Outside the loop, so the camera is also pointed when the chain had no live panel.
  if (control != nullptr && control->Player) control->PointAtPosition(engine::Vector3::zero, 2);
}

}  // namespace padvinder
