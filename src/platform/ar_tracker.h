#pragma once
// The AR image-target tracker of a world (world.Service<ArTracker>()): switched on and off as a
// whole, holding the data sets of image targets (each deactivated and reactivated as a whole, a
// target's physical size set only while its set is inactive), and reporting when a target is
// found and lost, its pose, and the virtual buttons pressed and released.
//
// The tracking itself is an ArKit that the program hands over (SetKit); without one the tracker
// is absent: it can be switched, but finds nothing and sizes nothing.
// While enabled, the kit's camera picture is shown behind the scene (CameraPicture) and tracked
// once per frame, in the input phase, at the camera's own rate.
//
// Conventions. The camera frame: x to the right of the picture, y down, z forward along the view,
// millimetres. A target's frame: origin at the centre of its picture, x towards the picture's
// right edge, y towards its bottom edge, z into the paper. A target seen square and upright has
// the identity rotation.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/math.h"

namespace engine {

class World;

// A rectangle of a target, in millimetres from the picture's top left corner, that counts as
// pressed while covered.
struct ArVirtualButton {
  std::string Name;
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
};

// An image target of a data set: its name (the identifier the scene's image-target objects
// carry), a number unique in its data set, its printed size in millimetres.
struct ArImageTarget {
  std::string Name;
  int Identifier = 0;
  Vector2 Size;
  std::vector<ArVirtualButton> VirtualButtons;
};

// A data set of image targets (a ".xml" and a ".dat" of the same base name).
struct ArDataSet {
  std::string Name;
  std::vector<ArImageTarget> Trackables;
  bool Active = true;
};

// The target's pose in the camera frame (see the conventions above).
struct ArPose {
  Quaternion Rotation;  // turns target axes into camera axes
  Vector3 Translation;  // the target's centre, millimetres
};

// One camera picture, tracked.
struct ArObservation {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;  // 8-bit RGB, rows from the top
  bool Found = false;             // after the found/lost hysteresis
  std::string Target;             // the name of the target found
  ArPose Pose;
  std::vector<std::string> PressedButtons;  // of the target found
};

// What the kit made of a poll.
enum class ArPoll {
  Nothing,  // no new picture due yet
  Picture,  // a new picture, tracked
  Ended     // the camera stopped delivering (a video that ended, a device unplugged)
};

// The kit behind the tracker: a camera source, the reference features of the data sets, the
// tracking. Implemented by a backend.
class ArKit {
 public:
  virtual ~ArKit() = default;
  // The data sets it loaded, with their targets.
  [[nodiscard]] virtual std::vector<ArDataSet> LoadedDataSets() const = 0;
  // Reads the picture due at `realSeconds`, if any, and tracks the active targets in it.
  virtual ArPoll Poll(double realSeconds, std::span<const ArDataSet> dataSets, ArObservation& out) = 0;
  // Forgets what it tracked (the kit was switched off).
  virtual void Reset() = 0;
  // The camera's vertical field of view, degrees.
  [[nodiscard]] virtual float FieldOfView() const = 0;
  // The camera: a device, a file (for messages).
  [[nodiscard]] virtual std::string SourceName() const = 0;
};

class ArTracker {
 public:
  explicit ArTracker(World& world);
  ~ArTracker();
  ArTracker(const ArTracker&) = delete;
  ArTracker& operator=(const ArTracker&) = delete;

  // The kit that tracks (the program's set-up hands it over); none leaves the tracker absent.
  void SetKit(std::unique_ptr<ArKit> kit);

  // A real tracker stands behind this one (false: a simulated camera, nothing is ever found).
  [[nodiscard]] bool HasTracker() const { return _kit != nullptr; }
  [[nodiscard]] bool Enabled() const { return _enabled; }
  // Switching off forgets the target (raising OnLost when it was tracked) and the picture.
  void SetEnabled(bool enabled);

  // --- data sets ---
  [[nodiscard]] std::span<ArDataSet> DataSets() { return _dataSets; }
  [[nodiscard]] std::vector<ArDataSet*> ActiveDataSets();
  void DeactivateDataSet(ArDataSet& dataSet) { dataSet.Active = false; }
  void ActivateDataSet(ArDataSet& dataSet) { dataSet.Active = true; }
  // The target's printed size (millimetres); refused (false) while its data set is active.
  bool SetTargetSize(ArDataSet& dataSet, ArImageTarget& target, Vector2 size);

  // --- tracking ---
  [[nodiscard]] bool Tracked() const { return _tracked; }
  [[nodiscard]] const std::string& TrackedTarget() const { return _target; }
  [[nodiscard]] const ArPose& Pose() const { return _pose; }
  // The tracked target's printed size, millimetres (zero when none is tracked).
  [[nodiscard]] Vector2 TrackedTargetSize() const;
  // Where the camera is in the tracked target's scene frame (x to the picture's right, y up out
  // of the paper, z towards the picture's top edge; millimetres), and how it is turned there.
  [[nodiscard]] Vector3 CameraPositionOnTarget() const;
  [[nodiscard]] Quaternion CameraRotationOnTarget() const;
  // The vertical field of view, degrees, of a view of this aspect (width / height) that the
  // camera picture fills, cropped to it as the picture behind the scene is (60 without a kit).
  [[nodiscard]] float FieldOfView(float viewAspect) const;
  [[nodiscard]] bool ButtonPressed(std::string_view name) const;

  // A target came into view, went out of view.
  Event<> OnFound;
  Event<> OnLost;
  // A virtual button of the tracked target was covered, uncovered (its name).
  Event<const std::string&> OnButtonPressed;
  Event<const std::string&> OnButtonReleased;

 private:
  void Track();
  void Apply(ArObservation& observation);
  void Lose();

  World& _world;
  int _hook = 0;
  std::unique_ptr<ArKit> _kit;
  std::vector<ArDataSet> _dataSets;
  bool _enabled = false;
  bool _tracked = false;
  bool _ended = false;
  std::string _target;
  ArPose _pose;
  std::vector<std::string> _pressed;
  float _pictureAspect = 4.0f / 3.0f;
};

}  // namespace engine
