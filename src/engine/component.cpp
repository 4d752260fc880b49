#include "platform/component.h"

#include <algorithm>

#include "engine/sequence_scheduler.h"
#include "platform/log.h"
#include "platform/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

World& Component::GetWorld() const { return _gameObject->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Not yet on an object (a scene file being read): only the flag is set.
  if (_gameObject == nullptr || _destroyed || !_gameObject->_live || !_gameObject->ActiveInHierarchy()) return;
  World& world = GetWorld();
  if (enabled)
    world.EnableComponent(*this);
  else
    world.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _gameObject->ActiveInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (_destroyed || !_gameObject->ActiveInHierarchy()) {
    Log::Warning("Sequence not started: '" + _gameObject->Name() + "' is inactive");
    return {};
  }
  // Forget ended sequences now and then, so a long-lived component's list stays short.
  if (_sequences.size() >= _prunedSize * 2 + 8) {
    std::erase_if(_sequences, [](const std::weak_ptr<SequenceState>& s) {
      const auto state = s.lock();
      return !state || state->Finished || state->Stopped;
    });
    _prunedSize = _sequences.size();
  }
  auto state = GetWorld().Sequences().Start(std::move(sequence));
  if (!state) return {};
  if (!state->Finished && !state->Stopped) _sequences.push_back(state);
  return SequenceHandle(state);
}

void Component::StopAllSequences() {
  // Stopping one may end others (they can be nested); work on a copy.
  const auto sequences = std::exchange(_sequences, {});
  for (const auto& weak : sequences) {
    if (const auto state = weak.lock()) state->Scheduler->Stop(*state);
  }
}

void Component::Update() { _hasUpdate = false; }

void Component::LateUpdate() { _hasLateUpdate = false; }

}  // namespace engine
