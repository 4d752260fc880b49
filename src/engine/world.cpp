/*
 * Runs the life of a game world: its services, frame loop, objects and scenes. Step takes a frame
 * through fixed phases, while destructions and scene changes asked for meanwhile are queued and
 * carried out at its end. Objects are owned as a tree, through unique pointers from the root list
 * down, but the update lists hold raw component pointers, so a component must pass through
 * DisableComponent before it is freed. Objects read from JSON are built and linked, then marked
 * live, then activated; activation runs Awake and OnEnable, and Start waits for the next
 * RunStarts.
 */
#include "platform/world.h"

#include <algorithm>

#include "engine/engine_components.h"
#include "engine/scene_builder.h"
#include "engine/sequence_scheduler.h"
#include "platform/analytics_sink.h"
#include "platform/animator_phase.h"
#include "platform/ar_tracker.h"
#include "platform/audio.h"
#include "platform/camera_picture.h"
#include "platform/constraint_system.h"
#include "platform/credential_store.h"
#include "platform/http_client.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/material_library.h"
#include "platform/physics_world.h"
#include "platform/render_registry.h"
#include "platform/render_settings.h"
#include "platform/screen.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/collider_2d_system.h"
#include "platform/ui/event_system.h"
#include "platform/virtual_camera.h"
#include "platform/web_view.h"

