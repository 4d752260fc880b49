/*
 * Loads the active scene's level and switches parts of it on and off. LoadLevel starts one
 * sequence that waits, reads the file, fills LevelDictionary over several frames if needed, links
 * the neighbours and raises OnDone; until then the dictionary can be partial. LevelPoints owns the
 * points, while the dictionary and the neighbour lists hold plain pointers to them, so all three
 * are renewed together. Actionables registered by bit are later found by EnableActionable, which
 * writes their state to the points they carry.
 */
#include "grid/level_manager.h"

#include "grid/helper.h"
#include "grid/level_container_runtime.h"
#include "grid/level_read_error.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Bits 0 to 30: the sign bit is never registered.
constexpr int RegisteredBits = 31;

}  // namespace

void LevelManager::OnEnable() {
  if (!INSTANCE) {
    INSTANCE = this;
  } else if (INSTANCE.Get() != this) {
    GetWorld().Destroy(this);
  }
}

void LevelManager::LoadLevel() {
  if (_loadingLevel) return;
  // Never cleared, so a load that failed is not tried again.
  _loadingLevel = true;
  StartSequence(Loading());
}

double LevelManager::FrameClock() const { return _frameClock ? _frameClock() : GetWorld().Time().GameTimeAsDouble(); }

std::optional<std::vector<std::unique_ptr<GridPoint>>> LevelManager::ReadLevelFile(const std::string& file) const {
  const auto text = GetWorld().Resources().LoadText(file);
  if (!text) {
    engine::Log::Error("[Main-RUNTIME] Level file \"" + file + "\" not found");
    return std::nullopt;
  }
  try {
    return LevelContainerRuntime().LoadCustom(*text, true);
  } catch (const LevelReadError& e) {
    engine::Log::Error("[Main-RUNTIME] Level file \"" + file + "\" unreadable: " + e.what());
    return std::nullopt;
  }
}

engine::Sequence LevelManager::Loading() {
  // Meanwhile the scene's actionables register themselves.
  co_await engine::WaitForSeconds{0.5};
  auto points = ReadLevelFile("Levels/" + GetWorld().ActiveSceneName());
  if (!points) co_return;
  // This frees any earlier points, so the dictionary is cleared before the sequence can suspend
  // again.
  LevelPoints = std::move(*points);

  LevelDictionary.clear();
  // Taken once: when the budget is spent, every further point waits for the end of a frame.
  const double start = FrameClock();
  for (std::size_t i = 0; i < LevelPoints.size(); ++i) {
    LevelDictionary.try_emplace(LevelPoints[i]->Position, LevelPoints[i].get());
    if (FrameClock() - start > FrameBudget) co_await engine::EndOfFrame{};
  }
  // Needs the full dictionary: a neighbour position not yet indexed would be dropped without a
  // message.
  BuildNeighbourLists();
  OnDone.Raise();
}

// Leaves _loadingLevel alone, so LoadLevel can still run afterwards and replace these points with
// those of its file.
void LevelManager::LoadPointsNow(std::vector<std::unique_ptr<GridPoint>> points) {
  LevelPoints = std::move(points);
  LevelDictionary.clear();
  for (const auto& point : LevelPoints) LevelDictionary.try_emplace(point->Position, point.get());
  BuildNeighbourLists();
}

void LevelManager::BuildNeighbourLists() {
  for (const auto& point : LevelPoints) {
    // Starting empty lets the lists be rebuilt without doubling entries.
    point->NeighbourList.clear();
    if (!point->NeighbourPosList) continue;
    for (const engine::Vector3& position : *point->NeighbourPosList) {
      if (const auto found = LevelDictionary.find(position); found != LevelDictionary.end()) {
        point->NeighbourList.push_back(found->second);
      }
    }
  }
}

void LevelManager::AddActionableToDico(Actionable& actionable) {
  // Mask 5 has bits 0 and 2 set, which files the actionable under keys 1 and 4. A second call for
  // the same actionable adds it again.
  const auto mask = static_cast<std::uint32_t>(actionable.IdMask);
  for (int bit = 0; bit < RegisteredBits; ++bit) {
    const std::uint32_t flag = std::uint32_t{1} << bit;
    if ((mask & flag) != 0) ActionableBehaviorDictionary[static_cast<ID>(flag)].emplace_back(&actionable);
  }
}

void LevelManager::EnableActionable(ID id, ActionableIds::ActionableType type) {
  const auto registered = ActionableBehaviorDictionary.find(id);
  if (registered == ActionableBehaviorDictionary.end()) {
    engine::Log::Error("[Actionable] No actionable registered under " + ActionableIds::IdName(id));
    return;
  }
  // A snapshot: what the switching registers or changes does not affect this walk.
  std::vector<Actionable*> selected;
  for (const engine::Ref<Actionable>& actionable : registered->second) {
    if (actionable && actionable->Type == type) selected.push_back(actionable.Get());
  }
  for (Actionable* actionable : selected) {
    // The result goes to every grid point found below, so false disables them; the event is raised
    // before the points change.
    const bool state = actionable->TryToActivate(nullptr);
    if (state) OnActionableActivated.Raise(id);
    Helper::Print(std::string(engine::BoolText(state)) + " " + std::to_string(actionable->ChildGridpoints.size()),
                  DebugTag::ACTIONABLE);
    for (const engine::Vector3& position : actionable->ChildGridpoints) {
      if (const auto found = LevelDictionary.find(position); found != LevelDictionary.end()) {
        found->second->Enabled = state;
      } else {
        engine::Log::Error("[Actionable] No grid point at " + Helper::VectorText(position) + " for " +
                           actionable->GetGameObject().Name());
      }
    }
  }
}

}  // namespace padvinder
