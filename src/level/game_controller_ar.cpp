// AR mode: the switch, the tracker's found and lost events, the camera focus and the per-frame
// easing of the level onto the image target.

#include "level/game_controller_ar.h"

#include "level/game_controller.h"

#include <optional>
#include <string>
#include <vector>

#include "level/ar_camera_follow.h"
#include "level/menu_controller.h"
#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/parent_constraint.h"
#include "platform/render_settings.h"
#include "platform/screen.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

// The bounds frame is invisible within 180 pixels of the screen centre, opaque from 780.
constexpr float BoundsFadeScale = 600;
constexpr float BoundsFadeOffset = 0.3f;

// The image-target object of the tracked target (named as it), else the first one.
engine::GameObject* TrackedTargetObject(const std::vector<engine::Ref<engine::GameObject>>& targets,
                                        const std::string& name) {
  engine::GameObject* first = nullptr;
  for (const auto& target : targets) {
    if (!target) continue;
    if (target->Name() == name) return target.Get();
    if (first == nullptr) first = target.Get();
  }
  return first;
}

}  // namespace

engine::ParentConstraint* GameController::ARCameraConstraint() const {
  if (CameraAR == nullptr) return nullptr;
  engine::Transform* rig = CameraAR->GetTransform().Parent();
  return rig != nullptr ? rig->Owner().GetComponent<engine::ParentConstraint>() : nullptr;
}

void GameController::ResetARCameraRig() const {
  if (CameraAR == nullptr) return;
  if (engine::Transform* rig = CameraAR->GetTransform().Parent()) {
    rig->SetLocalPosition(engine::Vector3::zero);
    rig->SetLocalRotation(engine::Quaternion::identity);
  }
}

namespace {

// The kit and the AR camera for `ar`, the ordinary camera (when another) the other way.
void SetARCameras(engine::World& world, engine::Camera* arCamera, engine::Camera* mainCamera, bool ar) {
  world.Service<engine::ArTracker>().SetEnabled(ar);
  if (arCamera != nullptr) arCamera->SetEnabled(ar);
  if (mainCamera != nullptr && mainCamera != arCamera) mainCamera->SetEnabled(!ar);
}

// The ordinary camera: the one on the controller's main camera node.
engine::Camera* OrdinaryCamera(const GameController& controller) {
  return controller.MainCameraTransform != nullptr
             ? controller.MainCameraTransform->Owner().GetComponent<engine::Camera>()
             : nullptr;
}

// The warning when the view cannot switch; nothing when it can.
const char* WhyNoARView(engine::World& world, const GameController* controller) {
  if (!world.Service<engine::ArTracker>().HasTracker()) return GameController::NoARKit;
  return controller == nullptr || controller->CameraAR == nullptr ? NoARCamera : nullptr;
}

// The switch of the kit, the cameras and the fog: the mode it switched to, or nothing (said why).
std::optional<bool> FlipARViewOf(engine::World& world, const GameController* controller) {
  if (const char* why = WhyNoARView(world, controller)) {
    engine::Log::Warning(why);
    return std::nullopt;
  }
  const bool ar = !world.Service<engine::ArTracker>().Enabled();
  SetARCameras(world, controller->CameraAR, OrdinaryCamera(*controller), ar);
  world.Service<engine::RenderSettings>().Fog = !ar;
  return ar;
}

}  // namespace

bool CanSwitchARView(engine::World& world) { return WhyNoARView(world, GameController::INSTANCE.Get()) == nullptr; }

void FlipARView(engine::World& world) { FlipARViewOf(world, GameController::INSTANCE.Get()); }

// A scene without an AR camera keeps its ordinary one whatever is asked.
void GameController::ApplyARCameras(bool ar) {
  if (CameraAR == nullptr) ar = false;
  SetARCameras(GetWorld(), CameraAR, OrdinaryCamera(*this), ar);
  for (const auto& target : ImageTargets) {
    if (target) target->SetActive(ar);
  }
  if (!_scenery) _scenery = engine::Ref<engine::GameObject>(GetWorld().FindWithTag(SceneryTag));
  if (_scenery) _scenery->SetActive(!ar);
  if (ar) ResetARCameraRig();
}

void GameController::SwitchAR() {
  const std::optional<bool> ar = FlipARViewOf(GetWorld(), this);
  if (!ar) return;
  ApplyARCameras(*ar);  // the image targets and the rig with the cameras
  if (auto* constraint = ARCameraConstraint()) constraint->SetEnabled(!*ar);
  if (MenuController* menu = Menu()) menu->ShowScanPannel(*ar);
  if (DataManager::INSTANCE) DataManager::INSTANCE->SetARMode(*ar);
}

void GameController::TrackingStarted() {
  engine::Log::Info("Tracking started");
  ARMode = true;
  if (MenuController* menu = Menu()) menu->ShowScanPannel(false);
  if (auto* constraint = ARCameraConstraint()) constraint->SetEnabled(false);
  ResetARCameraRig();
}

void GameController::TrackingStopped() {
  engine::Log::Info("Tracking stopped");
  ARMode = false;
  if (MenuController* menu = Menu()) menu->ShowScanPannel(true);
  if (auto* constraint = ARCameraConstraint()) constraint->SetEnabled(true);
}

void GameController::SetCameraFocus(engine::Vector3 position, engine::Vector3 rotation, engine::Collider& collider) {
  if (!collider.GetGameObject().CompareTag("CameraCollisionBox")) return;
  _currentFocus = position;
  _currentFocusRotation = rotation + engine::Vector3{0, 180, 0};
  _currentLerp = 0;
}

void GameController::ARFollow() {
  const auto& tracker = GetWorld().Service<engine::ArTracker>();
  if (CameraAR != nullptr && tracker.Tracked()) {
    if (engine::GameObject* target = TrackedTargetObject(ImageTargets, tracker.TrackedTarget())) {
      FollowTrackedPose(tracker, *CameraAR, target->GetTransform());
    }
  }
  if (ImageTargetBound) {
    if (engine::Camera* camera = MainCamera()) {
      const auto& screen = GetWorld().Service<engine::Screen>();
      const engine::Vector3 onScreen = camera->WorldToScreenPoint(ImageTargetBound->GetTransform().Position());
      const engine::Vector2 centre{static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2};
      const float distance = (engine::Vector2{onScreen.x, onScreen.y} - centre).Magnitude();
      const float alpha = engine::Mathf::Clamp01(distance / BoundsFadeScale - BoundsFadeOffset);
      if (auto* frame = ImageTargetBound->GetComponent<engine::MeshRenderer>()) {
        frame->GetMaterial().SetColor("_ColorHidden", engine::Color{0, 1, 1, alpha});
      }
    }
  }
  _currentLerp = engine::Mathf::Lerp(_currentLerp, LerpGoal, LerpSpeed);
  if (LevelParent != nullptr) {
    LevelParent->SetLocalPosition(engine::Vector3::Lerp(LevelParent->LocalPosition(), -_currentFocus, _currentLerp));
  }
  for (const auto& target : ImageTargets) {
    if (!target) continue;
    engine::Transform& node = target->GetTransform();
    const float angle = engine::Mathf::LerpAngle(node.LocalEulerAngles().y, _currentFocusRotation.y, _currentLerp);
    node.SetLocalEulerAngles(engine::Vector3{0, angle, 0});
  }
}

}  // namespace padvinder