namespace engine {
namespace {

// A missing list is no error and gives an empty one, with which LoadScene refuses all names; an
// unreadable or misshapen list is logged and gives the same. A scene's place in the result is its
// build index, and entries that are not strings take no place: ["A", 5, "B"] gives B index 1.
std::vector<std::string> ReadBuildList(Resources& resources) {
  std::vector<std::string> scenes;
  if (!resources.Exists("build")) return scenes;
  std::string error;
  const Json* build = resources.LoadJson("build", &error);
  if (build == nullptr) {
    Log::Error("Build list unreadable: " + error);
    return scenes;
  }
  const auto list = build->find("scenes");
  if (list == build->end() || !list->is_array()) {
    Log::Error("Build list " + resources.FileName("build") + ": \"scenes\" must be a list of scene names");
    return scenes;
  }
  for (const Json& name : *list) {
    if (name.is_string()) scenes.push_back(name.get<std::string>());
  }
  return scenes;
}

// Without a data directory the join would give a bare "preferences.json", relative to the working
// directory, so that case gets preferences with no path at all.
Preferences MakePreferences(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return Preferences();
  return Preferences(dataDir / "preferences.json");
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here, so
// _options must be declared before the members that read it.
World::World(WorldOptions options)
    : _options(std::move(options)),
      _random(_options.Seed),
      _resources(_options.ContentDir),
      _preferences(MakePreferences(_options.DataDir)),
      _scheduler(std::make_unique<SequenceScheduler>(_time)) {
  _buildList = ReadBuildList(_resources);
  RegisterEngineComponents(_registry);
  CreateCoreServices();
}

// Every service of the engine, made here with the world, in this order (and dropped in the
// reverse order when the world goes). Services with frame hooks run them in this order within a
// phase, so within the Input phase the touches are read first, then the UI takes its share of
// them, audio advances, the AR camera is tracked, transfers are polled and the 2D colliders take
// what the UI left:
//   1. Screen                          the drawable size
//   2. Input                           touches and keys (Input phase)
//   3. ui::CanvasRegistry              the UI canvases in draw order
//   4. ui::EventSystem                 the UI's hit tests and pointer events (Input phase)
//   5. Audio                           sound sources and the sink (Input phase, on real time)
//   6. PhysicsWorld                    bodies, joints and trigger events (Physics phase)
//   7. ArTracker                       the AR kit and the tracked target (Input phase)
//   8. CameraPicture                   the AR camera's picture
//   9. HttpTransfers                   the online transfers (Input phase)
//  10. Credentials                     the remembered login's store
//  11. Analytics                       the analytics sinks
//  12. WebViews                        the in-game web pages
//  13. ui::Collider2DSystem            2D colliders on the screen (Input phase)
//  14. ConstraintSystem                constraints, in LateUpdate
//  15. VirtualCameraList               the cinematics' virtual cameras
//  16. StateMachineBehaviourRegistry   the animators' state behaviours
//  17. AnimatorPhase                   the enabled animators (Animation phase)
//  18. RenderRegistry                  what the renderer draws
//  19. RenderSettings                  the scene's light, fog and sky
//  20. MaterialLibrary                 the materials by name
// The game's own services (its online settings) are made on first use.
void World::CreateCoreServices() {
  (void)Service<Screen>();
  (void)Service<Input>();
  (void)Service<ui::CanvasRegistry>();
  (void)Service<ui::EventSystem>();
  (void)Service<Audio>();
  (void)Service<PhysicsWorld>();
  (void)Service<ArTracker>();
  (void)Service<CameraPicture>();
  (void)Service<HttpTransfers>();
  (void)Service<Credentials>();
  (void)Service<Analytics>();
  (void)Service<WebViews>();
  (void)Service<ui::Collider2DSystem>();
  (void)Service<ConstraintSystem>();
  (void)Service<VirtualCameraList>();
  (void)Service<StateMachineBehaviourRegistry>();
  (void)Service<AnimatorPhase>();
  (void)Service<RenderRegistry>();
  (void)Service<RenderSettings>();
  (void)Service<MaterialLibrary>();
}

// Sequences stop first, then the roots go from last to first, and the services follow. The
// services outlast the objects, so OnDisable and OnDestroy can still reach them.
World::~World() {
  // Everything goes as in a destruction, hooks included, so that components can let go of what
  // outlives them (static events, singletons).
  _scheduler->StopAll();
  // Asks the list afresh each round, because a destroy hook may add or remove roots.
  while (!_roots.empty()) {
    GameObject& last = *_roots.back();
    DestroyNow(last);
  }
  // Destroy hooks may have started new sequences since the first stop.
  _scheduler->StopAll();
  for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
}

// --- frame loop ---

void World::Step(double realStep) {
  // Time moves first, so that everything below reads this frame's values.
  _time.Advance(realStep);
  _scheduler->BeginFrame();
  RunFrameHooks(FramePhase::Input);
  // Starts come before both update passes, since RunUpdates skips a component that has not
  // started.
  RunStarts();
  RunFrameHooks(FramePhase::Physics);
  RunUpdates(false);
  // Sequences waiting for the frame resume between Update and LateUpdate, so LateUpdate sees what
  // they changed.
  _scheduler->ResumeFrameWaits();
  RunFrameHooks(FramePhase::Animation);
  RunUpdates(true);
  RunFrameHooks(FramePhase::Render);
  _scheduler->ResumeEndOfFrameWaits();
  // Freeing objects waits until the frame's hook and update passes are over, because those walk
  // raw pointers. A scene change comes after it, so objects destroyed this frame are gone before
  // the new scene is built.
  ProcessDestroys();
  ProcessSceneLoad();
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step(HeadlessStep);
}

// Within a phase, hooks run in the order they were added. The id is the only handle for
// RemoveFrameHook and is not derived from the position in the list, which shifts when hooks are
// erased.
int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  const int id = ++_nextHookId;
  _frameHooks.push_back({id, phase, std::move(hook)});
  return id;
}

void World::RemoveFrameHook(int id) {
  for (FrameHook& hook : _frameHooks) {
    // An empty Run marks the hook as removed: RunFrameHooks skips it from now on, even in the pass
    // under way.
    if (hook.Id == id) hook.Run = nullptr;
  }
  // While hooks run, the list keeps its places so that none is skipped.
  if (!_runningHooks) std::erase_if(_frameHooks, [](const FrameHook& h) { return !h.Run; });
}

void World::RunFrameHooks(FramePhase phase) {
  _runningHooks = true;
  // Goes by index and asks the size each time, because a hook may add others and make the vector
  // move its storage. A hook added for the running phase still runs in this pass.
  for (std::size_t i = 0; i < _frameHooks.size(); ++i) {
    if (_frameHooks[i].Phase == phase && _frameHooks[i].Run) {
      const auto run = _frameHooks[i].Run;  // the hook may remove itself
      run();
    }
  }
  _runningHooks = false;
  std::erase_if(_frameHooks, [](const FrameHook& h) { return !h.Run; });
}

void World::RunStarts() {
  // Components enabled by a Start run their own Start in this same pass.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    // Null here means that the component was destroyed after it was queued.
    Component* c = _startQueue[i].Get();
    if (c == nullptr) continue;
    // Cleared before the checks below. A component that is inactive now leaves the queue without
    // its Start, and EnableComponent can queue it again only if this flag is down.
    c->_startQueued = false;
    if (c->_started || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so that a Start which disables and enables its own component does not
    // queue it a second time.
    c->_started = true;
    c->Start();
  }
  _startQueue.clear();
}

// Runs one pass of Update or LateUpdate over the started components, then closes the gaps in both
// lists. While a pass runs, entries are only set to null and never moved, so the loop index and
// the slots stored in the components stay valid.
void World::RunUpdates(bool late) {
  std::vector<Component*>& list = late ? _lateUpdates : _updates;
  // Components added during the pass wait for the next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c == nullptr || !c->_started) continue;
    if (late) {
      c->LateUpdate();
      // The component may be read after its own call because Destroy only queues. If the call
      // disabled it, its entry is already null and it may even hold a new slot further on, so the
      // entry is cleared only while it still points to c.
      if (!c->_hasLateUpdate && list[i] == c) {
        list[i] = nullptr;
        c->_lateUpdateSlot = -1;
        _updatesDirty = true;
      }
    } else {
      c->Update();
      if (!c->_hasUpdate && list[i] == c) {
        list[i] = nullptr;
        c->_updateSlot = -1;
        _updatesDirty = true;
      }
    }
  }
  // Most frames leave no gaps, and then the lists need no rewriting.
  if (!_updatesDirty) return;
  _updatesDirty = false;
  // Moves the remaining entries forward in their old order and corrects their slots: [A, null, B]
  // becomes [A, B], and B's slot goes from 2 to 1. Without the correction DisableComponent would
  // later clear a stranger's entry.
  const auto compact = [](std::vector<Component*>& l, int Component::*slot) {
    std::size_t out = 0;
    for (Component* c : l) {
      if (c == nullptr) continue;
      c->*slot = static_cast<int>(out);
      l[out++] = c;
    }
    l.resize(out);
  };
  compact(_updates, &Component::_updateSlot);
  compact(_lateUpdates, &Component::_lateUpdateSlot);
}

// Walks the roots by index against the current size, since a handler may add roots; one added
// meanwhile is told as well.
void World::ApplicationPause(bool paused) {
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    for (Component* c : _roots[i]->GetComponentsInChildren<Component>()) c->OnApplicationPause(paused);
  }
}

