/*
 * Evaluates the enabled constraints in an order where each waits for those it depends on, as far
 * as cycles allow. Add and Remove keep the list in enable order and mark the cached order stale;
 * Ordered rebuilds it on next use. EvaluateFrame runs the set at most once per frame number, while
 * EvaluateAll runs it on every call.
 */
#include "platform/constraint_system.h"

#include <algorithm>

#include "platform/constraint.h"
#include "platform/world.h"

namespace engine {

namespace {

// The object itself counts as within the ancestor.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

}  // namespace

void ConstraintSystem::EvaluateFrame() {
  const std::int64_t frame = _world.Time().FrameCount();
  if (frame == _evaluatedFrame) return;
  // The frame is marked before the work starts, so a call made during evaluation returns at once.
  _evaluatedFrame = frame;
  EvaluateAll();
}

void ConstraintSystem::EvaluateAll() {
  for (Constraint* c : Ordered()) c->Evaluate();
}

void ConstraintSystem::Add(Constraint& constraint) {
  if (std::find(_constraints.begin(), _constraints.end(), &constraint) != _constraints.end()) return;
  _constraints.push_back(&constraint);
  _ordered = false;
}

void ConstraintSystem::Remove(Constraint& constraint) {
  std::erase(_constraints, &constraint);
  _ordered = false;
}

bool ConstraintSystem::DependsOn(const Constraint& later, const Constraint& earlier) {
  if (&later == &earlier) return false;
  const GameObject& moved = earlier.GetGameObject();
  const GameObject& own = later.GetGameObject();
  // On one object, constraints that move it go before those that only turn it, since an aim
  // depends on where the object stands.
  if (&own == &moved) return earlier.MovesPosition() && !later.MovesPosition();
  if (IsWithin(&own, moved)) return true;
  for (const Constraint::Usable& s : later.UsableSources()) {
    // A source below the moved object is carried along with it, so it counts as well.
    if (IsWithin(&s.Source->Owner(), moved)) return true;
  }
  return false;
}

const std::vector<Constraint*>& ConstraintSystem::Ordered() {
  if (_ordered) return _order;
  // Enable order, except that a constraint waits for those it depends on.
  const std::size_t n = _constraints.size();
  // after[i][j] is true when constraint i has to wait for j.
  std::vector<std::vector<bool>> after(n, std::vector<bool>(n));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) after[i][j] = DependsOn(*_constraints[i], *_constraints[j]);
  }
  std::vector<bool> placed(n);
  _order.clear();
  while (_order.size() < n) {
    std::size_t pick = n;
    // The scan restarts from the front for each pick, which keeps enable order where nothing
    // forces a change. If A waits for C, then A, B, C comes out as B, C, A.
    for (std::size_t i = 0; i < n && pick == n; ++i) {
      if (placed[i]) continue;
      bool ready = true;
      for (std::size_t j = 0; j < n && ready; ++j) ready = placed[j] || !after[i][j];
      if (ready) pick = i;
    }
    // In a cycle none is ready. Taking the earliest unplaced one guarantees that the loop ends.
    if (pick == n) pick = static_cast<std::size_t>(std::find(placed.begin(), placed.end(), false) - placed.begin());
    placed[pick] = true;
    _order.push_back(_constraints[pick]);
  }
  _ordered = true;
  return _order;
}

}  // namespace engine
