#include "platform/ar_tracker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera_picture.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/world.h"

namespace engine {

namespace {

using Matrix3 = std::array<std::array<float, 3>, 3>;

Matrix3 ToMatrix(Quaternion q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
           {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
           {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}

Quaternion ToQuaternion(const Matrix3& m) {
  const float trace = m[0][0] + m[1][1] + m[2][2];
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, s / 4};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const float s = std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]) * 2;
    q = {s / 4, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    const float s = std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]) * 2;
    q = {(m[0][1] + m[1][0]) / s, s / 4, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    const float s = std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]) * 2;
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, s / 4, (m[1][0] - m[0][1]) / s};
  }
  return q.Normalized();
}

// A target's frame (y down the picture, z into the paper) in the scene's terms (y up out of the
// paper, z towards the picture's top): (x, y, z) -> (x, -z, -y).
Vector3 TargetToScene(Vector3 v) { return {v.x, -v.z, -v.y}; }

}  // namespace

ArTracker::ArTracker(World& world) : _world(world) {
  _hook = world.AddFrameHook(FramePhase::Input, [this] { Track(); });
}

ArTracker::~ArTracker() { _world.RemoveFrameHook(_hook); }

void ArTracker::SetKit(std::unique_ptr<ArKit> kit) {
  _kit = std::move(kit);
  _dataSets = _kit ? _kit->LoadedDataSets() : std::vector<ArDataSet>{};
  _ended = false;
}

void ArTracker::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (enabled) return;
  Lose();
  if (_kit) _kit->Reset();
  _world.Service<CameraPicture>().Clear();
}

std::vector<ArDataSet*> ArTracker::ActiveDataSets() {
  std::vector<ArDataSet*> active;
  for (ArDataSet& set : _dataSets) {
    if (set.Active) active.push_back(&set);
  }
  return active;
}

bool ArTracker::SetTargetSize(ArDataSet& dataSet, ArImageTarget& target, Vector2 size) {
  if (dataSet.Active || !(size.x > 0) || !(size.y > 0)) return false;
  target.Size = size;
  return true;
}

Vector2 ArTracker::TrackedTargetSize() const {
  for (const ArDataSet& set : _dataSets) {
    for (const ArImageTarget& target : set.Trackables) {
      if (_tracked && target.Name == _target) return target.Size;
    }
  }
  return {};
}

Vector3 ArTracker::CameraPositionOnTarget() const {
  const Vector3 inTarget = Quaternion::Inverse(_pose.Rotation) * (-1.0f * _pose.Translation);
  return TargetToScene(inTarget);
}

Quaternion ArTracker::CameraRotationOnTarget() const {
  // The scene camera's axes (y up) in the scene's target frame: T * R^T * C, C = diag(1, -1, 1).
  const Matrix3 r = ToMatrix(_pose.Rotation);
  Matrix3 m{};
  for (int column = 0; column < 3; ++column) {
    const float sign = column == 1 ? -1.0f : 1.0f;
    // Column `column` of R^T * C is row `column` of R, signed.
    const Vector3 axis = TargetToScene(Vector3{r[column][0], r[column][1], r[column][2]} * sign);
    m[0][column] = axis.x;
    m[1][column] = axis.y;
    m[2][column] = axis.z;
  }
  return ToQuaternion(m);
}

float ArTracker::FieldOfView(float viewAspect) const {
  if (!_kit) return 60.0f;
  constexpr float DegreesPerRadian = 57.29578f;
  const float pictureTangent = std::tan(_kit->FieldOfView() / DegreesPerRadian / 2);
  // A view wider than the picture shows its whole width and a band of its height.
  const float tangent = viewAspect > _pictureAspect ? pictureTangent * _pictureAspect / viewAspect : pictureTangent;
  return 2 * std::atan(tangent) * DegreesPerRadian;
}

bool ArTracker::ButtonPressed(std::string_view name) const {
  return std::find(_pressed.begin(), _pressed.end(), name) != _pressed.end();
}

void ArTracker::Track() {
  if (!_enabled || !_kit || _ended) return;
  ArObservation observation;
  switch (_kit->Poll(_world.Time().RealTimeAsDouble(), _dataSets, observation)) {
    case ArPoll::Nothing:
      return;
    case ArPoll::Ended:
      // Play goes on: the target counts as lost and the ordinary picture shows again.
      _ended = true;
      Log::Warning("[AR] The camera " + _kit->SourceName() + " delivers no more pictures: AR is lost");
      Lose();
      _world.Service<CameraPicture>().Clear();
      return;
    case ArPoll::Picture:
      Apply(observation);
      return;
  }
}

void ArTracker::Apply(ArObservation& observation) {
  if (observation.Width > 0 && observation.Height > 0) {
    _pictureAspect = static_cast<float>(observation.Width) / static_cast<float>(observation.Height);
  }
  _world.Service<CameraPicture>().Set(observation.Width, observation.Height, std::move(observation.Rgb));
  if (!observation.Found) {
    Lose();
    return;
  }
  _pose = observation.Pose;
  _target = observation.Target;
  if (!_tracked) {
    _tracked = true;
    OnFound.Raise();
  }
  const std::vector<std::string> before = _pressed;
  _pressed = observation.PressedButtons;
  for (const std::string& name : _pressed) {
    if (std::find(before.begin(), before.end(), name) == before.end()) OnButtonPressed.Raise(name);
  }
  for (const std::string& name : before) {
    if (!ButtonPressed(name)) OnButtonReleased.Raise(name);
  }
}

// A target that goes out of view lets its buttons go without releases: a button loads a scene
// when released, and a lost target is no press lifted.
void ArTracker::Lose() {
  _pressed.clear();
  if (!_tracked) return;
  _tracked = false;
  OnLost.Raise();
}

}  // namespace engine
