/*
 * Turns touches into walks and camera orbits, and moves the camera's focus between the avatar,
 * focus points and the menu. Update sorts a touch by its distance from where it began: a short one
 * becomes a tap that is ray-cast into the level, a long one a drag that swings CameraTarget around
 * CameraLocator. Focus changes run as one sequence at a time, held in _crossFade, which fades the
 * weight of the locator's constraint. The camera mode decides whether drags count, and the
 * first-time tutorial holds them back while it runs. Start must run before the menu opens, since
 * it saves the constraint source that closing the menu restores.
 */
#include "level/player_input.h"

#include <cstdio>
#include <string>

#include "agents/agent_sounds.h"
#include "agents/player_agent.h"
#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "level/game_controller.h"
#include "level/game_controller_ar.h"
#include "level/menu_controller.h"
#include "level/reach_highlight.h"
#include "level_objects/actionable_behavior.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/parent_constraint.h"
#include "platform/particle_system.h"
#include "platform/physics_world.h"
#include "platform/position_constraint.h"
#include "platform/screen.h"
#include "platform/spring_joint.h"
#include "platform/transform.h"
#include "platform/ui/event_system.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/tuto_manager.h"

namespace padvinder {
namespace {

using engine::Vector2;
using engine::Vector3;
using State = PlayerInput::InputInfo::InputState;
using ActionState = Agent::AgentActionState;

// The spring distance of the camera at its lowest and at its highest.
constexpr float NearestCamera = 4;
constexpr float FarthestCamera = 7.5f;
// Degrees per second of orbit for a turn of 1.
constexpr float TurnDegrees = 60;

// Where the first-time tutorial puts its two hints (screen overlays: the place only parents them).
constexpr Vector3 SwipeHintPosition{20, 4, -0.5f};
constexpr Vector3 TapHintPosition{13, 4, 3.5f};
constexpr Vector3 TapHintAngles{0, -90, 0};
constexpr double TapHintDelay = 0.5;

// Indexed by the numeric value of CameraMode, so the order here must follow that enum.
constexpr const char* ModeNames[] = {"Game", "TurnAround", "Cinematic"};

std::string SwipeText(Vector2 v) {
  // Two floats of the largest size take 84 characters, 88 with brackets, comma and space, so the
  // text fits.
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buffer;
}

// Colours every part of the tap marker.
void Paint(engine::GameObject* marker, engine::Color color) {
  if (marker == nullptr) return;
  for (engine::ParticleSystem* part : marker->GetComponentsInChildren<engine::ParticleSystem>())
    part->StartColor = color;
}

// The marker's answer to a tap: its own click, or the "no" of its child "No" when the walk is
// refused.
void Sound(engine::GameObject* marker, bool refused) {
  if (marker == nullptr) return;
  // A marker without a "No" child falls back to its own sound even when the walk is refused.
  engine::Transform* no = refused ? marker->GetTransform().Find("No") : nullptr;
  engine::GameObject& from = no != nullptr ? no->Owner() : *marker;
  if (auto* source = from.GetComponent<engine::AudioSource>()) source->Play();
}

// Shows a hint overlay made from the level's hint template, of TutoManager's `type`.
engine::GameObject* ShowHint(engine::World& world, Vector3 position, engine::Quaternion rotation, int type) {
  const GameController* controller = GameController::INSTANCE.Get();
  if (controller == nullptr || controller->HintTemplate == nullptr) return nullptr;
  engine::GameObject* hint = world.Instantiate(*controller->HintTemplate, position, rotation);
  if (hint == nullptr) return nullptr;
  if (auto* manager = hint->GetComponent<TutoManager>()) manager->Setup(type);
  return hint;
}

// A hint fades out and goes; forgotten at once.
void FadeHint(engine::Ref<engine::GameObject>& hint) {
  if (engine::GameObject* object = hint.Get()) {
    if (auto* manager = object->GetComponent<TutoManager>()) {
      manager->FadeOutClick();
    } else {
      object->GetWorld().Destroy(object);
    }
  }
  // Cleared now, not when the object is gone: TutoFirstTime waits on this reference, and
  // StartTutoIfHinted reads the tap hint's to see whether it is still up.
  hint = {};
}

}  // namespace

void PlayerInput::Fields(engine::FieldVisitor& f) {
  f("ParticleTap", ParticleTap);
  f("CameraLocator", CameraLocator);
  f("CameraTarget", CameraTarget);
  f("CameraFollower", CameraFollower);
  f("CameraFocusLocators", CameraFocusLocators);
  f("CameraTurnRate", CameraTurnRate);
  f("CameraTransitionSpeed", CameraTransitionSpeed);
  f("DragTreshold", _dragTreshold);
  f("DragSensitivity", _dragSensitivity);
  f("CameraMinAngle", _cameraMinAngle);
  f("CameraMaxAngle", _cameraMaxAngle);
  f("LayerMask", _layerMask);
  f("DebugTPEnabled", _debugTPEnabled);
}

void PlayerInput::Start() {
  _playerAgent = GetComponent<PlayerAgent>();
  // Neither -1 (the avatar) nor a source index, so the first focus request always counts as a
  // change.
  _currentlyFocused = -2;
  if (engine::Camera* camera = MainCamera()) {
    engine::ParentConstraint* constraint = camera->GetComponent<engine::ParentConstraint>();
    // The constraint may sit on the camera itself or on the object it hangs from.
    if (constraint == nullptr && camera->GetTransform().Parent() != nullptr) {
      constraint = camera->GetTransform().Parent()->Owner().GetComponent<engine::ParentConstraint>();
    }
    _parentConstraint = constraint;
    if (constraint != nullptr) {
      // Source 1 is kept because MenuIsOpened overwrites it and MenuIsClosed has to put it back.
      _constraintSourceTarget = constraint->GetSource(1).SourceTransform;
      _constraintSourceTargetWeight = constraint->GetSource(1).Weight;
    }
  }
  if (DataManager::INSTANCE) _dragSensitivity.x = DataManager::INSTANCE->GetCameraSensitivity();
}

// --- touches ---

void PlayerInput::Update() {
  const InputInfo info = GetInputInfo();
  // Start minus current position, so the signs are reversed: a touch from x 300 to x 500 gives
  // -200. The tutorial relies on this when it picks the inversion from the first swipe.
  const Vector2 d{_positionStart.x - info.Position.x, _positionStart.y - info.Position.y};
  const float distance = d.Magnitude();

  if (!InputBlocked()) {
    const auto* events = GetWorld().FindService<engine::ui::EventSystem>();
    const bool overUi = events != nullptr && events->IsPointerOverGameObject();
    // Judged on release, against the start stored when the touch began. Exactly the threshold is
    // still a tap; dragging below needs more than it.
    if (info.State == State::Ended && distance <= _dragTreshold && !overUi) Tap(info.Position);
    if (info.State == State::Began) {
      _positionStart = info.Position;
      _touchTime = 0;
    }
  } else if (info.State == State::Began) {
    // The start is recorded even while input is blocked, so a touch still held when play resumes
    // is measured from its real beginning.
    _positionStart = info.Position;
  }

  // Taps were handled above, so walking works during the tutorial, while the return below holds
  // back drags and the idle turn. A zero _directionSwipeTuto means no swipe yet, so only the first
  // one is recorded.
  if (_tutorial.IsRunning()) {
    if (info.State == State::Current && !(_positionStart == Vector3::zero) && distance >= _dragTreshold &&
        _directionSwipeTuto == Vector2::zero) {
      _directionSwipeTuto = d;
      FadeHint(_cameraTuto);
    }
    return;
  }
  if (info.State == State::Current && (_modeCamera == CameraMode::Game || _modeCamera == CameraMode::TurnAround)) {
    // Time held, which Tap compares with DebugTeleportPress to tell a long press from a short one.
    _touchTime += GetWorld().Time().DeltaTime();
    if (distance > _dragTreshold) Drag(info);
  }
  // Checked after Drag, which switches to Game mode, so a drag ends the idle turn within the same
  // frame.
  if (_modeCamera == CameraMode::TurnAround) RotateCamera({CameraTurnRate, 0});
}

bool PlayerInput::InputBlocked() const {
  const GameController* controller = GameController::INSTANCE.Get();
  // The agent is tested before its state is read. A missing controller or agent counts as blocked,
  // which is why Tap can use _playerAgent without checking it.
  if (controller == nullptr || !controller->Playing || !_playerAgent) return true;
  const ActionState state = _playerAgent->ActionState();
  return state == ActionState::BoostStart || state == ActionState::Boosting || state == ActionState::BoostEnd;
}

void PlayerInput::Tap(Vector3 position) {
  const engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  const auto hit =
      GetWorld().Service<engine::PhysicsWorld>().Raycast(camera->ScreenPointToRay(position), TapRayLength, _layerMask);
  if (!hit) return;
  engine::GameObject& object = hit->Object();
  // Tapping something on the drone layer only plays its idle sound; no marker appears and no walk
  // starts.
  if (object.Layer() == DroneLayer) {
    if (auto* sounds = object.GetComponentInParent<AgentSounds>()) sounds->PlayIdle();
    return;
  }
  const Vector3 target = TapTarget(object, hit->Point);
  // The marker and the debug teleport use the rounded point, while TryMoveTo gets the target as
  // TapTarget gave it, which for an actionable object is its own Position.
  const Vector3 snapped = Helper::RoundToHalf(target);
  engine::GameObject* marker = SpawnTapMarker(snapped);
  // Tested before TryMoveTo, because that call starts the walk as well as reporting whether it was
  // accepted.
  if (_touchTime >= DebugTeleportPress && _debugTPEnabled) {
    _playerAgent->TeleportDebug(snapped);
    Paint(marker, engine::Color::yellow);
    Sound(marker, false);
  } else if (!_playerAgent->TryMoveTo(target)) {
    Paint(marker, engine::Color::red);
    Sound(marker, true);
  } else {
    Sound(marker, false);
    ShowReach();
    FadeHint(_clickTuto);
    // A child who walks before swiping has found the camera hint's way round it.
    FadeHint(_cameraTuto);
  }
}

Vector3 PlayerInput::TapTarget(const engine::GameObject& object, Vector3 hitPoint) const {
  // The avatar's parent is the level, and walking targets are in its space. The ray hit is in
  // world space and has to be converted, or a moved or turned level would send the walk to the
  // wrong cell.
  const engine::Transform* level = GetTransform().Parent();
  const auto inLevel = [level](Vector3 world) {
    return level != nullptr ? level->InverseTransformPoint(world) : world;
  };
  if (object.Layer() == ActionableLayer) {
    // A tap anywhere on an actionable object leads to that object's Position, used without
    // conversion. Without the component, the hit point is used like plain ground.
    if (const auto* actionable = object.GetComponentInParent<ActionableBehavior>()) return actionable->Position;
  }
  return Helper::RoundToHalf(inLevel(hitPoint));
}

void PlayerInput::ShowReach() const {
  const NavManager* nav = NavManager::INSTANCE.Get();
  if (auto* reach = nav != nullptr ? nav->GetComponent<ReachHighlight>() : nullptr)
    reach->Show(GetTransform().Position());
}

engine::GameObject* PlayerInput::SpawnTapMarker(Vector3 target) const {
  if (ParticleTap == nullptr) return nullptr;
  engine::World& world = GetWorld();
  engine::GameObject* marker = world.Instantiate(*ParticleTap, GetTransform().Parent());
  if (marker == nullptr) return nullptr;
  // Set as a local position because the target is in level space and the marker is a child of the
  // level.
  marker->GetTransform().SetLocalPosition(target + Vector3(0, Helper::Offset, 0));
  world.Destroy(marker, TapMarkerLifetime);
  return marker;
}

void PlayerInput::Drag(const InputInfo& info) {
  const auto width = static_cast<float>(GetWorld().Service<engine::Screen>().Width());
  // Both axes are divided by the width, so equal finger movements weigh the same in each
  // direction: 108 pixels on a 1080 pixel wide screen count as 0.1 before sensitivity.
  RotateCamera({_dragSensitivity.x * info.Delta.x / width, _dragSensitivity.y * info.Delta.y / width});
  SetCameraMode(CameraMode::Game);
  if (CameraFollower && CameraLocator) {
    CameraFollower->GetTransform().SetPosition(CameraLocator->GetTransform().Position());
  }
}

// --- camera ---

void PlayerInput::RotateCamera(Vector2 rotate) {
  if (!CameraTarget || !CameraLocator) return;
  engine::Transform& target = CameraTarget->GetTransform();
  // A turn of 1 over a frame of 0.02 seconds gives 1.2 degrees. Only the horizontal part is scaled
  // by time; rotate.y is added to the height offset as it is.
  const float angle = rotate.x * TurnDegrees * GetWorld().Time().DeltaTime();
  target.SetPosition(
      Helper::RotatePointAroundPivot(target.Position(), CameraLocator->GetTransform().Position(), {0, angle, 0}));
  engine::PositionConstraint* height = TargetConstraint();
  if (height == nullptr) return;
  // Despite their names, the two angle limits bound the constraint's vertical offset, not a
  // rotation.
  const float offset = engine::Mathf::Clamp(rotate.y + height->TranslationOffset.y, _cameraMinAngle, _cameraMaxAngle);
  height->TranslationOffset = {0, offset, 0};
  const GameController* controller = GameController::INSTANCE.Get();
  if (controller == nullptr || controller->SpringJointCamera == nullptr) return;
  const float t = engine::Mathf::InverseLerp(_cameraMinAngle, _cameraMaxAngle, rotate.y + offset);
  // The higher the camera, the further away it sits: halfway between the limits gives 5.75.
  // Setting the spring's minimum and maximum to the same value holds it at that one distance.
  const float distance = engine::Mathf::Lerp(NearestCamera, FarthestCamera, t);
  controller->SpringJointCamera->MinDistance = distance;
  controller->SpringJointCamera->MaxDistance = distance;
}

void PlayerInput::SetCameraMode(CameraMode mode) {
  // The idle turn can't interrupt a cinematic; that mode has to be left for Game first.
  if (mode == _modeCamera || (mode == CameraMode::TurnAround && _modeCamera == CameraMode::Cinematic)) return;
  if (CameraTarget) {
    engine::Transform& target = CameraTarget->GetTransform();
    if (_modeCamera == CameraMode::Cinematic && mode == CameraMode::Game) {
      engine::Log::Info("Leaving cinematic, placing camera behind player");
      // Child 1 supplies the facing direction; without it the avatar's own transform is used.
      // Subtracting forward puts the target behind the avatar.
      const engine::Transform* body = GetTransform().GetChild(1);
      const Vector3 forward = body != nullptr ? body->Forward() : GetTransform().Forward();
      target.SetPosition(GetTransform().Position() - forward);
    } else if (_modeCamera == CameraMode::Game && mode == CameraMode::TurnAround) {
      // Saved so that returning to Game mode undoes whatever the idle turn added to the orbit.
      _cameraIdleStartingPoint = target.Position();
    } else if (_modeCamera == CameraMode::TurnAround && mode == CameraMode::Game) {
      target.SetPosition(_cameraIdleStartingPoint);
    }
  }
  engine::Log::Info(std::string("[CAMERA] Setting camera mode to : ") + ModeNames[static_cast<int>(mode)]);
  _modeCamera = mode;
}

engine::PositionConstraint* PlayerInput::TargetConstraint() {
  // Looked up on first use and again whenever the stored reference has become empty.
  if (!_targetPositionConstraint && CameraTarget) {
    _targetPositionConstraint = CameraTarget->GetComponent<engine::PositionConstraint>();
  }
  return _targetPositionConstraint.Get();
}

engine::PositionConstraint* PlayerInput::LocatorConstraint() const {
  return CameraLocator ? CameraLocator->GetComponent<engine::PositionConstraint>() : nullptr;
}

engine::Camera* PlayerInput::MainCamera() const { return engine::Camera::Main(GetWorld()); }

void PlayerInput::EnableParentConstraint(bool enable) {
  if (engine::ParentConstraint* constraint = _parentConstraint.Get()) constraint->SetEnabled(enable);
}

// --- intro cinematic and first-time tutorial ---

bool PlayerInput::StartTutoIfHinted() {
  const GameController* controller = GameController::INSTANCE.Get();
  // False means there is nothing to show or the tap hint is already up. True also covers a
  // tutorial already running, which is not started twice.
  if (controller == nullptr || controller->HintTemplate == nullptr || _clickTuto) return false;
  if (!_tutorial.IsRunning()) _tutorial = StartSequence(TutoFirstTime());
  return true;
}

// The hints are hints, not gates: play may begin at once, and a child who only taps walks on;
// the first walk removes the camera hint, and the tap hint is then not needed. They show once a
// start panel is closed, which sits where they do.
engine::Sequence PlayerInput::TutoFirstTime() {
  engine::World& world = GetWorld();
  engine::Log::Info("Starting tuto routine");
  if (GameController::INSTANCE) GameController::INSTANCE->SetCinematiqueFinished(true);
  co_await engine::WaitUntil(
      [] { return !GameController::INSTANCE || GameController::INSTANCE->StartDialogueFinished(); });
  _cameraTuto = ShowHint(world, SwipeHintPosition, engine::Quaternion::identity, TutoManager::CameraHint);
  // Ends on a swipe recorded by Update, or when the hint is gone: faded by the first walk, or
  // never created. A swipe also fades the hint, so the direction is tested next to tell the cases
  // apart.
  co_await engine::WaitUntil([this] { return !(_directionSwipeTuto == Vector2::zero) || !_cameraTuto; });
  if (_directionSwipeTuto == Vector2::zero) {
    engine::Log::Info("Walked before the first swipe");
    co_return;
  }

  engine::Log::Info("First swipe was : " + SwipeText(_directionSwipeTuto));
  // A swipe that ends right of where it began turns the camera the other way round.
  if (MenuController::INSTANCE) MenuController::INSTANCE->InvertXAxis(_directionSwipeTuto.x <= 0);
  // The sequence still counts as running during this pause, so Update keeps ignoring drags until
  // the tap hint has been created.
  co_await engine::WaitForSeconds(TapHintDelay);
  _clickTuto = ShowHint(world, TapHintPosition, engine::Quaternion::Euler(TapHintAngles), TutoManager::TapHint);
}

// --- focus ---

void PlayerInput::PointAtPosition(Vector3 position, float /*time*/) {
  if (_crossFade.IsRunning()) {
    engine::Log::Info("Previous transition not yet done");
    _crossFade.Stop();
  }
  if (!CameraLocator) return;
  engine::Transform& locator = CameraLocator->GetTransform();
  engine::PositionConstraint* follow = LocatorConstraint();
  // A zero position is the signal to return to the avatar, so the level's origin itself can't be
  // pointed at this way.
  if (position == Vector3::zero) {
    locator.SetPosition(GetTransform().Position());
    if (follow != nullptr) follow->ConstraintActive = true;
    return;
  }
  // Switched off before the move, or the constraint would pull the locator away from the point
  // again.
  if (follow != nullptr) follow->ConstraintActive = false;
  // Callers give level points, as the grid has them.
  const engine::Transform* level = GetTransform().Parent();
  locator.SetPosition(level != nullptr ? level->TransformPoint(position) : position);
}

void PlayerInput::FocusOnLocator(int index, float time) {
  // This also cancels a timed return left by an earlier call, since that wait belongs to the same
  // sequence.
  _crossFade.Stop();
  if (index != _currentlyFocused) _crossFade = StartSequence(CrossFadeSourceCR(index, time));
}

engine::Sequence PlayerInput::CrossFadeSourceCR(int index, float time) {
  engine::Log::Info("crossfade to : " + std::to_string(index));
  // Repeated here because FocusOnMenu and the timed return below start this sequence without going
  // through FocusOnLocator.
  if (index == _currentlyFocused) co_return;
  // Index -1 means the avatar: the constraint's weight fades to 0, and its sources are left alone
  // so the view eases away from the last focus point.
  const bool toLocator = index != -1;
  engine::PositionConstraint* constraint = LocatorConstraint();
  if (toLocator) {
    if (CameraFollower) CameraFollower->SetActive(false);
    SetCameraMode(CameraMode::Cinematic);
    // The locator's constraint has one source per focus point: only the chosen one pulls.
    if (constraint != nullptr) {
      for (int i = 0; i < constraint->SourceCount(); ++i) {
        engine::ConstraintSource source = constraint->GetSource(i);
        source.Weight = i == index ? 1.0f : 0.0f;
        constraint->SetSource(i, source);
      }
    }
  }
  _currentlyFocused = index;

  // Ease closes a tenth of its gap to 1 each frame (0.01, 0.109, 0.198 and so on), so the fade
  // starts slowly. CameraTransitionSpeed acts as a duration: a larger value makes the fade longer.
  float ease = 0.01f;
  float i = 0;
  while (i < CameraTransitionSpeed) {
    // The last 2 percent are skipped: with a duration of 2, reaching 1.96 jumps to 2, which writes
    // the full weight and ends the loop after one more frame.
    if (i >= 0.98f * CameraTransitionSpeed) i = CameraTransitionSpeed;
    const float progress = i / CameraTransitionSpeed;
    if (constraint != nullptr) constraint->Weight = toLocator ? progress : 1 - progress;
    ease = engine::Mathf::Lerp(ease, 1, 0.1f);
    co_await engine::NextFrame{};
    // Fetched again after each wait, as the locator or its constraint may have gone in the
    // meantime.
    constraint = LocatorConstraint();
    i += GetWorld().Time().DeltaTime() * ease;
  }
  // Settles the weight exactly when a long frame jumps past the end, or when a duration of 0 skips
  // the loop.
  if (constraint != nullptr) constraint->Weight = toLocator ? 1.0f : 0.0f;
  if (!toLocator && _modeCamera != CameraMode::Cinematic) {
    if (CameraFollower) CameraFollower->SetActive(true);
    SetCameraMode(CameraMode::Game);
  }
  // Counted from the end of the fade. With 0 or less the focus stays until another request, and
  // the return passes 0 so it does not schedule a further one.
  if (time > 0) {
    co_await engine::WaitForSeconds(time);
    co_await CrossFadeSourceCR(-1, 0);
  }
}

// --- menu ---

void PlayerInput::MenuIsOpened() {
  engine::ParentConstraint* constraint = _parentConstraint.Get();
  if (constraint != nullptr && CameraFocusLocators.size() > 1 && CameraFocusLocators[1]) {
    // Focus locator 1 takes over source 1 at full weight until MenuIsClosed restores the one saved
    // in Start.
    constraint->SetSource(1, {&CameraFocusLocators[1]->GetTransform(), 1});
  }
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetFloat("WalkBlend", -1);
  FocusOnMenu();
}

void PlayerInput::MenuIsClosed() {
  if (engine::ParentConstraint* constraint = _parentConstraint.Get()) {
    constraint->SetSource(1, {_constraintSourceTarget, _constraintSourceTargetWeight});
  }
  FocusOnLocator(-1, 0);
}

// A cross-fade under way is stopped: one still to come back to the avatar would pull the camera
// off the menu.
void PlayerInput::FocusOnMenu() {
  engine::Log::Info("pointing at menu ");
  if (_crossFade.IsRunning()) {
    engine::Log::Info("Previous transition not yet done");
    _crossFade.Stop();
  }
  if (CameraFocusLocators.size() > 1 && CameraFocusLocators[0] && CameraFocusLocators[1]) {
    // Locator 0 is moved onto the menu's locator before the fade begins, because the fade below
    // gives the pull to source 0.
    CameraFocusLocators[0]->GetTransform().SetPosition(CameraFocusLocators[1]->GetTransform().Position());
  }
  _crossFade = StartSequence(CrossFadeSourceCR(0, 0));
}

// --- settings ---

void PlayerInput::InvertAxis(bool invertX, bool invertY) {
  engine::Log::Info(std::string("--INPUT-- inverted controls X: ") + engine::BoolText(invertX) +
                    "\n Y: " + engine::BoolText(invertY));
  // The sign of the sensitivity carries the inversion. Taking the absolute value first makes
  // repeated calls harmless: -0.8 becomes 0.8 when not inverted and stays -0.8 when inverted.
  const float x = std::abs(_dragSensitivity.x);
  const float y = std::abs(_dragSensitivity.y);
  _dragSensitivity = {invertX ? -x : x, invertY ? -y : y};
}

// Without an AR kit or an AR camera nothing changes: turning the main camera off would leave
// nothing to see the level with.
void PlayerInput::SwitchAR() { FlipARView(GetWorld()); }

}  // namespace padvinder
