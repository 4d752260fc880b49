#pragma once
// Timed sequences: C++20 coroutines that a component starts and the engine resumes between frames.
//
//   Sequence Blink() {
//     while (true) {
//       co_await WaitForSeconds{0.5f};     // game time
//       co_await WaitForSecondsRealtime{1}; // real time, not touched by the time scale
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return _ready; }};
//       co_await OtherSequence();          // runs it now and resumes in the frame it ends
//     }
//   }
//   _blink = StartSequence(Blink());
//
// When they resume (frame phases in world.h): every wait except EndOfFrame and a nested sequence
// resumes at the earliest in the next frame, in the phase after the per-frame hooks. A wait of
// 0 seconds therefore resumes in the next frame. EndOfFrame resumes in the same frame, after
// drawing. A nested sequence starts at once and its caller resumes the moment it ends.
// A sequence stops when its handle is stopped, or when its owner's object is deactivated or
// destroyed; stopping destroys the coroutine and every sequence it is waiting on.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class SequenceScheduler;
struct SequenceState;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceState* Root = nullptr;         // the started sequence this one runs within
    std::coroutine_handle<> Continuation;  // the sequence awaiting this one, if nested

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence();

  [[nodiscard]] bool Valid() const { return static_cast<bool>(_handle); }

  // Awaiting a sequence runs it as a nested step of the caller.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class SequenceScheduler;
  explicit Sequence(Handle h) : _handle(h) {}
  Handle Release() { return std::exchange(_handle, {}); }

  Handle _handle;
};

// What a suspended sequence waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition };

// Engine bookkeeping of one started sequence. Game code holds a SequenceHandle instead.
struct SequenceState {
  SequenceScheduler* Scheduler = nullptr;
  Sequence::Handle RootHandle;
  std::coroutine_handle<> Leaf;                      // the innermost coroutine, the one to resume
  double Until = 0;                                  // GameSeconds / RealSeconds target
  std::unique_ptr<std::function<bool()>> Condition;  // Condition waits only
  std::uint64_t WaitSerial = 0;                      // order in which waits began
  WaitKind Kind = WaitKind::None;
  bool Running = false;
  bool Finished = false;
  bool Stopped = false;

  void Wait(WaitKind kind, std::coroutine_handle<> leaf);
};

namespace detail {
template <class Awaiter>
struct SequenceWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    static_cast<const Awaiter*>(this)->Begin(*h.promise().Root, h);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SequenceWait<NextFrame> {
  void Begin(SequenceState& s, std::coroutine_handle<> h) const { s.Wait(WaitKind::NextFrame, h); }
};

struct EndOfFrame : detail::SequenceWait<EndOfFrame> {
  void Begin(SequenceState& s, std::coroutine_handle<> h) const { s.Wait(WaitKind::EndOfFrame, h); }
};

// Seconds of game time (scaled by the time scale).
struct WaitForSeconds : detail::SequenceWait<WaitForSeconds> {
  explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
  double Seconds;
  void Begin(SequenceState& s, std::coroutine_handle<> h) const;
};

// Seconds of real time.
struct WaitForSecondsRealtime : detail::SequenceWait<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
  double Seconds;
  void Begin(SequenceState& s, std::coroutine_handle<> h) const;
};

// Until the condition holds; tested once a frame from the next frame on.
struct WaitUntil : detail::SequenceWait<WaitUntil> {
  explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
  std::function<bool()> Condition;
  void Begin(SequenceState& s, std::coroutine_handle<> h) const {
    s.Condition = std::make_unique<std::function<bool()>>(Condition);
    s.Wait(WaitKind::Condition, h);
  }
};

// While the condition holds.
struct WaitWhile : detail::SequenceWait<WaitWhile> {
  explicit WaitWhile(std::function<bool()> condition) : Condition(std::move(condition)) {}
  std::function<bool()> Condition;
  void Begin(SequenceState& s, std::coroutine_handle<> h) const {
    s.Condition = std::make_unique<std::function<bool()>>([c = Condition] { return !c(); });
    s.Wait(WaitKind::Condition, h);
  }
};

// A handle to a started sequence: it can stop it and tell whether it still runs.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> state) : _state(std::move(state)) {}

  [[nodiscard]] bool IsRunning() const;
  // Stops the sequence; nothing if it has already ended.
  void Stop();
  [[nodiscard]] explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<SequenceState> _state;
};

}  // namespace engine
