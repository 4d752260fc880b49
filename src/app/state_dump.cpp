/*
 * Gathers the scene name, the clocks, the object trees and the particles into one JSON object.
 * Objects and particle systems keep the order in which the world returns them, so two dumps match
 * only if that order matches too.
 */
#include "app/state_dump.h"

#include "engine/scene_builder.h"
#include "platform/particle_system.h"
#include "platform/world.h"

namespace padvinder {

engine::Json StateDump::Write(engine::World& world) {
  const engine::Time& time = world.Time();
  engine::Json objects = engine::Json::array();
  for (const auto& root : world.Roots()) objects.push_back(engine::SceneBuilder::Write(world, *root));
  engine::Json particles = engine::Json::array();
  for (const engine::ParticleSystem* system : world.FindObjectsOfType<engine::ParticleSystem>(true)) {
    engine::Json live = engine::Json::array();
    for (const engine::ParticleSystem::Particle& p : system->Particles()) {
      const engine::Vector3 at = system->WorldPosition(p);
      // Four numbers for each particle: its world position, then its age. A system without
      // particles still gets an entry, with an empty list.
      live.push_back({at.x, at.y, at.z, p.Age});
    }
    particles.push_back({{"object", engine::World::PathOf(system->GetGameObject())}, {"particles", std::move(live)}});
  }
  return {{"scene", world.ActiveSceneName()},
          {"frame", time.FrameCount()},
          {"gameTime", time.GameTimeAsDouble()},
          {"objects", std::move(objects)},
          {"particleSystems", std::move(particles)}};
}

}  // namespace padvinder
