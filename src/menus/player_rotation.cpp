/*
 * Turns drag events on a 2D collider into turntable rotation, listening just between OnEnable and
 * OnDisable.
 */
#include "menus/player_rotation.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/transform.h"
#include "platform/ui/collider_2d.h"
#include "platform/world.h"

namespace padvinder {

void PlayerRotation::OnEnable() {
  if (auto* collider = GetComponent<engine::ui::Collider2D>())
    collider->OnDrag.Subscribe(this, &PlayerRotation::OnDrag);
}

void PlayerRotation::OnDisable() {
  if (auto* collider = GetComponent<engine::ui::Collider2D>())
    collider->OnDrag.Unsubscribe(this, &PlayerRotation::OnDrag);
}

void PlayerRotation::OnDrag(const engine::ui::PointerEvent& /*event*/) {
  if (!CanRotate || Turntable == nullptr) return;
  const float axis = GetWorld().Service<engine::Input>().GetAxis(engine::PointerAxis::MouseX);
  // The product counts as degrees and becomes radians here: an axis of 0.5 at speed 400 is 200
  // degrees, or about -3.49 once negated.
  Turntable->Rotate(engine::Vector3::up * -(axis * RotationSpeed * engine::Mathf::PI / 180.0f), true);
}

}  // namespace padvinder