// Only tells the components, in the same walk as ApplicationPause; the objects themselves go
// later, in the destructor.
void World::ApplicationQuit() {
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    for (Component* c : _roots[i]->GetComponentsInChildren<Component>()) c->OnApplicationQuit();
  }
}

// --- activation ---

void World::EnableComponent(Component& c) {
  // This flag keeps OnEnable and OnDisable in pairs: a second enable without a disable between
  // them does nothing.
  if (c._enabledNotified) return;
  c._enabledNotified = true;
  // The slot is the component's index in the list, which lets DisableComponent clear the entry
  // without a search; a negative slot means it is not listed.
  if (c._hasUpdate && c._updateSlot < 0) {
    c._updateSlot = static_cast<int>(_updates.size());
    _updates.push_back(&c);
  }
  if (c._hasLateUpdate && c._lateUpdateSlot < 0) {
    c._lateUpdateSlot = static_cast<int>(_lateUpdates.size());
    _lateUpdates.push_back(&c);
  }
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    _startQueue.emplace_back(&c);
  }
  // The hook runs last, when the component is fully listed, so an OnEnable that disables its own
  // component finds slots to clear.
  c.OnEnable();
}

// Undoes EnableComponent. Entries are emptied in place because RunUpdates may be walking the list
// at this moment. A queued Start stays queued, and RunStarts turns it down if the component is
// still inactive by then.
void World::DisableComponent(Component& c) {
  if (!c._enabledNotified) return;
  c._enabledNotified = false;
  if (c._updateSlot >= 0) {
    _updates[static_cast<std::size_t>(c._updateSlot)] = nullptr;
    c._updateSlot = -1;
    _updatesDirty = true;
  }
  if (c._lateUpdateSlot >= 0) {
    _lateUpdates[static_cast<std::size_t>(c._lateUpdateSlot)] = nullptr;
    c._lateUpdateSlot = -1;
    _updatesDirty = true;
  }
  c.OnDisable();
}

