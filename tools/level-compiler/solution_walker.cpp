#include "level-compiler/solution_walker.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "agents/agent_level_control.h"
#include "agents/player_agent.h"
#include "characters/help_steps.h"
#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "level-compiler/level_xml.h"
#include "level_objects/actionable_behavior.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder::level_compiler {
namespace {

using engine::Vector3;
using Kind = LevelObject::Kind;

// Pads that lead to pads that lead on: more than this is a loop.
constexpr int MaxChain = 32;

std::string Text(Vector3 v) {
  return LevelXml::Number(v.x) + "," + LevelXml::Number(v.y) + "," + LevelXml::Number(v.z);
}

bool Same(Vector3 a, Vector3 b) { return engine::Vector3KeyEqual{}(a, b); }

// What the game registers for each kind of object, as its templates say: the avatar's rules ask
// the level manager for these.
std::optional<ActionableIds::ActionableType> Registers(Kind kind) {
  using Type = ActionableIds::ActionableType;
  switch (kind) {
    case Kind::Door:
      return Type::Door;
    case Kind::Lever:
      return Type::Lever;
    case Kind::Platform:
    case Kind::Block:  // a stone rides a pair of platforms
      return Type::Platform;
    case Kind::Bridge:
      return Type::Bridge;
    case Kind::Info:
      return Type::Tuto;
    case Kind::Caster:
    case Kind::Prism:
    case Kind::Receiver:
      return Type::LightCaster;
    case Kind::Pickup:
    case Kind::Trophy:
    case Kind::Checkpoint:
    case Kind::Enemy:
      break;
  }
  return std::nullopt;
}

// The running level's controller as the avatar asks it: the help steps are the walker's.
class WalkerLevelControl final : public AgentLevelControl {
 public:
  LevelHelp* Help = nullptr;
  std::string Scene;

  [[nodiscard]] const std::string& CurrentLevel() const override { return Scene; }
  void RefreshHelpSteps(ID id, bool state) override { Help->RefreshHelpSteps(id, state); }
  [[nodiscard]] bool CheckHelp(ID id) const override { return Help->CheckHelp(id); }
  void SaveCheckpoint(Vector3 /*checkpointPos*/) override {}
  void SetCameraFocus(Vector3 /*position*/, Vector3 /*rotation*/, engine::Collider& /*collider*/) override {}
  void EndLevel() override {}
};

// Sets one of the game's instances (the running level's controller, its level manager, its
// navigator) for a while and puts back the one there was: the walker's world is the running level
// only while the walker builds and plays it.
template <class T>
class Lent {
 public:
  Lent(engine::Ref<T>& slot, std::type_identity_t<T>* value) : _slot(slot), _before(slot) { _slot = value; }
  ~Lent() { _slot = _before; }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;

 private:
  engine::Ref<T>& _slot;
  engine::Ref<T> _before;
};

// How far a beam reaches, in lattice steps (20 units).
constexpr int BeamReach = 40;

// An object fills the lattice cell around its place, and half a step up and down.
bool Covers(Vector3 object, Vector3 at) {
  constexpr float half = TileSize / 2;
  return std::fabs(object.x - at.x) < half && std::fabs(object.z - at.z) < half && std::fabs(object.y - at.y) < 0.5f;
}

// A prism sends a beam that runs along its right axis on along its forward axis, and one that runs
// along its forward axis off to its left.
Vector3 Turn(const LevelObject& prism, Vector3 beam) {
  const Vector3 forward = prism.Facing;
  const Vector3 right(forward.z, 0, -forward.x);
  return std::fabs(Vector3::Dot(beam, right)) > 0.5f ? forward : -right;
}

}  // namespace

SolutionWalker::SolutionWalker(const LevelModel& model, std::vector<std::unique_ptr<GridPoint>> points,
                               const HelpSteps& help)
    : _model(model),
      _world(std::make_unique<engine::World>(engine::WorldOptions{.ContentDir = {}, .DataDir = {}, .Seed = 1})),
      _help(help) {
  engine::LogCapture quiet;
  // The walker's level manager and navigator take the empty places as a level's do.
  const Lent<LevelControl> control(LevelControl::INSTANCE, nullptr);
  const Lent<LevelManager> manager(LevelManager::INSTANCE, nullptr);
  const Lent<NavManager> nav(NavManager::INSTANCE, nullptr);
  // The level root as a level scene has it, its controller, an actionable for each object that
  // registers one, and the avatar at its start; the world is never stepped, so the timed loading
  // the navigator starts never runs and nothing moves by itself.
  engine::GameObject& root = _world->CreateObject("Level");
  _manager = &root.AddComponent<LevelManager>();
  _nav = &root.AddComponent<NavManager>();
  _manager->LoadPointsNow(std::move(points));
  auto& walkerControl = root.AddComponent<WalkerLevelControl>();
  walkerControl.Help = &_help;
  walkerControl.Scene = model.Scene;
  _control = &walkerControl;
  LevelControl::INSTANCE = _control;
  for (const LevelObject& object : model.Objects) {
    _states[object.Name] = object.What == Kind::Lever ? object.Setting == "SwitchEnabled" : object.Open;
    const auto type = Registers(object.What);
    if (!type || object.IdMask == ID{}) continue;
    engine::GameObject& placed = _world->CreateObject(object.Name, &root.GetTransform());
    _manager->AddActionableToDico(
        placed.AddComponent<ActionableBehavior>(object.IdMask, object.Position, false, *type));
  }
  engine::GameObject& avatar = _world->CreateObject("Avatar");
  avatar.GetTransform().SetLocalPosition(model.PlayerStart);
  _avatar = &avatar.AddComponent<PlayerAgent>();
  _avatar->Parameters.CapabilitiesMask = PlayerAgent::Capabilities::Move | PlayerAgent::Capabilities::Jump |
                                         PlayerAgent::Capabilities::Boost | PlayerAgent::Capabilities::Teleport |
                                         PlayerAgent::Capabilities::Trigger;
  _position = model.PlayerStart;
  // Beams that meet no stone light their receivers as the level starts.
  UpdateLight();
}

