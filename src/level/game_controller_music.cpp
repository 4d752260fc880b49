// The level's music: a chain of clips, each played once, the next one started when it ends.

#include "level/game_controller.h"
#include "platform/audio_source.h"
#include "platform/log.h"

namespace padvinder {

void GameController::StartMusic() {
  _currentMusic = 0;
  if (!_levelMusic.empty()) PlaySoundWithCallback(_levelMusic[0], &GameController::PlayNextSound);
}

void GameController::PlaySoundWithCallback(std::shared_ptr<const engine::AudioClip> clip,
                                           void (GameController::*callback)()) {
  if (LevelAudioSource == nullptr || clip == nullptr) {
    engine::Log::Warning("[Audio] No music source or clip: the level's music stops");
    return;
  }
  LevelAudioSource->PlayOneShot(clip);
  StartSequence(MusicCallback(clip->Length(), callback));
}

engine::Sequence GameController::MusicCallback(float length, void (GameController::*callback)()) {
  // The clip sounds in real time: the menu's slowed game time must not stall the chain.
  co_await engine::WaitForSecondsRealtime(length);
  (this->*callback)();
}

void GameController::PlayNextSound() {
  if (LevelAudioSource == nullptr || _levelMusic.empty()) return;
  if (LevelAudioSource->Clip != nullptr && LevelAudioSource->Clip->Name() == FinalMusicClip) return;
  _currentMusic = (_currentMusic + 1) % static_cast<int>(_levelMusic.size());
  PlaySoundWithCallback(_levelMusic[static_cast<std::size_t>(_currentMusic)], &GameController::PlayNextSound);
}

}  // namespace padvinder
