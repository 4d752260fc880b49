#pragma once
// The camera brain, on the real camera's object: each late step it picks the live virtual camera
// (the shot a timeline asks for, else the enabled one of the highest priority), blends to it when
// it changes (a cut, or an ease in and out over a time) and writes the blended pose onto its
// object and its camera's field of view. It runs after the constraints of the frame.
//
// Enabling the brain starts with a blend from wherever the camera is, so taking over shows no
// jump; disabling it leaves the camera where it was and gives back the field of view it had when
// the brain took over, so the rig carries on from there.

#include <optional>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/virtual_camera.h"

namespace engine {

class Camera;

struct CameraBlend {
  enum class Style { Cut, EaseInOut };
  Style BlendStyle = Style::EaseInOut;
  // Seconds; refused below 0 by the loader.
  float Time = 2;

  // The weight of the new camera `elapsed` seconds into the blend.
  [[nodiscard]] float Weight(float elapsed) const;

  void Fields(FieldVisitor& f);
};

template <>
struct EnumNames<CameraBlend::Style> {
  static constexpr const char* Names[] = {"Cut", "EaseInOut"};
};

template <>
struct FieldCodec<CameraBlend> : RecordFieldCodec<CameraBlend> {};

class CameraBrain final : public Component {
 public:
  CameraBlend DefaultBlend;
  // Blends and damping run on real time (they go on while the game is paused).
  bool IgnoreTimeScale = false;

  // A timeline's camera shot: this camera is live whatever the priorities, blended to over
  // `blendIn` seconds; nullptr gives the choice back to the priorities (with the default blend).
  void SetShot(VirtualCamera* camera, float blendIn);
  [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
  [[nodiscard]] bool IsBlending() const { return _blending; }
  // The weight of the live camera in the running blend (1 when none runs).
  [[nodiscard]] float BlendWeight() const;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  [[nodiscard]] VirtualCamera* Choose() const;
  [[nodiscard]] CameraPose CurrentPose() const;
  void BeginBlend(VirtualCamera* to, CameraBlend blend);

  Ref<VirtualCamera> _live;
  Ref<VirtualCamera> _from;  // the camera blended from, while it lives
  CameraPose _fromPose;      // its last pose (or the camera's own when taking over)
  Ref<VirtualCamera> _shot;
  float _shotBlend = 0;
  bool _hasShot = false;
  CameraBlend _blend;
  float _elapsed = 0;
  bool _blending = false;
  bool _taking = false;  // the first step after enabling blends from the camera itself
  std::optional<float> _rigFieldOfView;
};

}  // namespace engine
