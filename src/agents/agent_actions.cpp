// What arriving on a grid point does: whether the arrival chains an action, starting it, and
// switching the level objects registered under a trigger's identifier bits, with the grid points
// they govern.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "agents/agent.h"
#include "agents/agent_fields.h"
#include "agents/agent_level_control.h"
#include "agents/animation_manager.h"
#include "agents/end_cinematic_control.h"
#include "agents/indicator_control.h"
#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/actionable_fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace padvinder {
namespace {

using ID = ActionableIds::ID;
using ActionableType = ActionableIds::ActionableType;
using State = Agent::AgentActionState;
using Type = GridPoint::PointTypeName;

// Bits from here up (ID_Info00 to ID_Info04) address tutorial and dialogue objects; the sign bit
// ID_Info05 compares below them.
constexpr std::int32_t FirstInfoBit = static_cast<std::int32_t>(ID::ID_Info00);

// The list registered under `id`, or nullptr.
const std::vector<engine::Ref<Actionable>>* Registered(ID id) {
  // No running level and no entry under `id` give the same nullptr, so callers take the
  // nothing-registered path for both.
  const LevelManager* level = LevelManager::INSTANCE.Get();
  if (level == nullptr) return nullptr;
  const auto found = level->ActionableBehaviorDictionary.find(id);
  return found != level->ActionableBehaviorDictionary.end() ? &found->second : nullptr;
}

// The live actionables of `from` of one type for which `keep` holds.
template <class Keep>
std::vector<ActionableBehavior*> Select(const std::vector<engine::Ref<ActionableBehavior>>& from, ActionableType type,
                                        Keep keep) {
  std::vector<ActionableBehavior*> selected;
  for (const auto& ref : from) {
    ActionableBehavior* a = ref.Get();
    // Null entries are dropped here, which lets TriggerActionable store failed casts in
    // _actionables. The result is a separate vector, so nested switching passes can run while a
    // caller still loops over its own selection.
    if (a != nullptr && a->Type == type && keep(*a)) selected.push_back(a);
  }
  return selected;
}

bool Carries(const Actionable& a, ID id) { return HasAny(a.IdMask, id); }

bool Contains(const std::vector<engine::Vector3>& positions, engine::Vector3 position) {
  return std::find(positions.begin(), positions.end(), position) != positions.end();
}

void RefreshHelpSteps(ID id, bool state) {
  if (AgentLevelControl* control = AgentLevelControl::Current()) control->RefreshHelpSteps(id, state);
}

}  // namespace

// --- does arriving chain an action? ---

bool Agent::CheckChainAction(GridPoint& gp) {
  if (!Parameters.CanChain) return false;
  const auto padChains = [this, &gp](Capabilities capability) {
    if (!Can(capability)) return false;
    const auto* pad = dynamic_cast<const GridMovement*>(&gp);
    // A pad never sends the agent back to the pad it came from.
    if (pad == nullptr || pad->LinkedGridPoint == _lastGridPointUse) return false;
    _lastGridPointUse = gp.Position;
    return true;
  };
  switch (gp.PointType) {
    case Type::walkable:
    case Type::stairs:
      // Stepping on enabled ground replaces the record, and that re-arms a pad which had refused
      // because its link matched the old one.
      if (gp.Enabled) _lastGridPointUse = gp.Position;
      return false;
    case Type::trigger: {
      // Recorded before the capability check, so even an agent that cannot use triggers leaves its
      // last pad behind here.
      _lastGridPointUse = gp.Position;
      if (!Can(Capabilities::Trigger)) return false;
      const auto* trigger = dynamic_cast<const GridTrigger*>(&gp);
      return trigger != nullptr && TriggerChains(trigger->IdMask);
    }
    case Type::teleporter:
      return padChains(Capabilities::Teleport);
    case Type::jump:
      return padChains(Capabilities::Jump);
    case Type::boost:
      // Boosts skip the comparison with _lastGridPointUse, so a boost may chain towards the point
      // the agent came from.
      if (!Can(Capabilities::Boost) || dynamic_cast<const GridMovement*>(&gp) == nullptr) return false;
      _lastGridPointUse = gp.Position;
      return true;
  }
  return false;
}

