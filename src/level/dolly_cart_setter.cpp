/*
 * Holds the dolly carts of a camera run back until a chosen wait is over, then releases them. The
 * wait runs in a sequence begun by Start, and a dialogue's signal reaches it through a flag.
 */
#include "level/dolly_cart_setter.h"

#include "level/game_controller.h"
#include "platform/dolly_cart.h"
#include "platform/fields.h"
#include "platform/virtual_camera.h"
#include "story/dialogue_behavior.h"

namespace padvinder {

void DollyCartSetter::Fields(engine::FieldVisitor& f) {
  f("WaitDialogueEnd", WaitDialogueEnd);
  f("DialogueTrigger", DialogueTrigger);
  f("TimeBeforeStart", TimeBeforeStart);
  f("CinematiqueDuration", CinematiqueDuration);
  f("VirtualCamera", VirtualCamera);
}

void DollyCartSetter::Awake() {
  // The signal only raises a flag, and the subscription is made before Start, so a signal that
  // comes ahead of the wait is not lost.
  DialogueBehavior::OnStartCine.Subscribe([this] { SetStartCine(true); }, this);
}

void DollyCartSetter::Start() { StartSequence(DollyStart()); }

engine::Sequence DollyCartSetter::DollyStart() {
  if (WaitDialogueEnd) {
    // INSTANCE is tested at each poll, since the wait may begin before there is a controller.
    co_await engine::WaitUntil(
        [] { return GameController::INSTANCE && GameController::INSTANCE->StartDialogueFinished(); });
  } else if (DialogueTrigger) {
    co_await engine::WaitUntil([this] { return _startCine; });
  }
  co_await engine::WaitForSeconds(TimeBeforeStart);
  // Either cart may be missing; the other is released all the same.
  if (auto* cart = GetComponent<engine::DollyCart>()) cart->CanStart = true;
  if (VirtualCamera != nullptr) {
    if (auto* cart = VirtualCamera->GetComponent<engine::DollyCart>()) cart->CanStart = true;
  }
}

}  // namespace padvinder
