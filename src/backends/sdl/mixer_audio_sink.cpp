#include "backends/sdl/mixer_audio_sink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/math.h"

namespace engine::sdl {
namespace {

constexpr int FirstChannels = 32;

int MixerVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }

void PutLe(std::vector<Uint8>& out, Uint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

// 0.12 s of a quiet 660 Hz tone with soft ends, as a WAV file, so the mixer converts it to its
// own format.
Mix_Chunk* MakeBlip() {
  constexpr int Rate = 22050;
  constexpr int Samples = Rate * 12 / 100;
  std::vector<Uint8> wav;
  const auto text = [&wav](const char* four) { wav.insert(wav.end(), four, four + 4); };
  text("RIFF");
  PutLe(wav, 36 + Samples * 2, 4);
  text("WAVE");
  text("fmt ");
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, 1, 2);  // mono
  PutLe(wav, Rate, 4);
  PutLe(wav, Rate * 2, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  text("data");
  PutLe(wav, Samples * 2, 4);
  for (int i = 0; i < Samples; ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float envelope = std::sin(Mathf::PI * static_cast<float>(i) / Samples);
    const auto sample = static_cast<Sint16>(3000.0f * envelope * std::sin(2.0f * Mathf::PI * 660.0f * t));
    PutLe(wav, static_cast<Uint16>(sample), 2);
  }
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

std::unique_ptr<MixerAudioSink> MixerAudioSink::Open(const Resources& resources) {
  auto sink = std::make_unique<MixerAudioSink>(Token(), resources);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("No sound: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  sink->_audioStarted = true;
  Mix_AllocateChannels(FirstChannels);
  sink->_blip = MakeBlip();
  return sink;
}

MixerAudioSink::~MixerAudioSink() {
  if (!_audioStarted) return;
  Mix_HaltChannel(-1);
  for (auto& [path, sound] : _sounds) {
    if (!sound.StandIn && sound.Chunk != nullptr) Mix_FreeChunk(sound.Chunk);
  }
  if (_blip != nullptr) Mix_FreeChunk(_blip);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudioSink::Sound& MixerAudioSink::SoundFor(std::string_view path) {
  if (const auto it = _sounds.find(path); it != _sounds.end()) return it->second;
  std::string why;
  Sound sound{Decode(path, why), false};
  if (sound.Chunk == nullptr) {
    Log::Warning("Sound unreadable: " + std::string(path) + " (" + why + "); a blip plays instead");
    sound = {_blip, true};
  }
  return _sounds.emplace(std::string(path), sound).first->second;
}

Mix_Chunk* MixerAudioSink::Decode(std::string_view path, std::string& why) const {
  for (const char* extension : {"", ".wav", ".ogg"}) {
    const auto file = _resources.Locate(std::string(path) + extension);
    if (!file || (file->extension() != ".wav" && file->extension() != ".ogg")) continue;
    const auto bytes = Files::ReadBounded(*file, Files::MaxContentBytes, &why);
    if (!bytes) return nullptr;
    // Decoded whole: the bytes may go once the chunk is made.
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1))
      return chunk;
    why = Mix_GetError();
    return nullptr;
  }
  why = "no such file";
  return nullptr;
}

int MixerAudioSink::Start(Mix_Chunk* chunk, bool loop, float volume) {
  if (chunk == nullptr) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: make more rather than drop the sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
  return channel;
}

bool MixerAudioSink::Sounding(int channel, const Mix_Chunk* chunk) {
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

void MixerAudioSink::Play(const AudioSource& source) {
  if (source.Clip == nullptr) return;
  Voice& voice = _voices[&source];
  if (Sounding(voice.Clip, voice.ClipChunk)) Mix_HaltChannel(voice.Clip);
  const Sound& sound = SoundFor(source.Clip->Path());
  // The stand-in never loops: a blip over and over helps nobody.
  voice.Looping = source.Loop() && !sound.StandIn;
  voice.ClipChunk = sound.Chunk;
  voice.Clip = Start(sound.Chunk, voice.Looping, source.Volume());
}

void MixerAudioSink::Stop(const AudioSource& source) {
  const auto it = _voices.find(&source);
  if (it == _voices.end()) return;
  const Voice& voice = it->second;
  if (Sounding(voice.Clip, voice.ClipChunk)) Mix_HaltChannel(voice.Clip);
  for (const auto& [channel, chunk] : voice.OneShots) {
    if (Sounding(channel, chunk)) Mix_HaltChannel(channel);
  }
  _voices.erase(it);
}

void MixerAudioSink::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
  Voice& voice = _voices[&source];
  std::erase_if(voice.OneShots, [](const auto& shot) { return !Sounding(shot.first, shot.second); });
  Mix_Chunk* chunk = SoundFor(clip.Path()).Chunk;
  const int channel = Start(chunk, false, source.Volume() * volumeScale);
  if (channel >= 0) voice.OneShots.emplace_back(channel, chunk);
}

void MixerAudioSink::Changed(const AudioSource& source) {
  const auto it = _voices.find(&source);
  if (it == _voices.end()) return;
  Voice& voice = it->second;
  if (!Sounding(voice.Clip, voice.ClipChunk)) return;
  Mix_Volume(voice.Clip, MixerVolume(source.Volume()));
  if (voice.Looping && !source.Loop() && source.Clip != nullptr) {
    // Mixer loops cannot be counted down; the channel ends where this pass does.
    const double left = std::max(0.0, static_cast<double>(source.Clip->Length()) - source.Time());
    Mix_ExpireChannel(voice.Clip, static_cast<int>(std::ceil(left * 1000.0)));
    voice.Looping = false;
  }
}

void MixerAudioSink::MasterVolumeChanged(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

int MixerAudioSink::ClipChannel(const AudioSource& source) const {
  const auto it = _voices.find(&source);
  return it != _voices.end() && Sounding(it->second.Clip, it->second.ClipChunk) ? it->second.Clip : -1;
}

int MixerAudioSink::OneShotsSounding(const AudioSource& source) const {
  const auto it = _voices.find(&source);
  if (it == _voices.end()) return 0;
  return static_cast<int>(std::count_if(it->second.OneShots.begin(), it->second.OneShots.end(),
                                        [](const auto& shot) { return Sounding(shot.first, shot.second); }));
}

}  // namespace engine::sdl