// Runs Awake once in a component's life, and OnEnable right after it, before turning to the next
// component; parents come before children. An OnEnable can therefore not count on later components
// of the same object having had their Awake.
void World::Activate(GameObject& object) {
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    // Asked anew for each component, since a hook of an earlier one may have switched the object
    // off.
    if (c._destroyed || !object.ActiveInHierarchy()) continue;
    if (!c._awoken) {
      c._awoken = true;
      c.Awake();
    }
    // Awake itself may have disabled the component or the object, so all conditions are checked
    // again.
    if (c._enabled && !c._destroyed && object.ActiveInHierarchy()) EnableComponent(c);
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) {
    GameObject& child = *object._children[i];
    if (child._activeSelf && child.ActiveInHierarchy()) Activate(child);
  }
}

void World::Deactivate(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    // Sequences stop before OnDisable runs, so one started by OnDisable is not caught here;
    // DestroyNow sweeps the subtree once more for that.
    c.StopAllSequences();
    DisableComponent(c);
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) {
    GameObject& child = *object._children[i];
    if (child._activeSelf) Deactivate(child);
  }
}

// DestroyNow goes by this mark: an object that never went live is freed without OnDisable or
// OnDestroy, matching the Awake it never had.
void World::MarkLive(GameObject& object) {
  object._live = true;
  for (const auto& child : object._children) MarkLive(*child);
}

// --- objects ---

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  // The reference stays good after the move below, because only the owning pointer moves and not
  // the object.
  GameObject& object = *owned;
  object._live = true;
  Attach(std::move(owned), parent != nullptr ? &parent->Owner() : nullptr);
  return object;
}

// Takes the same steps as a scene load for a single object and its children. A SceneLoadError
// discards what was built, is logged and gives null, so callers must check the result.
GameObject* World::BuildFromJson(const Json& object, std::string_view source, Transform* parent) {
  SceneBuilder builder(*this, source);
  try {
    GameObject& built = builder.Build(object, parent);
    builder.ResolveReferences();
    MarkLive(built);
    // Under an inactive parent the object stays asleep, and its Awake waits for a later Activate.
    if (built.ActiveInHierarchy()) Activate(built);
    return &built;
  } catch (const SceneLoadError& e) {
    builder.Discard();
    Log::Error(e.what());
    return nullptr;
  }
}

// Copies by writing the original out as JSON and building that again, so the clone has just what
// SceneBuilder::Write puts down. The name changes after activation: Awake and OnEnable still see
// the name without "(Clone)".
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  const Json copy = SceneBuilder::Write(*this, original);
  GameObject* clone = BuildFromJson(copy, "copy of " + PathOf(original), parent);
  if (clone != nullptr) clone->SetName(original.Name() + "(Clone)");
  return clone;
}

