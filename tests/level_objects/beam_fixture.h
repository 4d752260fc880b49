#pragma once
// Light puzzles built from the game's own caster, prism, receiver and block templates on a level
// root, with a stand-in game controller. Beams run at the height of the casters' heads.

#include <filesystem>
#include <string>

#include "level_objects/actionable_fixture.h"
#include "level_objects/level_object_components.h"
#include "level_objects/ray_caster.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace padvinder::level_objects_test {

class BeamFixture : public ActionableFixture {
 protected:
  // Seconds until a new emitter casts, and a few frames more.
  static constexpr double Cooldown = 3.0 + 3 * Frame;

  BeamFixture() {
    for (const char* file : {"Templates/LightCaster.json", "Templates/Prism.json", "Templates/Receiver.json",
                             "Templates/ColliderBlock.json", "Animators/LightCaster.json", "Animators/Prism.json",
                             "Materials/Demo/Glow.json", "Sounds/LightTurn.ogg", "Sounds/ReceiverOn.ogg"}) {
      const std::filesystem::path to = Content().Path() / file;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(testing_support::ProjectContent() / file, to);
    }
    RegisterLevelObjectComponents(World().Components());
    World().Components().Register<RayCaster>("RayCaster");
  }

  // A template instance on the level root at `at`, turned by `yaw` degrees, under `id`.
  engine::GameObject& Place(const char* path, Vector3 at, float yaw = 0, ID id = ID::ID_0) {
    const engine::ObjectTemplate* source = World().Resources().LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    engine::GameObject* made = source != nullptr ? World().Instantiate(*source, &LevelRoot()) : nullptr;
    if (made == nullptr) return Object("missing");
    made->GetTransform().SetLocalPosition(at);
    made->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    if (auto* actionable = made->GetComponent<ActionableBehavior>()) actionable->IdMask = id;
    return *made;
  }
  RayCaster& Beam(const char* path, Vector3 at, float yaw = 0, ID id = ID::ID_0) {
    return *Place(path, at, yaw, id).GetComponent<RayCaster>();
  }
  RayCaster& Caster(Vector3 at, float yaw = 0) { return Beam("Templates/LightCaster", at, yaw, ID::ID_0); }
  RayCaster& Prism(Vector3 at, float yaw = 0) { return Beam("Templates/Prism", at, yaw, ID::ID_2); }
  // A receiver switching the bridge under ID_1.
  RayCaster& Receiver(Vector3 at) { return Beam("Templates/Receiver", at, 0, ID::ID_1); }
  engine::GameObject& Block(Vector3 at) { return Place("Templates/ColliderBlock", at); }
  ActionableBehavior& Bridge() { return Add(Object("Bridge"), Kind::Bridge, ID::ID_1); }

  static ActionableBehavior& ActionableOf(const RayCaster& beam) {
    return *beam.GetGameObject().GetComponent<ActionableBehavior>();
  }
  // Where the beam stops, along it.
  static float Stop(const RayCaster& beam) { return beam.ParticleCollider->LocalPosition().z; }
};

}  // namespace padvinder::level_objects_test
