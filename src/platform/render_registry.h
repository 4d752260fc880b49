#pragma once
// What the renderer draws: the active, enabled cameras, mesh renderers, lights and particle
// systems of a world, each list in the order they were enabled. Reached as
// world.Service<RenderRegistry>(); the components keep it up to date themselves.

#include <iterator>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class World;

class RenderRegistry {
 public:
  explicit RenderRegistry(World& /*world*/) {}

  [[nodiscard]] const std::vector<Camera*>& Cameras() const { return _cameras; }
  [[nodiscard]] const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }
  [[nodiscard]] const std::vector<Light*>& Lights() const { return _lights; }
  [[nodiscard]] const std::vector<ParticleSystem*>& ParticleSystems() const { return _particleSystems; }

  void Add(Camera& camera) { Insert(_cameras, &camera); }
  void Remove(Camera& camera) { Erase(_cameras, &camera); }
  void Add(MeshRenderer& renderer) { Insert(_renderers, &renderer); }
  void Remove(MeshRenderer& renderer) { Erase(_renderers, &renderer); }
  void Add(Light& light) { Insert(_lights, &light); }
  void Remove(Light& light) { Erase(_lights, &light); }
  void Add(ParticleSystem& system) { Insert(_particleSystems, &system); }
  void Remove(ParticleSystem& system) { Erase(_particleSystems, &system); }

 private:
  template <class T>
  static void Insert(std::vector<T*>& list, T* item) {
    list.push_back(item);
  }
  // From the back: a scene going away removes its things last first.
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == item) {
        list.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Camera*> _cameras;
  std::vector<MeshRenderer*> _renderers;
  std::vector<Light*> _lights;
  std::vector<ParticleSystem*> _particleSystems;
};

}  // namespace engine