SolutionWalker::~SolutionWalker() = default;

WalkReport SolutionWalker::Play() {
  engine::LogCapture quiet;
  const Lent<LevelControl> control(LevelControl::INSTANCE, _control);
  const Lent<LevelManager> manager(LevelManager::INSTANCE, _manager);
  const Lent<NavManager> nav(NavManager::INSTANCE, _nav);
  _report.Visited.push_back({_position, 0});
  for (std::size_t i = 0; i < _model.Solution.size() && !_report.ReachedEnd; ++i) {
    const SolutionStep& step = _model.Solution[i];
    if (step.What == SolutionStep::Kind::Tap || step.What == SolutionStep::Kind::TapObject) Tap(step, i);
  }
  if (!_report.ReachedEnd) {
    const std::string last =
        _model.Solution.empty() ? "" : "line " + std::to_string(_model.Solution.back().Line) + ": ";
    _report.Findings.push_back(last + "the solution does not reach the end");
  }
  return std::move(_report);
}

GridPoint* SolutionWalker::PointAt(Vector3 position) const {
  const auto found = _manager->LevelDictionary.find(position);
  return found != _manager->LevelDictionary.end() ? found->second : nullptr;
}

void SolutionWalker::Tap(const SolutionStep& step, std::size_t index) {
  _line = step.Line;
  _tap = "line " + std::to_string(step.Line) + ": tap " + std::to_string(index + 1);
  const NavigationPath path = _nav->NavigateToPoint(_position, step.Position, true);
  if (path.empty()) {
    if (!Same(step.Position, _position)) {
      _report.Findings.push_back(_tap + " at " + Text(step.Position) + " cannot be reached from " + Text(_position));
    }
    return;
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    Arrive((*it)->Position);
    if (_avatar->CheckChainAction(**it)) {
      Act(**it, 0);
      return;
    }
  }
}

void SolutionWalker::Arrive(Vector3 position) {
  _position = position;
  _report.Visited.push_back({position, _line});
}

std::vector<const LevelObject*> SolutionWalker::Registered(ID bit) const {
  std::vector<const LevelObject*> found;
  for (const LevelObject& object : _model.Objects) {
    if (HasAny(object.IdMask, bit) && Registers(object.What)) found.push_back(&object);
  }
  return found;
}

void SolutionWalker::Act(const GridPoint& point, int depth) {
  if (depth > MaxChain) {
    _report.Findings.push_back(_tap + ": pads at " + Text(point.Position) + " send the avatar round in a loop");
    return;
  }
  const auto* pad = dynamic_cast<const GridMovement*>(&point);
  switch (point.PointType) {
    case PointType::trigger:
      if (const auto* trigger = dynamic_cast<const GridTrigger*>(&point)) SteppedOnTrigger(trigger->IdMask);
      return;
    case PointType::teleporter:
    case PointType::jump: {
      GridPoint* to = PointAt(pad->LinkedGridPoint);
      if (to == nullptr) return;
      Arrive(to->Position);
      // A teleport onto a teleporter stays there.
      if (point.PointType == PointType::teleporter && to->PointType == PointType::teleporter) return;
      if (_avatar->CheckChainAction(*to)) Act(*to, depth + 1);
      return;
    }
    case PointType::boost: {
      const Vector3 direction = pad->LinkedGridPoint - _position;
      GridPoint* end = _nav->GetLastPointInDirection(_position, direction);
      // The run ends where the arrow is: nothing lies the way it points.
      if (end == nullptr || Same(end->Position, _position)) {
        _report.Findings.push_back(_tap + ": the boost arrow at " + Text(_position) + " points off the map");
        return;
      }
      for (Vector3 at = _position + direction; !Same(at, end->Position); at = at + direction) Arrive(at);
      Arrive(end->Position);
      if (_avatar->CheckChainAction(*end)) Act(*end, depth + 1);
      return;
    }
    case PointType::walkable:
    case PointType::stairs:
      return;
  }
}

