/*
 * Moves an object along a dolly track, advancing from Update or from a physics-phase hook as
 * Method says. Advance changes Position, measured in Units, and Place converts it to path units
 * and sets the transform.
 */
#include "platform/dolly_cart.h"

#include <cmath>

#include "platform/fields.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace engine {

void DollyCart::Fields(FieldVisitor& f) {
  f("Path", Path);
  f("Speed", Speed);
  f("Position", Position);
  f("Units", Units);
  f("Method", Method);
  f("offset", offset);
  f("CanStart", CanStart);
  if (f.GetMode() == FieldVisitor::Mode::Read && !std::isfinite(Speed)) {
    throw FieldError("a dolly cart's speed must be a finite number");
  }
}

void DollyCart::OnEnable() {
  if (Method == UpdateMethod::FixedUpdate) {
    // The hook captures this, so OnDisable has to remove it. Method is read here, so a later
    // switch to FixedUpdate takes hold at the next enable.
    _physicsHook = GetWorld().AddFrameHook(FramePhase::Physics, [this] { Advance(GetWorld().Time().DeltaTime()); });
  }
  Place();
}

void DollyCart::OnDisable() {
  if (_physicsHook >= 0) GetWorld().RemoveFrameHook(_physicsHook);
  _physicsHook = -1;
}

void DollyCart::Update() {
  if (Method == UpdateMethod::Update) Advance(GetWorld().Time().DeltaTime());
}

void DollyCart::Advance(float deltaTime) {
  // A stopped cart is still placed, so it follows a track that moves.
  if (CanStart && std::isfinite(Speed)) Position += Speed * deltaTime;
  Place();
}

void DollyCart::Place() {
  if (Path == nullptr) return;
  const float units = Path->ToPathUnits(Position, Units);
  // The offset is added in world axes and does not turn with the track.
  GetTransform().SetPosition(Path->EvaluatePosition(units) + offset);
  GetTransform().SetRotation(Path->EvaluateOrientation(units));
}

}  // namespace engine