GameObject* World::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  GameObject* made = BuildFromJson(objectTemplate.Object(), _resources.FileName(objectTemplate.Source()), parent);
  if (made != nullptr) made->SetName(made->Name() + "(Clone)");
  return made;
}

// The pose is set after activation, so Awake and OnEnable see the template's own pose, while
// Start, which is queued, sees the one given here.
GameObject* World::Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  GameObject* made = Instantiate(objectTemplate, parent);
  if (made != nullptr) {
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(rotation);
  }
  return made;
}

// Only queues: the object stays whole until ProcessDestroys at the end of the frame, and a
// repeated call is ignored. A delay of zero or less means this frame. A positive one counts in
// game time, so a delay of 2 asked for at 10 falls due at 12.
void World::Destroy(GameObject* object, float delay) {
  if (object == nullptr || object->_destroyPending) return;
  if (delay > 0.0f) {
    _delayedDestroys.push_back({_time.GameTimeAsDouble() + delay, Ref<GameObject>(object), Ref<Component>()});
    return;
  }
  object->_destroyPending = true;
  _destroyQueue.emplace_back(object);
}

// Components have no pending mark and can be queued twice; the second entry then finds its
// reference empty or the component already marked destroyed.
void World::Destroy(Component* component, float delay) {
  if (component == nullptr || component->_destroyed) return;
  if (delay > 0.0f) {
    _delayedDestroys.push_back({_time.GameTimeAsDouble() + delay, Ref<GameObject>(), Ref<Component>(component)});
    return;
  }
  _componentDestroyQueue.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Only whole root objects survive a scene load; a child is moved to the root.
  if (object.Parent() != nullptr) object.GetTransform().SetParent(nullptr);
  // Holds only while the object stays a root, since Attach under a parent clears it.
  object._keepOnLoad = true;
}

void World::ProcessDestroys() {
  const double now = _time.GameTimeAsDouble();
  for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
    // The small margin lets a due time count as reached when rounding in the summed steps leaves
    // it a hair above now.
    if (it->Due > now + 1e-9) {
      ++it;
      continue;
    }
    // Each entry names either an object or a component and leaves the other reference empty. A
    // target that went earlier gives null, and its entry is simply dropped.
    if (GameObject* o = it->TargetObject.Get()) Destroy(o);
    if (Component* c = it->TargetComponent.Get()) Destroy(c);
    it = _delayedDestroys.erase(it);
  }
  // Destroy hooks may destroy more: keep going until the queues are empty.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    // The queue is swapped for an empty one before the walk, so hooks can add to it freely; what
    // they add is taken later in this loop. Components go before objects in each round.
    auto components = std::exchange(_componentDestroyQueue, {});
    for (const Ref<Component>& ref : components) {
      if (Component* c = ref.Get()) DestroyComponentNow(*c);
    }
    auto objects = std::exchange(_destroyQueue, {});
    for (const Ref<GameObject>& ref : objects) {
      if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
  }
}

// Marks each component before its hook, so OnDestroy runs once and a Destroy call on it from
// inside the hook is ignored. A component that never had its Awake gets no OnDestroy. Nothing is
// freed here.
void World::RunDestroyHooks(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed) continue;
    c._destroyed = true;
    if (c._awoken) c.OnDestroy();
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) RunDestroyHooks(*object._children[i]);
}

// Disables the subtree, runs its destroy hooks and only then frees it, so all objects of the
// subtree still exist while the hooks run and can reach one another.
void World::DestroyNow(GameObject& object) {
  // Also turns away a Destroy call that a hook makes on this same object.
  object._destroyPending = true;
  if (object._live && object.ActiveInHierarchy()) Deactivate(object);
  if (object._live) RunDestroyHooks(object);
  // Stop what deactivation did not (inactive objects may still own sequences started earlier).
  for (Component* c : object.GetComponentsInChildren<Component>(true)) c->StopAllSequences();
  // The detached pointer is the sole owner, so resetting it frees the object together with its
  // children.
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();
}

