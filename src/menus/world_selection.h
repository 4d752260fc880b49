#pragma once
// One planet of the world globe: its look follows whether its world is unlocked, a tap on it
// (a press and a release less than dragTreshold pixels apart, on the planet, while its collider
// is on) gives the globe its information, and it lights up while selected.

#include <string>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/transform.h"
#include "progression/player_data_serializable.h"

namespace engine {
class Camera;
class Collider;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace padvinder {

class MainMenuManager;
class WorldSelectBehavior;

class WorldSelection final : public engine::Component {
 public:
  static constexpr const char* PlanetTag = "Pickup";

  engine::MaterialAsset WorldMat;
  engine::MaterialAsset WorldLockedMat;
  bool Unlocked = false;
  MainMenuManager* MenuManager = nullptr;
  std::string SceneToLoad;
  PlayerDataSerializable::WorldsName WorldSelected = PlayerDataSerializable::WorldsName::Orion;
  float dragTreshold = 125;
  engine::Camera* MainCamera = nullptr;
  WorldSelectBehavior* WorldSelect = nullptr;
  engine::Transform* MyClosest = nullptr;
  engine::Transform* hitTransform = nullptr;

  void CheckUnlock();
  void Fade(bool fade);
  void GoToLevelSelection();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Sequence FadeTo(float target);

  engine::MeshRenderer* _meshRenderer = nullptr;
  engine::Collider* _collider = nullptr;
  engine::Vector3 _lastMouseClick;
  engine::SequenceHandle _fading;
};

}  // namespace padvinder
