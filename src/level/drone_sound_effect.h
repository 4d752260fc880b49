#pragma once
// The drone's sounds: beeps when tapped or idle (five in a row, then a cheer), a cheer after a
// right action, a grumble after a wrong one, and the alarm when an enemy starts a chase; the
// alarm sounds at most once in 15 s, however many enemies start chasing.

#include <vector>

#include "level/sound_effect.h"
#include "platform/sequence.h"

namespace padvinder {

class DroneSoundEffect final : public SoundEffect {
 public:
  static constexpr int BeepsBeforeCheer = 5;
  static constexpr double CheerSoundDelay = 0.7;
  static constexpr double CheerRest = 2.7;
  static constexpr double AlarmLock = 15;

  std::vector<Clip> SoundsPositive;
  std::vector<Clip> SoundsNegative;
  std::vector<Clip> SoundsIdle;
  Clip SoundAlarm;

  // First asks the controller for the player's progress; then a beep, or a cheer after five.
  void PlayIdle() override;
  void PlayPositive() override;
  void PlayNegative() override;
  void PlayAlarm() override;

  [[nodiscard]] int BeepStack() const { return _beepStack; }
  [[nodiscard]] bool Cheering() const { return _brrrt.IsRunning(); }
  [[nodiscard]] bool AlarmLocked() const { return _alarm.IsRunning(); }

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Sequence Brrrt();
  engine::Sequence HoldAlarm();
  void Fire(const char* trigger) const;

  int _beepStack = 0;
  engine::SequenceHandle _brrrt;
  engine::SequenceHandle _alarm;
};

}  // namespace padvinder