void SolutionWalker::SteppedOnTrigger(ID mask) {
  for (const ID bit : Helper::SplitIDs(mask)) {
    if (bit != ID::ID_EndLevel) {
      Switch(bit);
      // A dialogue that ends the level when it closes is the level's end.
      if (!ChainEndsLevel(bit)) continue;
    } else if (!Registered(bit).empty()) {
      continue;
    }
    // As for any bit that nothing carries, the help steps hear of it.
    _help.RefreshHelpSteps(ID::ID_EndLevel, true);
    _report.ReachedEnd = true;
    return;
  }
}

bool SolutionWalker::ChainEndsLevel(ID bit) const {
  const auto named = [this](const std::string& name) -> const DialoguePanelSource* {
    for (const DialoguePanelSource& panel : _model.Dialogues) {
      if (panel.Name == name) return &panel;
    }
    return nullptr;
  };
  for (const DialoguePanelSource& panel : _model.Dialogues) {
    if (panel.Opener != bit) continue;
    const DialoguePanelSource* at = &panel;
    while (!at->Next.empty() && named(at->Next) != nullptr) at = named(at->Next);
    return at->EndLevel;
  }
  return false;
}

void SolutionWalker::Switch(ID bit) {
  const auto registered = Registered(bit);
  if (registered.empty()) {
    _help.RefreshHelpSteps(bit, true);
    return;
  }
  std::vector<const LevelObject*> levers;
  std::copy_if(registered.begin(), registered.end(), std::back_inserter(levers),
               [](const LevelObject* o) { return o->What == Kind::Lever; });
  if (levers.empty()) {
    SwitchPlatforms(bit);
    return;
  }
  for (const LevelObject* lever : levers) {
    if (!Same(lever->Position, _position)) {
      SwitchPlatforms(bit);
      continue;
    }
    bool& state = _states[lever->Name];
    if (lever->Setting == "SingleUse" && state) continue;
    state = !state;
    _help.RefreshHelpSteps(bit, state);
    for (const ID b2 : Helper::SplitIDs(lever->IdMask)) {
      SwitchDoors(b2);
      SwitchPlatforms(b2);
    }
  }
}

std::set<std::string> SolutionWalker::LitReceivers() const {
  std::set<std::string> lit;
  for (const LevelObject& caster : _model.Objects) {
    if (caster.What != Kind::Caster) continue;
    Vector3 at = caster.Position;
    Vector3 beam = caster.Facing;
    for (int step = 0; step < BeamReach; ++step) {
      at = at + beam * TileSize;
      const auto found = std::find_if(_model.Objects.begin(), _model.Objects.end(), [&](const LevelObject& o) {
        if (o.What == Kind::Block) return Covers(_states.at(o.Name) ? o.Other : o.Position, at);
        return (o.What == Kind::Prism || o.What == Kind::Receiver) && Covers(o.Position, at);
      });
      if (found == _model.Objects.end()) continue;
      if (found->What == Kind::Prism) {
        beam = Turn(*found, beam);
        continue;
      }
      if (found->What == Kind::Receiver) lit.insert(found->Name);
      break;
    }
  }
  return lit;
}

// A receiver that lights up or goes dark switches the bridges of its bits.
void SolutionWalker::UpdateLight() {
  const std::set<std::string> lit = LitReceivers();
  for (const LevelObject& receiver : _model.Objects) {
    if (receiver.What != Kind::Receiver || lit.contains(receiver.Name) == _lit.contains(receiver.Name)) continue;
    for (const LevelObject& bridge : _model.Objects) {
      if (bridge.What != Kind::Bridge || !HasAny(bridge.IdMask, receiver.IdMask)) continue;
      bool& on = _states[bridge.Name];
      on = !on;
      SetCells(bridge, on);
      if (on) _help.RefreshHelpSteps(receiver.IdMask, true);
    }
  }
  _lit = lit;
}

void SolutionWalker::SwitchDoors(ID bit) {
  for (const LevelObject& door : _model.Objects) {
    if (door.What != Kind::Door || !HasAny(door.IdMask, bit)) continue;
    bool& open = _states[door.Name];
    open = !open;
    SetCells(door, open);
  }
}

// The deck rides to the other stop, with the avatar when it stands on either.
void SolutionWalker::SwitchPlatforms(ID bit) {
  for (const LevelObject& platform : _model.Objects) {
    if ((platform.What != Kind::Platform && platform.What != Kind::Block) || !HasAny(platform.IdMask, bit)) continue;
    bool& atFar = _states[platform.Name];
    atFar = !atFar;
    if (platform.What == Kind::Block) {
      if (atFar) _help.RefreshHelpSteps(bit, true);
      UpdateLight();
      continue;
    }
    const bool riding = Same(_position, platform.Position) || Same(_position, platform.Other);
    PointAt(platform.Position)->Enabled = !atFar;
    PointAt(platform.Other)->Enabled = atFar;
    if (riding) Arrive(atFar ? platform.Other : platform.Position);
    if (atFar) _help.RefreshHelpSteps(bit, true);
  }
}

void SolutionWalker::SetCells(const LevelObject& object, bool enabled) {
  for (const Vector3 cell : object.Cells) {
    if (GridPoint* point = PointAt(cell)) point->Enabled = enabled;
  }
}

}  // namespace padvinder::level_compiler
