#pragma once
// The animators of a world, evaluated once a frame in the animation phase (animator.h), in the
// order they were enabled. A service the world makes at its start (world.cpp); an animator joins
// it when it is enabled and leaves it when it is disabled.

#include <vector>

namespace engine {

class Animator;
class World;

class AnimatorPhase {
 public:
  explicit AnimatorPhase(World& world);
  AnimatorPhase(const AnimatorPhase&) = delete;
  AnimatorPhase& operator=(const AnimatorPhase&) = delete;

  void Add(Animator& animator);
  // An animator removed during an evaluation leaves the ones not yet evaluated in place.
  void Remove(Animator& animator);

 private:
  void EvaluateAll();

  World& _world;
  std::vector<Animator*> _animators;
  bool _evaluating = false;
};

}  // namespace engine
