/*
 * Drives a camera from the virtual camera that is live, blending from the old pose to the new one
 * when the choice changes. Each LateUpdate settles the constraints, chooses a virtual camera,
 * starts or advances a blend, and then writes position, rotation and field of view. A camera given
 * to SetShot overrides the choice by priority. OnEnable remembers the rig's own field of view and
 * OnDisable puts it back.
 */
#include "platform/camera_brain.h"

#include "platform/camera.h"
#include "platform/constraint_system.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace engine {

float CameraBlend::Weight(float elapsed) const {
  // The negated test also catches a NaN time, and keeps a time of 0 away from the division below.
  if (BlendStyle == Style::Cut || !(Time > 0)) return 1;
  const float t = Mathf::Clamp01(elapsed / Time);
  // Smoothstep, flat at both ends: a quarter of the way through, the weight is 0.0625 * 2.5 =
  // 0.15625.
  return t * t * (3 - 2 * t);
}

void CameraBlend::Fields(FieldVisitor& f) {
  f("Style", BlendStyle);
  f("Time", Time);
  if (f.GetMode() == FieldVisitor::Mode::Read && !(Time >= 0)) {
    throw FieldError("a blend time must be 0 or more, not " + std::to_string(Time));
  }
}

void CameraBrain::Fields(FieldVisitor& f) {
  f("DefaultBlend", DefaultBlend);
  f("IgnoreTimeScale", IgnoreTimeScale);
}

void CameraBrain::SetShot(VirtualCamera* camera, float blendIn) {
  _shot = camera;
  _shotBlend = blendIn;
  _hasShot = camera != nullptr;
}

float CameraBrain::BlendWeight() const { return _blending ? _blend.Weight(_elapsed) : 1.0f; }

void CameraBrain::OnEnable() {
  // Until the first virtual camera is taken, a blend has no source camera and starts from the pose
  // the rig stands in.
  _taking = true;
  _live = nullptr;
  _from = nullptr;
  _blending = false;
  if (const Camera* camera = GetComponent<Camera>()) _rigFieldOfView = camera->FieldOfView;
}

void CameraBrain::OnDisable() {
  if (Camera* camera = GetComponent<Camera>(); camera != nullptr && _rigFieldOfView) {
    camera->FieldOfView = *_rigFieldOfView;
  }
  _rigFieldOfView.reset();
  _live = nullptr;
  _from = nullptr;
  _blending = false;
}

VirtualCamera* CameraBrain::Choose() const {
  // The shot camera skips the active and enabled test that listed cameras must pass.
  if (_hasShot && _shot) return _shot.Get();
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : GetWorld().Service<VirtualCameraList>().Cameras()) {
    if (!camera->IsActiveAndEnabled()) continue;
    // The highest priority wins, and a tie goes to the larger enable order: at equal priority,
    // order 7 beats order 3.
    if (best == nullptr || camera->Priority > best->Priority ||
        (camera->Priority == best->Priority && camera->EnableOrder() > best->EnableOrder())) {
      best = camera;
    }
  }
  return best;
}

CameraPose CameraBrain::CurrentPose() const {
  const Camera* camera = GetComponent<Camera>();
  return {GetTransform().Position(), GetTransform().Rotation(), camera != nullptr ? camera->FieldOfView : 60.0f};
}

void CameraBrain::BeginBlend(VirtualCamera* to, CameraBlend blend) {
  // This pose is the fallback; LateUpdate replaces it each frame while _from is active and
  // enabled.
  _fromPose = CurrentPose();
  _from = _taking ? nullptr : _live.Get();
  _live = to;
  _blend = blend;
  _elapsed = 0;
  // A cut or a time of 0 weighs 1 at once, so no blend begins.
  _blending = blend.Weight(0) < 1;
}

void CameraBrain::LateUpdate() {
  // Follow targets stand where this frame's constraints put them.
  GetWorld().Service<ConstraintSystem>().EvaluateFrame();
  const float deltaTime = IgnoreTimeScale ? GetWorld().Time().UnscaledDeltaTime() : GetWorld().Time().DeltaTime();
  VirtualCamera* chosen = Choose();
  if (chosen == nullptr) return;  // nothing to show: the camera stays as it is
  if (chosen != _live.Get()) {
    CameraBlend blend = DefaultBlend;
    // Only the time is replaced. The style stays that of DefaultBlend, so a default Cut still
    // cuts.
    if (_hasShot && chosen == _shot.Get()) blend.Time = _shotBlend;
    BeginBlend(chosen, blend);
  } else if (_blending) {
    _elapsed += deltaTime;
  }
  _taking = false;
  CameraPose pose = chosen->UpdateState(deltaTime);
  if (_blending) {
    // The outgoing camera keeps moving during the blend. Once it is gone or disabled, its last
    // pose stays in use.
    if (VirtualCamera* from = _from.Get(); from != nullptr && from->IsActiveAndEnabled()) {
      _fromPose = from->UpdateState(deltaTime);
    }
    const float weight = _blend.Weight(_elapsed);
    pose = CameraPose::Lerp(_fromPose, pose, weight);
    if (weight >= 1) _blending = false;
  }
  GetTransform().SetPosition(pose.Position);
  GetTransform().SetRotation(pose.Rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->FieldOfView = pose.FieldOfView;
}

}  // namespace engine
