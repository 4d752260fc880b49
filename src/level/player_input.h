#pragma once
// The avatar's touch input and the level camera. A short tap on the level sends the avatar to the
// tapped grid point (or to a tapped lever or other actionable object), a tap on the drone makes
// it chirp, a drag turns the camera around the avatar. It also owns how the camera behaves in a
// level: its modes, the intro cinematic, the first-time tutorial whose first swipe sets the
// horizontal camera direction, the cross-fades of the camera locator to focus points, and the
// retreat to the menu. The game controller wires the rig (CameraTarget, CameraFollower and their
// constraints and springs) when the level starts; this component moves it.

#include <cstdint>
#include <vector>

#include "agents/camera_mode_control.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class Camera;
class GameObject;
class ObjectTemplate;
class ParentConstraint;
class PositionConstraint;
class Transform;
}  // namespace engine

namespace padvinder {

class PlayerAgent;

class PlayerInput final : public CameraModeControl {
 public:
  // The touch as one frame reads it.
  struct InputInfo {
    enum class InputState : std::int32_t { Inactive = 0, Began = 1, Current = 2, Ended = 3 };

    InputState State = InputState::Inactive;
    // Screen pixels, z = 0.
    engine::Vector3 Position;
    // Screen pixels since the previous read.
    engine::Vector3 Delta;
  };

  // Layers a tap ray meets: the ground tiles, the drone, the actionable objects.
  static constexpr int GroundLayer = 8;
  static constexpr int DroneLayer = 13;
  static constexpr int ActionableLayer = 15;
  static constexpr float TapRayLength = 100;
  // A tap held this long teleports the avatar while debug teleport is on.
  static constexpr float DebugTeleportPress = 0.2f;
  // Seconds the tap marker stays before it is destroyed.
  static constexpr float TapMarkerLifetime = 2;

  // The tap marker: a particle effect with (at least) three parts, itself and two children.
  const engine::ObjectTemplate* ParticleTap = nullptr;
  // The point the camera looks at and orbits; follows the avatar unless focused elsewhere.
  engine::Ref<engine::GameObject> CameraLocator;
  // Where the camera wants to be, and the follower node; both given by the game controller.
  engine::Ref<engine::GameObject> CameraTarget;
  engine::Ref<engine::GameObject> CameraFollower;
  // Focus points of the cross-fades, also the sources of the locator's position constraint, in
  // this order; entry 1 is the menu's.
  std::vector<engine::Ref<engine::GameObject>> CameraFocusLocators;
  // Orbit rate while the camera turns around the idle avatar.
  float CameraTurnRate = 1;
  // Duration scale of a focus cross-fade.
  float CameraTransitionSpeed = 0.5f;

  // Reads this frame's touch; two fingers and more read as Inactive.
  InputInfo GetInputInfo();

  void SetCameraMode(CameraMode mode) override;
  [[nodiscard]] CameraMode ModeCamera() const { return _modeCamera; }
  // Orbits the camera target by rotate.x and raises it by rotate.y within the angle bounds.
  void RotateCamera(engine::Vector2 rotate);

  // After the intro: the first-time tutorial, when the level has one and its tap hint is not
  // out yet; whether the level has it.
  bool StartTutoIfHinted();

  // Moves the camera locator to a level point, or back onto the avatar for zero. `time` is
  // unused.
  void PointAtPosition(engine::Vector3 position, float time);
  // Cross-fades the camera locator to focus point `index` (-1: back to the avatar), and back
  // after `time` seconds when that is positive.
  void FocusOnLocator(int index, float time);
  void FocusPoint1() { FocusOnLocator(1, 0); }
  void FocusPointBack() { FocusOnLocator(-1, 0); }
  void FocusPointBack2() { FocusOnLocator(0, 2); }

  void MenuIsOpened();
  void MenuIsClosed();

  // The sign of each drag-sensitivity component carries its axis' inversion.
  [[nodiscard]] engine::Vector2 DragSensitivity() const { return _dragSensitivity; }
  void SetDragSensitivity(engine::Vector2 sensitivity) { _dragSensitivity = sensitivity; }
  void InvertAxis(bool invertX, bool invertY);
  void EnableDebugTP(bool enable) { _debugTPEnabled = enable; }
  // Swaps the AR camera and the main camera (scene fog follows the main camera).
  void SwitchAR();
  void EnableParentConstraint(bool enable);

  [[nodiscard]] bool TutorialRunning() const { return _tutorial.IsRunning(); }
  [[nodiscard]] bool CrossFadeRunning() const { return _crossFade.IsRunning(); }
  [[nodiscard]] int CurrentlyFocused() const { return _currentlyFocused; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // A short touch at `position`: walks, teleports or chirps.
  void Tap(engine::Vector3 position);
  // The tap marker at a level point, gone after a while.
  // Where a tap on `object` at `hitPoint` sends the avatar, in the level's frame.
  [[nodiscard]] engine::Vector3 TapTarget(const engine::GameObject& object, engine::Vector3 hitPoint) const;
  engine::GameObject* SpawnTapMarker(engine::Vector3 target) const;
  // Lights the tiles the avatar can reach from where it stands (the ReachHighlight beside the
  // navigator, on the level root).
  void ShowReach() const;
  void Drag(const InputInfo& info);
  [[nodiscard]] bool InputBlocked() const;
  engine::Sequence TutoFirstTime();
  engine::Sequence CrossFadeSourceCR(int index, float time);
  void FocusOnMenu();
  [[nodiscard]] engine::PositionConstraint* LocatorConstraint() const;
  [[nodiscard]] engine::PositionConstraint* TargetConstraint();
  [[nodiscard]] engine::Camera* MainCamera() const;

  float _dragTreshold = 10;
  engine::Vector2 _dragSensitivity{0.2f, 0.2f};
  float _cameraMinAngle = 1;
  float _cameraMaxAngle = 1;
  int _layerMask = (1 << GroundLayer) | (1 << DroneLayer) | (1 << ActionableLayer);
  bool _debugTPEnabled = false;

  CameraMode _modeCamera = CameraMode::Cinematic;
  engine::Vector3 _cameraIdleStartingPoint;
  int _currentlyFocused = -2;
  engine::Vector2 _directionSwipeTuto;

  engine::Ref<PlayerAgent> _playerAgent;
  engine::Ref<engine::ParentConstraint> _parentConstraint;
  engine::Ref<engine::PositionConstraint> _targetPositionConstraint;
  // The camera's parent-constraint source 1 as found at start; the menu swaps it for its focus
  // point while open.
  engine::Transform* _constraintSourceTarget = nullptr;
  float _constraintSourceTargetWeight = 0;
  engine::Ref<engine::GameObject> _clickTuto;
  engine::Ref<engine::GameObject> _cameraTuto;

  engine::SequenceHandle _tutorial;
  engine::SequenceHandle _crossFade;

  engine::Vector3 _positionStart;
  float _touchTime = 0;
  engine::Vector3 _oldPointerPosition;
};

}  // namespace padvinder
