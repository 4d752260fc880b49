/*
 * Follow turns the animator's state and blend into a PoseInput, PoseFor makes a Pose of it, and
 * Apply writes that to the transforms. The first Apply binds the rest pose, and every later one
 * computes from those stored values rather than from the current transforms, so errors do not add
 * up from frame to frame.
 */
#include "agents/pose_rig.h"

#include <cmath>

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"

namespace padvinder {

using engine::Quaternion;
using engine::Vector3;

void PoseRig::Fields(engine::FieldVisitor& f) {
  f("Figure", Figure);
  f("ArmLeft", ArmLeft);
  f("ArmRight", ArmRight);
  f("LegLeft", LegLeft);
  f("LegRight", LegRight);
  f("Head", Head);
  f("HeadParts", HeadParts);
  f("StrideSeconds", StrideSeconds);
}

PoseRig::Part PoseRig::Rest(engine::Transform* target, bool limb) {
  if (target == nullptr) return {};
  Part part{target, target->LocalPosition(), target->LocalRotation(), target->LocalScale(), target->LocalPosition()};
  if (!limb) {
    // The figure and head parts keep their own height but pivot on the parent's vertical axis, so
    // hair set off to one side circles the neck instead of turning in place.
    part.Pivot.x = 0;
    part.Pivot.z = 0;
    return part;
  }
  // A limb without a mesh keeps its own rest position as pivot and turns in place. With a mesh 1
  // unit high at scale 1, the pivot lies 0.45 above that position.
  if (const auto* mesh = target->Owner().GetComponent<engine::MeshRenderer>()) {
    // A limb hangs from the top of its mesh, a little inside it.
    part.Pivot = part.RestPosition + part.RestRotation * Vector3(0, 0.45f * mesh->Size.y * part.RestScale.y, 0);
  }
  return part;
}

void PoseRig::Bind() {
  _bound = true;
  _figure = Rest(Figure, false);
  _arms[0] = Rest(ArmLeft, true);
  _arms[1] = Rest(ArmRight, true);
  _legs[0] = Rest(LegLeft, true);
  _legs[1] = Rest(LegRight, true);
  _head.clear();
  _head.push_back(Rest(Head, false));
  for (engine::Transform* part : HeadParts) _head.push_back(Rest(part, false));
}

void PoseRig::Turn(const Part& part, Quaternion turn) {
  if (part.Target == nullptr) return;
  // The offset from pivot to part is turned as well, which keeps the shoulder or hip still while
  // the rest of the limb swings.
  part.Target->SetLocalPosition(part.Pivot + turn * (part.RestPosition - part.Pivot));
  part.Target->SetLocalRotation(turn * part.RestRotation);
}

void PoseRig::Follow(const engine::Animator* animator, float dt, float clock, bool cheering) {
  PoseInput in;
  if (animator != nullptr) {
    const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo();
    in.State = state.Name;
    in.StateTime = state.NormalizedTime;
    if (animator->HasParameter("WalkBlend")) in.WalkBlend = animator->GetFloat("WalkBlend");
  }
  // At a full walk, 0.15 s of a 0.6 s stride adds 0.25 to the phase. A blend below zero, as in the
  // avatar's fidget, counts as standing, so the stride never runs backwards; the check on
  // StrideSeconds avoids dividing by zero.
  if (StrideSeconds > 0) _phase = engine::Mathf::Repeat(_phase + dt * std::max(in.WalkBlend, 0.0f) / StrideSeconds, 1);
  in.WalkPhase = _phase;
  in.Clock = clock;
  in.Cheering = cheering;
  Apply(PoseFor(in));
}

void PoseRig::Apply(const Pose& pose) {
  // The parts must still be in their built pose here. Binding happens once, so a part assigned
  // later is not picked up.
  if (!_bound) Bind();
  if (_figure.Target != nullptr) {
    _figure.Target->SetLocalPosition(_figure.RestPosition + Vector3(0, pose.Lift, 0));
    _figure.Target->SetLocalScale(Vector3::Scale(_figure.RestScale, pose.Scale));
  }
  const float stride = std::sin(2 * engine::Mathf::PI * pose.Phase) * pose.Swing;
  // Forward is a turn about -x; the left side swings with the stride, the right against it, an
  // arm against the leg of its side.
  const float raised[2] = {pose.ArmLeft, pose.ArmRight};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    // At phase 0.25 with Swing 1 and no raise, stride is 1: the left arm turns +ArmSwingDegrees,
    // which is back, and the right arm the same amount forward.
    Turn(_arms[i], Quaternion::Euler(-(raised[i] - side * ArmSwingDegrees * stride), 0, 0));
    // LegSpread puts the left leg forward and the right one back, even when the stride is 0.
    Turn(_legs[i], Quaternion::Euler(-side * (LegSwingDegrees * stride + pose.LegSpread), 0, 0));
  }
  const Quaternion head = Quaternion::Euler(0, -pose.HeadTurn, 0);
  for (const Part& part : _head) Turn(part, head);
}

}  // namespace padvinder
