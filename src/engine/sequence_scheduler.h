#pragma once
// Keeps the started sequences of a world and resumes them in their frame phases.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sequence.h"

namespace engine {

class Time;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : _time(&time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs `sequence` until its first wait and keeps it if it has not ended.
  std::shared_ptr<SequenceState> Start(Sequence sequence);
  // Phase 6: next-frame, seconds and condition waits begun before this phase.
  void ResumeFrameWaits();
  // Phase 9: end-of-frame waits begun before this phase.
  void ResumeEndOfFrameWaits();
  void Stop(SequenceState& state);
  void StopAll();

  [[nodiscard]] const Time& GetTime() const { return *_time; }
  [[nodiscard]] std::uint64_t NextSerial() { return ++_serial; }
  // Called as a frame begins: waits begun before this belong to earlier frames.
  void BeginFrame() { _frameStartSerial = _serial + 1; }

 private:
  void Resume(SequenceState& state);
  void Release(SequenceState& state);
  void Compact();

  const Time* _time;
  std::vector<std::shared_ptr<SequenceState>> _states;
  std::uint64_t _serial = 0;
  std::uint64_t _frameStartSerial = 0;
  bool _needsCompact = false;
};

}  // namespace engine