// A trigger chains when, bit by bit, something switchable is registered under the bit; the last
// bit examined decides. A bit with nothing registered asks the help steps and decides alone.
bool Agent::TriggerChains(ID mask) {
  // An empty mask yields no bits and therefore does not chain.
  bool chains = false;
  for (const ID bit : Helper::SplitIDs(mask)) {
    const auto* registered = Registered(bit);
    if (registered == nullptr) {
      const AgentLevelControl* control = AgentLevelControl::Current();
      // An incomplete help step, or no controller at all, makes the bit chain. Either way the
      // remaining bits are not looked at.
      if (control != nullptr && control->CheckHelp(bit)) return false;
      _actionState = State::Idle;
      return true;
    }
    // Reset for each bit: if the first bit has a lever and the second only a door, the result goes
    // true, then false.
    chains = false;
    for (const auto& ref : *registered) {
      const auto* a = dynamic_cast<const ActionableBehavior*>(ref.Get());
      if (a == nullptr) continue;
      // Doors and bridges alone never make a trigger chain; levers count whatever their bits.
      if (a->Type == ActionableType::Lever ||
          ((a->Type == ActionableType::Tuto || a->Type == ActionableType::Platform ||
            a->Type == ActionableType::LightCaster) &&
           Carries(*a, bit))) {
        chains = true;
      }
    }
  }
  return chains;
}

// --- starting the action ---

void Agent::ChainAction(GridPoint& gp, bool ExecuteImmediately) {
  // ExecuteImmediately matters to pads only; a trigger is switched whatever its value.
  if (gp.PointType == Type::trigger) {
    if (const auto* trigger = dynamic_cast<const GridTrigger*>(&gp)) SteppedOnTriggerPoint(trigger->IdMask);
    return;
  }
  const auto* pad = dynamic_cast<const GridMovement*>(&gp);
  if (!ExecuteImmediately || pad == nullptr) return;
  switch (gp.PointType) {
    case Type::teleporter:
      // CancelMove stops whatever this handle holds, so the handle has to name the teleport that
      // is running now. The jump and boost handles follow the same rule.
      _teleport.Stop();
      _teleport = StartSequence(Teleport(pad->LinkedGridPoint));
      break;
    case Type::jump:
      _jump.Stop();
      _jump = StartSequence(JumpTo(pad->LinkedGridPoint, gp.Position));
      break;
    case Type::boost:
      // From within a boost this stops the boost that is running it; it ends after this.
      _boost.Stop();
      // Boost takes a direction, not a destination: with the link at (6,0,2) and the agent at
      // (2,0,2) it gets (4,0,0).
      _boost = StartSequence(Boost(pad->LinkedGridPoint - Here()));
      break;
    case Type::walkable:
    case Type::stairs:
    case Type::trigger:
      break;
  }
}

void Agent::SteppedOnTriggerPoint(ID id) {
  // Checked again because ChainAction does not ask for the capability itself.
  if (!Can(Capabilities::Trigger)) return;
  for (const ID bit : Helper::SplitIDs(id)) {
    if (bit != ID::ID_EndLevel) {
      engine::Log::Info("[Actionable] -------------------------- Trigger point ! ID : " + ActionableIds::IdName(bit));
      // Without force, levers and light casters respond only if the agent stands on their
      // position.
      TriggerActionable(bit, false);
      continue;
    }
    engine::Log::Info("[Actionable] This is the end");
    // A tutorial or dialogue under the end bit is shown now and ends the level when it goes.
    if (TriggerActionable(ID::ID_EndLevel, false)) continue;
    AgentLevelControl* control = AgentLevelControl::Current();
    if (control == nullptr) continue;
    // A substring match, so a longer scene name that contains this text also gets the cinematic
    // instead of EndLevel.
    if (control->CurrentLevel().find("Tisti_06") == std::string::npos) {
      control->EndLevel();
    } else if (EndCinematicControl* cinematic = EndCinematicControl::INSTANCE.Get()) {
      cinematic->Init();
    }
  }
}

// --- switching one bit ---

bool Agent::TriggerActionable(ID id, bool force) {
  // The return value says whether a list is registered under `id`, not whether anything in it
  // moved. SteppedOnTriggerPoint relies on this for the end bit.
  const auto* registered = Registered(id);
  if (registered == nullptr) {
    engine::Log::Info("There is no actionable with this ID in the dico : " + ActionableIds::IdName(id));
    engine::Log::Info("Enabling help step");
    RefreshHelpSteps(id, true);
    return false;
  }
  // _actionables is the working set that the Switch methods select from. It must be refilled
  // before TriggerActionableWithID runs, or they would act on the objects of the previous
  // identifier.
  _actionables.clear();
  for (const auto& ref : *registered) _actionables.emplace_back(dynamic_cast<ActionableBehavior*>(ref.Get()));
  const auto bits = Helper::SplitIDs(id);
  if (static_cast<std::int32_t>(id) >= FirstInfoBit ||
      std::find(bits.begin(), bits.end(), ID::ID_EndLevel) != bits.end()) {
    TriggerActionableWithID(ActionableType::Tuto, id, force);
  } else {
    // Levers are the entry point for ordinary bits: SwitchLevers goes on to doors, platforms or
    // light casters depending on what it finds.
    TriggerActionableWithID(ActionableType::Lever, id, force);
    engine::Log::Info("[Actionable] -------------------- End of Action");
  }
  return true;
}

