#pragma once
// A cart on a dolly track: while CanStart holds, its position on the track grows by Speed each
// second (in its position units), once a frame or once a physics step; it is placed at the track's
// point for that position plus `offset` (world space) and turned the way the track runs there.
// While CanStart is false it does not advance. A camera that rides the cart sits on its object.
//
// The loader refuses a speed that is not a finite number.

#include "platform/component.h"
#include "platform/dolly_track.h"
#include "platform/math.h"

namespace engine {

class DollyCart final : public Component {
 public:
  enum class UpdateMethod { Update, FixedUpdate };

  DollyTrack* Path = nullptr;
  float Speed = 0;
  float Position = 0;
  PositionUnits Units = PositionUnits::PathUnits;
  UpdateMethod Method = UpdateMethod::Update;
  Vector3 offset;
  bool CanStart = false;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Advance(float deltaTime);
  void Place();

  int _physicsHook = -1;
};

template <>
struct EnumNames<DollyCart::UpdateMethod> {
  static constexpr const char* Names[] = {"Update", "FixedUpdate"};
};

}  // namespace engine