void World::DestroyComponentNow(Component& c) {
  if (c._destroyed) return;
  GameObject& object = c.GetGameObject();
  c.StopAllSequences();
  DisableComponent(c);
  c._destroyed = true;
  if (c._awoken) c.OnDestroy();
  auto& list = object._components;
  // Looked up after the hooks, which may have added components and so moved the list. Erasing the
  // entry frees the component, so c must not be used afterwards.
  const auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

// Takes the object out of its parent's list, or out of the roots, and hands its ownership to the
// caller; dropping the result frees the object. Gives null if the list does not hold it. No hooks
// run, and the live and active marks stay as they are.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  auto& siblings = object._parent != nullptr ? object._parent->_children : _roots;
  const auto it =
      std::find_if(siblings.begin(), siblings.end(), [&object](const auto& p) { return p.get() == &object; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  owned->_parent = nullptr;
  return owned;
}

// Takes ownership and appends at the end, so the order of attaching is the order in which searches
// meet the objects. Like Detach it runs no hooks.
void World::Attach(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (!object) return;
  object->_parent = parent;
  if (parent != nullptr) {
    // Only roots are kept across a scene load, so the mark goes once there is a parent.
    object->_keepOnLoad = false;
    parent->_children.push_back(std::move(object));
  } else {
    _roots.push_back(std::move(object));
  }
}

// With a slash, "A/B/C" looks for B/C below each root named A in turn and takes the first hit that
// is active. Without one, the search goes depth first and skips inactive objects with all that is
// below them. Both give null when nothing fits.
GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    const std::size_t slash = nameOrPath.find('/');
    for (const auto& root : _roots) {
      if (root->Name() != nameOrPath.substr(0, slash)) continue;
      Transform* found = root->GetTransform().Find(nameOrPath.substr(slash + 1));
      if (found != nullptr && found->Owner().ActiveInHierarchy()) return &found->Owner();
    }
    return nullptr;
  }
  GameObject* result = nullptr;
  // A lambda cannot name itself, so it is handed in as its own first argument; true ends the
  // search at all levels.
  const auto search = [&](const auto& self, GameObject& o) -> bool {
    if (!o.ActiveSelf()) return false;
    if (o.Name() == nameOrPath) {
      result = &o;
      return true;
    }
    for (const auto& child : o.Children()) {
      if (self(self, *child)) return true;
    }
    return false;
  };
  for (const auto& root : _roots) {
    if (search(search, *root)) break;
  }
  return result;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  const auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Lists parents before their children and follows the order of the roots, which decides the object
// FindWithTag picks. An inactive object hides its whole subtree.
std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  const auto search = [&](const auto& self, GameObject& o) -> void {
    if (!o.ActiveSelf()) return;
    if (o.CompareTag(tag)) found.push_back(&o);
    for (const auto& child : o.Children()) self(self, *child);
  };
  for (const auto& root : _roots) search(search, *root);
  return found;
}

// Goes up from the object and puts each parent in front: C below B below A gives "A/B/C". Siblings
// may share a name, so a path need not be unique.
std::string World::PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

// --- scenes ---

int World::BuildIndexOf(std::string_view sceneName) const {
  // The first of several equal names wins.
  for (std::size_t i = 0; i < _buildList.size(); ++i) {
    if (_buildList[i] == sceneName) return static_cast<int>(i);
  }
  return -1;
}