// --- switching one type ---

void Agent::TriggerActionableWithID(ActionableType type, ID id, bool force) {
  std::size_t count = 0;
  switch (type) {
    case ActionableType::Platform:
      count = SwitchPlatforms(id);
      break;
    case ActionableType::Door:
      count = SwitchDoors(id);
      break;
    case ActionableType::Lever:
      count = SwitchLevers(id, force);
      break;
    case ActionableType::Tuto:
      count = SwitchTutos(id);
      break;
    case ActionableType::Bridge:
      // Light receivers switch bridges.
      count = Select(_actionables, type, [id](const ActionableBehavior& a) { return Carries(a, id); }).size();
      break;
    case ActionableType::LightCaster:
      count = SwitchLightCasters(force);
      break;
  }
  engine::Log::Info("[Actionable] " + EnumName(type) + " count : " + std::to_string(count));
}

std::size_t Agent::SwitchPlatforms(ID id) {
  // Listeners hear about the bit before any platform is selected, so the event is raised even when
  // none qualifies.
  if (OnPlatform.HasListeners() && GetGameObject().CompareTag("Player")) OnPlatform.Raise(id);
  // Only the default half of a linked pair is selected, since the loop switches the other half
  // through LinkedActionable. Selecting both would switch a pair twice. A platform in transition
  // is left alone.
  const auto platforms = Select(_actionables, ActionableType::Platform, [id](const ActionableBehavior& a) {
    return Carries(a, id) && a.DefaultState && !a.InTransition;
  });
  for (ActionableBehavior* platform : platforms) {
    ActionableBehavior* linked = platform->LinkedActionable;
    // Whether the agent is aboard is settled before TryToActivate is called, from the grid points
    // each half governs.
    const bool onDefault = Contains(platform->ChildGridpoints, Here());
    const bool onLinked = !onDefault && linked != nullptr && Contains(linked->ChildGridpoints, Here());
    bool state = false;
    if (onDefault || onLinked) {
      engine::Log::Info(onDefault ? "Default platform contains player" : "non default platform contains player");
      // The agent rides along and faces where the platform goes.
      const ActionableBehavior& goal = platform->State && linked != nullptr ? *linked : *platform;
      const engine::Transform* parent = platform->GetTransform().Parent();
      const engine::Vector3 offset = parent != nullptr ? parent->LocalPosition() : engine::Vector3::zero;
      if (_animManager) _animManager->SetLookAtPos(goal.Position + offset);
      // The agent's transform goes to this call even when the agent stands on the linked half; the
      // linked half is activated with nullptr below.
      state = platform->TryToActivate(&GetTransform());
    } else {
      engine::Log::Info("no platform doesnt contains player");
      state = platform->TryToActivate(nullptr);
    }
    SetGridPoints(*platform, state);
    if (linked == nullptr) {
      engine::Log::Error("[Actionable] " + platform->GetGameObject().Name() + " has no linked half");
      continue;
    }
    // Each half reports its own state, and its grid points follow that report rather than the
    // other half's.
    const bool linkedState = linked->TryToActivate(nullptr);
    SetGridPoints(*linked, linkedState);
    if (linkedState) RefreshHelpSteps(id, true);
  }
  return platforms.size();
}

std::size_t Agent::SwitchDoors(ID id) {
  const auto doors =
      Select(_actionables, ActionableType::Door, [id](const ActionableBehavior& a) { return Carries(a, id); });
  // Two halves of one door share a name and open together.
  std::vector<std::string> handled;
  for (ActionableBehavior* door : doors) {
    const std::string& name = door->GetGameObject().Name();
    // The first door of a name stands for the rest: only that one is activated and only its grid
    // points are set in this pass.
    if (std::find(handled.begin(), handled.end(), name) != handled.end()) continue;
    handled.push_back(name);
    const bool state = door->TryToActivate(nullptr);
    engine::Log::Info("hello : " + std::to_string(door->ChildGridpoints.size()) + "   " + name);
    SetGridPoints(*door, state);
  }
  // Counts doors, not names, so two halves sharing a name make 2 and no indicator is shown.
  if (doors.size() == 1) {
    if (auto* indicator = doors.front()->GetComponent<IndicatorControl>()) indicator->ShownIndicator(true);
  }
  return doors.size();
}

