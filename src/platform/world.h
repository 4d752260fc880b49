#pragma once
// The world: the scene objects of the running game, its clocks and its frame loop.
//
// One frame (Step) runs, in this order:
//   1. advance the clocks (both fixed for the rest of the frame)
//   2. frame hooks of FramePhase::Input (touch input is read)
//   3. Start of components enabled since the last frame
//   4. frame hooks of FramePhase::Physics (bodies, joints, trigger-enter events)
//   5. Update of every active, enabled component
//   6. resume sequences waiting for the next frame, for seconds, or for a condition
//   7. frame hooks of FramePhase::Animation (animators are evaluated)
//   8. LateUpdate (constraints, camera follow)
//   9. frame hooks of FramePhase::Render (windowed only)
//  10. resume sequences waiting for the end of the frame
//  11. destroy what was destroyed during the frame, and what was due after a delay
//  12. perform a requested scene load
//
// The engine's services are reached through the world that owns the object (no globals), so a
// test builds a world, steps it and drops it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/component_registry.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/object_template.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace engine {

class SequenceScheduler;

enum class FramePhase { Input, Physics, Animation, Render };

struct WorldOptions {
  std::filesystem::path ContentDir = "content";
  // Where preferences and saves live; empty keeps preferences in memory only.
  std::filesystem::path DataDir;
  std::uint64_t Seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- frame loop ---
  // Runs one frame in which `realStep` seconds of real time passed.
  void Step(double realStep);
  // Runs `frames` frames of 1/60 s each, as headless runs do.
  void StepFrames(int frames);
  static constexpr double HeadlessStep = 1.0 / 60.0;
  // Adds work to a phase of every frame; returns an id for RemoveFrameHook.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // --- objects ---
  // A new empty object, active, at the scene root or under `parent`.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of `original` with its components' fields and its children; references inside the
  // copied hierarchy point into the copy. Named after the original with "(Clone)".
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // An object made from a template; nullptr (logged) when the template does not build.
  GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Destroys at the end of this frame, or at the end of the first frame `delay` game seconds on.
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component, float delay = 0.0f);
  // The object is kept when another scene is loaded.
  void DontDestroyOnLoad(GameObject& object);

  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
  // An active object by name, or by a path of names from a root ("Level/Controller").
  [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : _roots) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : _roots) {
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
  }
  // The path of names from the root ("Level/Controller/Camera").
  [[nodiscard]] static std::string PathOf(const GameObject& object);

  // --- scenes ---
  // Scene names in build order, from content/build.json; index 0 is the first scene.
  [[nodiscard]] const std::vector<std::string>& BuildList() const { return _buildList; }
  [[nodiscard]] int BuildIndexOf(std::string_view sceneName) const;
  // Asks for a scene load at the end of this frame. An unknown scene is logged and ignored.
  // The new scene is built first; only when it builds is the old one destroyed, so a scene
  // that does not build (a missing file, bad content) leaves the running one as it was and
  // raises SceneLoadFailed.
  void LoadScene(std::string_view sceneName);
  void LoadScene(int buildIndex);
  [[nodiscard]] const std::string& ActiveSceneName() const { return _activeScene; }
  [[nodiscard]] int ActiveSceneIndex() const { return _activeSceneIndex; }
  // Builds scene objects from a scene file's JSON now, without unloading anything; false
  // (logged, nothing kept) when the file does not build. `source` names it in messages.
  bool LoadSceneObjects(const Json& scene, std::string_view source);
  // (scene name, build index) after a scene has been loaded.
  Event<const std::string&, int> SceneLoaded;
  // (scene name, the reason) when a requested scene did not build; the running scene stays.
  Event<const std::string&, const std::string&> SceneLoadFailed;

  // --- services ---
  [[nodiscard]] engine::Time& Time() { return _time; }
  [[nodiscard]] const engine::Time& Time() const { return _time; }
  [[nodiscard]] engine::Random& Random() { return _random; }
  [[nodiscard]] engine::Resources& Resources() { return _resources; }
  [[nodiscard]] engine::Preferences& Preferences() { return _preferences; }
  [[nodiscard]] ComponentRegistry& Components() { return _registry; }
  [[nodiscard]] const std::filesystem::path& DataDir() const { return _options.DataDir; }
  [[nodiscard]] SequenceScheduler& Sequences() { return *_scheduler; }

  // A facility of this world (physics, input, audio, UI, ...), kept until the world goes, after
  // every object. The engine's services are made with the world, in the one order that
  // CreateCoreServices lists (world.cpp), so asking for one never makes it; any other (the game's
  // own) is made on first use as T(World&). A facility that needs per-frame work adds frame hooks
  // in its constructor.
  template <class T>
  [[nodiscard]] T& Service() {
    const std::type_index key(typeid(T));
    if (const auto it = _services.find(key); it != _services.end()) return static_cast<Holder<T>&>(*it->second).Value;
    auto holder = std::make_unique<Holder<T>>(*this);
    T& value = holder->Value;
    _services.emplace(key, std::move(holder));
    _serviceOrder.push_back(key);
    return value;
  }
  // The services in the order they were made.
  [[nodiscard]] const std::vector<std::type_index>& ServiceOrder() const { return _serviceOrder; }
  // The facility if it has been made, else nullptr.
  template <class T>
  [[nodiscard]] T* FindService() const {
    const auto it = _services.find(std::type_index(typeid(T)));
    return it != _services.end() ? &static_cast<Holder<T>&>(*it->second).Value : nullptr;
  }

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class SceneBuilder;

  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    explicit Holder(World& world) : Value(world) {}
    T Value;
  };

  struct FrameHook {
    int Id;
    FramePhase Phase;
    std::function<void()> Run;
  };
  struct DelayedDestroy {
    double Due;
    Ref<GameObject> TargetObject;
    Ref<engine::Component> TargetComponent;
  };

  // Every service of the engine, made with the world in one fixed order (listed in world.cpp).
  void CreateCoreServices();
  void RunFrameHooks(FramePhase phase);
  void RunStarts();
  void RunUpdates(bool late);
  void ProcessDestroys();
  void ProcessSceneLoad();

  // Hooks for an object that became active (or inactive) in the hierarchy, and its subtree.
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void MarkLive(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunDestroyHooks(GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void Attach(std::unique_ptr<GameObject> object, GameObject* parent);
  GameObject* BuildFromJson(const Json& object, std::string_view source, Transform* parent);
  // Builds and links a scene file's roots without running any hook; nothing (with the reason in
  // `error`) when it does not build. Scene paths do not reach the roots in `hidden`.
  std::optional<std::vector<GameObject*>> BuildSceneRoots(const Json& scene, std::string_view source,
                                                          std::vector<const GameObject*> hidden, std::string* error);
  void GoLive(const std::vector<GameObject*>& roots);

  WorldOptions _options;
  engine::Time _time;
  engine::Random _random;
  engine::Resources _resources;
  engine::Preferences _preferences;
  ComponentRegistry _registry;
  std::unique_ptr<SequenceScheduler> _scheduler;

  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<Component*> _updates;
  std::vector<Component*> _lateUpdates;
  bool _updatesDirty = false;
  bool _runningHooks = false;  // removed hooks are dropped after the pass
  std::vector<Ref<Component>> _startQueue;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  std::vector<DelayedDestroy> _delayedDestroys;
  std::vector<FrameHook> _frameHooks;
  int _nextHookId = 0;

  std::vector<std::string> _buildList;
  std::string _activeScene;
  int _activeSceneIndex = -1;
  std::string _pendingScene;
  std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> _services;
  std::vector<std::type_index> _serviceOrder;  // made first, dropped last
};

}  // namespace engine
