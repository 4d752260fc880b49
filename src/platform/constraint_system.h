#pragma once
// Runs the constraints of a world, reached as world.Service<ConstraintSystem>(). Every enabled
// constraint asks it to run from its LateUpdate; the first ask of a frame evaluates them all, so
// they run before the LateUpdate work of components enabled after the first constraint.
//
// Order: a constraint runs after the constraints that move its object's ancestors, its own
// object's position (for rotation-only ones) or its sources; otherwise in the order they were
// enabled. Constraints that depend on each other in a ring run in enable order.

#include <cstdint>
#include <vector>

namespace engine {

class Constraint;
class World;

class ConstraintSystem {
 public:
  explicit ConstraintSystem(World& world) : _world(world) {}

  // Evaluates every active constraint, once per frame however often it is asked.
  void EvaluateFrame();
  // Evaluates every active constraint now.
  void EvaluateAll();

  // Kept by the constraints as they are enabled, disabled and given other sources.
  void Add(Constraint& constraint);
  void Remove(Constraint& constraint);
  void OrderChanged() { _ordered = false; }
  // In the order they are evaluated.
  [[nodiscard]] const std::vector<Constraint*>& Ordered();

 private:
  [[nodiscard]] static bool DependsOn(const Constraint& later, const Constraint& earlier);

  World& _world;
  std::vector<Constraint*> _constraints;  // in enable order
  std::vector<Constraint*> _order;
  bool _ordered = true;
  std::int64_t _evaluatedFrame = -1;
};

}  // namespace engine
