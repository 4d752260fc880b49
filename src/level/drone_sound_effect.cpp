/*
 * Picks the drone's clips and fires the animator triggers that go with them. Two sequences serve
 * as timers as well: while the cheer's handle runs, idle beeps are held back, and while the
 * alarm's handle runs, further alarms are.
 */
#include "level/drone_sound_effect.h"

#include "characters/character_level_control.h"
#include "platform/animator.h"
#include "platform/fields.h"
#include "platform/game_object.h"

namespace padvinder {

void DroneSoundEffect::Fields(engine::FieldVisitor& f) {
  SoundEffect::Fields(f);
  f("SoundsPositive", SoundsPositive);
  f("SoundsNegative", SoundsNegative);
  f("SoundsIdle", SoundsIdle);
  f("SoundAlarm", SoundAlarm);
}

void DroneSoundEffect::PlayIdle() {
  if (CharacterLevelControl* controller = CharacterLevelControl::Current()) controller->CheckPlayerProgress();
  if (Cheering()) return;
  // The stack counts beeps since the last idle cheer: calls one to five beep, the sixth cheers and
  // starts again from 0. Without idle clips each call that gets here cheers.
  if (SoundsIdle.empty() || _beepStack >= BeepsBeforeCheer) {
    PlayPositive();
    _beepStack = 0;
    return;
  }
  PlayClip(RandomClip(SoundsIdle));
  Fire("Negative");
  ++_beepStack;
}

void DroneSoundEffect::PlayPositive() {
  // The latest cheer wins: one running is cut short.
  _brrrt.Stop();
  _brrrt = StartSequence(Brrrt());
}

void DroneSoundEffect::PlayNegative() { PlayClip(RandomClip(SoundsNegative)); }

void DroneSoundEffect::PlayAlarm() {
  if (AlarmLocked()) return;
  PlayClip(SoundAlarm);
  _alarm = StartSequence(HoldAlarm());
}

engine::Sequence DroneSoundEffect::Brrrt() {
  Fire("Positive");
  co_await engine::WaitForSeconds{CheerSoundDelay};
  PlayClip(RandomClip(SoundsPositive));
  // Plays nothing, but keeps the handle running, so Cheering() stays true for 0.7 + 2.7 = 3.4
  // seconds in all.
  co_await engine::WaitForSeconds{CheerRest};
}

// The wait is the whole lock: AlarmLocked() is true just as long as this runs.
engine::Sequence DroneSoundEffect::HoldAlarm() { co_await engine::WaitForSeconds{AlarmLock}; }

void DroneSoundEffect::Fire(const char* trigger) const {
  if (auto* animator = GetGameObject().GetComponentInChildren<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace padvinder
