#include "engine/sequence_scheduler.h"

#include <string>

#include "platform/log.h"
#include "platform/time.h"

namespace engine {

// --- Sequence (the coroutine type) ---

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  const bool stopped = p.Root != nullptr && p.Root->Stopped;
  if (p.Continuation && !stopped) return p.Continuation;
  if (p.Root != nullptr) p.Root->Finished = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  // A fault inside a sequence ends that sequence, loudly, and nothing else.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Sequence stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Sequence stopped by an exception");
  }
  if (Root != nullptr) Root->Stopped = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle caller) noexcept {
  promise_type& inner = _handle.promise();
  inner.Root = caller.promise().Root;
  inner.Continuation = caller;
  return _handle;
}

// --- waits ---

void SequenceState::Wait(WaitKind kind, std::coroutine_handle<> leaf) {
  Kind = kind;
  Leaf = leaf;
  WaitSerial = Scheduler->NextSerial();
}

void WaitForSeconds::Begin(SequenceState& s, std::coroutine_handle<> h) const {
  s.Until = s.Scheduler->GetTime().GameTimeAsDouble() + Seconds;
  s.Wait(WaitKind::GameSeconds, h);
}

void WaitForSecondsRealtime::Begin(SequenceState& s, std::coroutine_handle<> h) const {
  s.Until = s.Scheduler->GetTime().RealTimeAsDouble() + Seconds;
  s.Wait(WaitKind::RealSeconds, h);
}

// --- handle ---

bool SequenceHandle::IsRunning() const {
  const auto state = _state.lock();
  return state && !state->Finished && !state->Stopped;
}

void SequenceHandle::Stop() {
  if (const auto state = _state.lock()) state->Scheduler->Stop(*state);
}

// --- scheduler ---

namespace {
// Clock comparisons allow for the rounding of summed frame steps.
constexpr double TimeSlack = 1e-9;
}  // namespace

SequenceScheduler::~SequenceScheduler() { StopAll(); }

std::shared_ptr<SequenceState> SequenceScheduler::Start(Sequence sequence) {
  if (!sequence.Valid()) return nullptr;
  auto state = std::make_shared<SequenceState>();
  state->Scheduler = this;
  state->RootHandle = sequence.Release();
  state->RootHandle.promise().Root = state.get();
  state->Leaf = state->RootHandle;
  _states.push_back(state);
  Resume(*state);
  return state;
}

void SequenceScheduler::Resume(SequenceState& state) {
  state.Kind = WaitKind::None;
  if (state.Condition) state.Condition.reset();
  state.Running = true;
  state.Leaf.resume();
  state.Running = false;
  if (state.Finished || state.Stopped) Release(state);
}

void SequenceScheduler::Release(SequenceState& state) {
  // Destroying the root destroys the nested sequences it holds in its frame.
  if (state.RootHandle) {
    auto root = std::exchange(state.RootHandle, {});
    state.Leaf = {};
    root.destroy();
  }
  state.Condition.reset();
  _needsCompact = true;
}

void SequenceScheduler::Stop(SequenceState& state) {
  if (state.Finished || state.Stopped) return;
  state.Stopped = true;
  // A sequence that stops itself is released when its resume returns.
  if (!state.Running) Release(state);
}

void SequenceScheduler::StopAll() {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    const std::shared_ptr<SequenceState> s = _states[i];
    Stop(*s);
  }
  Compact();
}

void SequenceScheduler::ResumeFrameWaits() {
  // Only waits begun in an earlier frame are due: a wait begun this frame resumes in the next.
  const std::uint64_t limit = _frameStartSerial;
  const double now = _time->GameTimeAsDouble();
  const double realNow = _time->RealTimeAsDouble();
  // Index loop: sequences resumed here may start new ones (appended, skipped by serial).
  for (std::size_t i = 0; i < _states.size(); ++i) {
    SequenceState& s = *_states[i];
    if (s.Finished || s.Stopped || s.WaitSerial >= limit) continue;
    bool due = false;
    switch (s.Kind) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::GameSeconds:
        due = now + TimeSlack >= s.Until;
        break;
      case WaitKind::RealSeconds:
        due = realNow + TimeSlack >= s.Until;
        break;
      case WaitKind::Condition:
        due = s.Condition && (*s.Condition)();
        break;
      case WaitKind::EndOfFrame:
      case WaitKind::None:
        break;
    }
    // The vector keeps the state alive until Compact, even if the vector grows meanwhile.
    if (due && !s.Finished && !s.Stopped) Resume(s);
  }
  Compact();
}

void SequenceScheduler::ResumeEndOfFrameWaits() {
  const std::uint64_t limit = _serial + 1;
  for (std::size_t i = 0; i < _states.size(); ++i) {
    SequenceState& s = *_states[i];
    if (s.Finished || s.Stopped || s.WaitSerial >= limit || s.Kind != WaitKind::EndOfFrame) continue;
    Resume(s);
  }
  Compact();
}

void SequenceScheduler::Compact() {
  if (!_needsCompact) return;
  _needsCompact = false;
  std::erase_if(_states, [](const std::shared_ptr<SequenceState>& s) { return s->Finished || s->Stopped; });
}

}  // namespace engine