// Only notes the name, so the caller's own objects stay until ProcessSceneLoad at the end of the
// frame. A later request in the same frame replaces this one.
void World::LoadScene(std::string_view sceneName) {
  if (BuildIndexOf(sceneName) < 0) {
    Log::Error("Scene '" + std::string(sceneName) + "' is not in the build list");
    return;
  }
  _pendingScene = std::string(sceneName);
}

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
    Log::Error("No scene at build index " + std::to_string(buildIndex));
    return;
  }
  _pendingScene = _buildList[static_cast<std::size_t>(buildIndex)];
}

// Builds and links the scene's objects without waking them; GoLive does that later. On failure the
// text goes into error and the result is empty, whereas a scene with an empty list succeeds with
// no roots.
std::optional<std::vector<GameObject*>> World::BuildSceneRoots(const Json& scene, std::string_view source,
                                                               std::vector<const GameObject*> hidden,
                                                               std::string* error) {
  const auto objects = scene.find("objects");
  if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
    *error = std::string(source) + ": a scene needs an \"objects\" list";
    return std::nullopt;
  }
  SceneBuilder builder(*this, source);
  builder.Hide(std::move(hidden));
  try {
    for (const Json& object : *objects) builder.Build(object, nullptr);
    builder.ResolveReferences();
  } catch (const SceneLoadError& e) {
    builder.Discard();
    *error = e.what();
    return std::nullopt;
  }
  return builder.BuiltRoots();
}

// All objects exist and are linked before the first Awake runs.
void World::GoLive(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) MarkLive(*root);
  for (GameObject* root : roots) {
    // Hooks of an earlier root may have switched this one off, so it is asked only now.
    if (root->ActiveInHierarchy()) Activate(*root);
  }
}

// Adds the objects to the world at once. Unlike ProcessSceneLoad it removes nothing and leaves the
// active scene's name and index alone.
bool World::LoadSceneObjects(const Json& scene, std::string_view source) {
  std::string error;
  const auto roots = BuildSceneRoots(scene, source, {}, &error);
  if (!roots) {
    Log::Error(error);
    return false;
  }
  GoLive(*roots);
  return true;
}

// Builds the new scene in full while the old one still stands, so a failure up to that point
// leaves the old scene running.
void World::ProcessSceneLoad() {
  if (_pendingScene.empty()) return;
  // Taken out first, so a failed load is not tried again each frame, and a LoadScene from a hook
  // during the swap stays pending for the next frame.
  const std::string name = std::exchange(_pendingScene, {});
  const std::string path = "Scenes/" + name;
  // Noted before the build, which adds the new scene's roots to the same list.
  std::vector<GameObject*> leaving;
  for (const auto& root : _roots) {
    if (!root->_keepOnLoad) leaving.push_back(root.get());
  }
  std::string error;
  const Json* scene = _resources.LoadJson(path, &error);
  const auto roots = scene != nullptr
                         ? BuildSceneRoots(*scene, _resources.FileName(path), {leaving.begin(), leaving.end()}, &error)
                         : std::nullopt;
  if (!roots) {
    Log::Error("Scene '" + name + "' could not be loaded: " + error +
               (_activeScene.empty() ? std::string() : "; '" + _activeScene + "' stays"));
    SceneLoadFailed.Raise(name, error);
    return;
  }
  // The new scene waits outside the world while the old one goes, so that the old one's
  // destroy hooks see the world as it was.
  std::vector<std::unique_ptr<GameObject>> arriving;
  for (GameObject* root : *roots) arriving.push_back(Detach(*root));
  for (GameObject* o : leaving) DestroyNow(*o);
  for (auto& root : arriving) Attach(std::move(root), nullptr);
  // Set before GoLive, so Awake and OnEnable in the new scene already see its name and index.
  _activeScene = name;
  _activeSceneIndex = BuildIndexOf(name);
  GoLive(*roots);
  // Comes after the new objects' Awake and OnEnable but before their Start, which waits for the
  // next frame.
  SceneLoaded.Raise(_activeScene, _activeSceneIndex);
}

}  // namespace engine