std::size_t Agent::SwitchLevers(ID id, bool force) {
  // Levers are not filtered by bit, which matches TriggerChains, where a lever counts whatever it
  // carries.
  const auto levers = Select(_actionables, ActionableType::Lever, [](const ActionableBehavior&) { return true; });
  // With no lever to pull, the trigger works light casters and platforms directly. Neither pass
  // calls back into SwitchLevers, so the recursion ends there.
  if (levers.empty()) {
    TriggerActionableWithID(ActionableType::LightCaster, id, force);
    TriggerActionableWithID(ActionableType::Platform, id, force);
    return 0;
  }
  for (ActionableBehavior* lever : levers) {
    if (!force && !StandsOn(lever->Position)) {
      // A trigger elsewhere that shares the lever's bit still moves the platforms.
      TriggerActionableWithID(ActionableType::Platform, id, false);
      continue;
    }
    engine::Log::Info("found a corresponding : " + EnumName(lever->leverType) +
                      "  state :" + engine::BoolText(lever->State));
    // 0 means the lever stayed put and 1 that it is now on; other values are handled as off by the
    // animation and the help steps.
    const std::int32_t result = lever->TryToSwitchLever();
    engine::Log::Info("[Actionable] " + std::to_string(result));
    _actionState = State::Lever;
    if (result == 0) {
      // The lever did not move; there is no pull to wait for.
      _actionState = State::Idle;
      continue;
    }
    if (_animManager) _animManager->PlayLever(result == 1, lever->GetTransform());
    RefreshHelpSteps(id, result == 1);
    // The lever's whole mask is used, not just `id`: a lever carrying two bits runs the door and
    // platform passes once for each. Both passes still select from _actionables as filled for
    // `id`.
    for (const ID bit : Helper::SplitIDs(lever->IdMask)) {
      TriggerActionableWithID(ActionableType::Door, bit, force);
      TriggerActionableWithID(ActionableType::Platform, bit, force);
    }
  }
  return levers.size();
}

std::size_t Agent::SwitchTutos(ID id) {
  const auto tutos =
      Select(_actionables, ActionableType::Tuto, [id](const ActionableBehavior& a) { return Carries(a, id); });
  for (ActionableBehavior* tuto : tutos) {
    // The tutorial or dialogue holds the game while it shows.
    if (tuto->TryToActivate(nullptr) && LevelControl::INSTANCE) LevelControl::INSTANCE->Playing = false;
    // A lever pull in progress keeps its state; otherwise the agent goes to Idle, whether or not
    // the object activated.
    if (_actionState != State::Lever) _actionState = State::Idle;
  }
  return tutos.size();
}

std::size_t Agent::SwitchLightCasters(bool force) {
  // Receivers are left out, and no bit is compared: apart from force, the agent's position decides
  // which caster responds.
  const auto casters = Select(_actionables, ActionableType::LightCaster, [](const ActionableBehavior& a) {
    return a.casterType != ActionableIds::CasterType::Receiver;
  });
  for (ActionableBehavior* caster : casters) {
    if (!force && !StandsOn(caster->Position)) continue;
    engine::Log::Info(std::string("[Actionable] ") + engine::BoolText(caster->TryToActivate(nullptr)));
  }
  // Includes casters skipped for position, so the logged count is of candidates, not of casters
  // switched.
  return casters.size();
}

void Agent::SetGridPoints(const ActionableBehavior& actionable, bool enabled) const {
  const LevelManager* level = LevelManager::INSTANCE.Get();
  if (level == nullptr) return;
  for (const engine::Vector3 position : actionable.ChildGridpoints) {
    // Governed positions must match a key of LevelDictionary. One that does not is logged and the
    // rest are still set.
    const auto found = level->LevelDictionary.find(position);
    if (found == level->LevelDictionary.end()) {
      engine::Log::Error("[Actionable] " + actionable.GetGameObject().Name() + " governs no grid point at " +
                         Helper::VectorText(position));
      continue;
    }
    found->second->Enabled = enabled;
  }
}

bool Agent::StandsOn(engine::Vector3 position) const { return Here() == position; }

}  // namespace padvinder
