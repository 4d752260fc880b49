/*
 * Calls on the current hint overlay when an object tagged Player enters the volume; without an
 * overlay, nothing happens.
 */
#include "story/tutorial_trigger.h"

#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "story/tuto_manager.h"

namespace padvinder {

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject().Tag() != "Player" || !TutoManager::INSTANCE) return;
  TutoManager::INSTANCE->MoveCamera(GetTransform().Position());
}

}  // namespace padvinder
