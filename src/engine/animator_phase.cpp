/*
 * Runs the registered animators in the Animation frame phase, handing each the frame's time step
 * scaled by its own Speed. The list holds plain pointers, so an animator must be removed before it
 * is destroyed.
 */
#include "platform/animator_phase.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/world.h"

namespace engine {

AnimatorPhase::AnimatorPhase(World& world) : _world(world) {
  world.AddFrameHook(FramePhase::Animation, [this] { EvaluateAll(); });
}

void AnimatorPhase::Add(Animator& animator) { _animators.push_back(&animator); }

void AnimatorPhase::Remove(Animator& animator) {
  const auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  // Erasing during the pass would shift later entries down and skip one, so the slot becomes null,
  // which EvaluateAll steps over and sweeps out afterwards.
  if (_evaluating)
    *it = nullptr;
  else
    _animators.erase(it);
}

void AnimatorPhase::EvaluateAll() {
  _evaluating = true;
  const float dt = _world.Time().DeltaTime();
  // Indexing stays valid when an Evaluate call adds an animator and the vector reallocates; the
  // newcomer runs in this same pass.
  for (std::size_t i = 0; i < _animators.size(); ++i) {
    if (Animator* a = _animators[i]) a->Evaluate(dt * a->Speed);
  }
  _evaluating = false;
  std::erase(_animators, nullptr);
}

}  // namespace engine
