/*
 * Turns the requests of audio sources into SDL2_mixer calls. Play and PlayOneShot first offer a
 * clip to StartStream; when it declines, SoundFor supplies a cached chunk and Start puts it on a
 * free channel. What was started is remembered per source address in _voices, and for the music
 * stream in _stream. The mixer reuses channels and ends sounds by itself, so a remembered channel
 * is checked with Sounding before it is touched. Open brings the audio device up before handing
 * out a sink, and the destructor halts playback before it frees sounds and closes the device.
 */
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

double SecondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Clamps first, then scales to the mixer's 0 to 128: 0.5 gives 64 and 1.7 gives 128. The clamp
// also keeps negative values out, which the mixer would take as a query instead of a new volume.
int MixerVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }

// Writes the lowest byte first whatever the host's byte order, as WAV needs: 22050 (0x5622) in 4
// bytes becomes 22 56 00 00.
void PutLe(std::vector<Uint8>& out, Uint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

// 0.12 s of a quiet 660 Hz tone with soft ends, as a WAV file, so the mixer converts it to its
// own format.
Mix_Chunk* MakeBlip() {
  constexpr int Rate = 22050;
  // Multiplied before dividing, giving 2646; 12 / 100 on its own would be 0 in integers.
  constexpr int Samples = Rate * 12 / 100;
  std::vector<Uint8> wav;
  const auto text = [&wav](const char* four) { wav.insert(wav.end(), four, four + 4); };
  text("RIFF");
  // The RIFF size counts what follows this field: 36 header bytes plus 2 per sample, here 36 +
  // 5292 = 5328.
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
    // Half a sine wave: 0 at the first sample, 1 in the middle, near 0 at the last, so the tone
    // neither starts nor ends with a click.
    const float envelope = std::sin(Mathf::PI * static_cast<float>(i) / Samples);
    const auto sample = static_cast<Sint16>(3000.0f * envelope * std::sin(2.0f * Mathf::PI * 660.0f * t));
    PutLe(wav, static_cast<Uint16>(sample), 2);
  }
  // The final 1 makes the mixer close the SDL_RWops. The chunk holds its own converted samples, so
  // `wav` may go out of scope here.
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

std::unique_ptr<MixerAudioSink> MixerAudioSink::Open(const Resources& resources) {
  // Made before the device is up: until _audioStarted is set the destructor does nothing, so each
  // failing path below undoes its own steps.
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
  StopStream();
  Mix_HaltChannel(-1);
  for (auto& [path, sound] : _sounds) {
    if (!sound.StandIn && sound.Chunk != nullptr) Mix_FreeChunk(sound.Chunk);
  }
  if (_blip != nullptr) Mix_FreeChunk(_blip);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The reference stays valid as more sounds are added, since a std::map does not move its entries.
// A failed path is cached too, so its file is not tried again.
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

// Tries the path as given, then with each extension; with both door.wav and door.ogg present,
// "door" gives the WAV. A located file of another type is passed over. Once a file qualifies, its
// read result is final, even a failed one.
std::optional<std::string> MixerAudioSink::Read(std::string_view path, std::string& why) const {
  for (const char* extension : {"", ".wav", ".ogg"}) {
    const auto file = _resources.Locate(std::string(path) + extension);
    if (file && (file->extension() == ".wav" || file->extension() == ".ogg"))
      return Files::ReadBounded(*file, Files::MaxContentBytes, &why);
  }
  why = "no such file";
  return std::nullopt;
}

Mix_Chunk* MixerAudioSink::Decode(std::string_view path, std::string& why) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto bytes = Read(path, why);
  // Decoded whole: the bytes may go once the chunk is made.
  Mix_Chunk* chunk =
      bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1) : nullptr;
  // Asked only when there were bytes, so that a reason left by Read is not overwritten.
  if (bytes && chunk == nullptr) why = Mix_GetError();
  _loadSeconds += SecondsSince(start);
  return chunk;
}

bool MixerAudioSink::StartStream(const AudioSource& source, const AudioClip& clip, float volume, bool loop,
                                 bool oneShot) {
  // A clip of exactly 8 seconds is still decoded whole.
  if (clip.Length() <= StreamAbove) return false;
  // Music that ends by itself leaves Source set, so the stream is released here, when the next
  // long clip wants it.
  if (_stream.Source != nullptr && Mix_PlayingMusic() == 0) StopStream();  // the last one ended
  if (_stream.Source != nullptr) return false;
  const Uint64 start = SDL_GetPerformanceCounter();
  std::string why;
  std::optional<std::string> bytes = Read(clip.Path(), why);
  if (!bytes) return false;
  // Moved into _stream before its address is taken: the decoder reads from this buffer during
  // playback, and moving a string later could change where its bytes lie.
  _stream.Bytes = std::move(*bytes);
  _stream.Music = Mix_LoadMUS_RW(SDL_RWFromConstMem(_stream.Bytes.data(), static_cast<int>(_stream.Bytes.size())), 1);
  _loadSeconds += SecondsSince(start);
  if (_stream.Music == nullptr) {
    _stream = {};
    return false;
  }
  _stream.Source = &source;
  _stream.Volume = volume;
  _stream.Looping = loop;
  _stream.OneShot = oneShot;
  // Set before playback begins, so the music does not start at the previous stream's volume.
  SetStreamVolume();
  // Here the count is the number of plays, so 1 means once; Mix_PlayChannel counts extra repeats,
  // so Start passes 0 for the same thing.
  if (Mix_PlayMusic(_stream.Music, _stream.Looping ? -1 : 1) != 0) {
    StopStream();
    return false;
  }
  return true;
}

// The order matters: halt, free the music, and only then drop the bytes it reads from. Does no
// harm when nothing streams.
void MixerAudioSink::StopStream() {
  if (_stream.Music != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(_stream.Music);
  }
  _stream = {};
}

// Both factors are multiplied before rounding: a volume of 0.5 under a master of 0.5 gives 32 of
// 128.
void MixerAudioSink::SetStreamVolume() const {
  // The mixer's master volume is the channels' only: the stream's own carries it.
  Mix_VolumeMusic(MixerVolume(_stream.Volume * _masterVolume));
}

int MixerAudioSink::Start(Mix_Chunk* chunk, bool loop, float volume) {
  if (chunk == nullptr) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // Calling Mix_AllocateChannels with -1 only reports the count, so 32 channels become 64, then
  // 128.
  if (channel < 0) {
    // Every channel is busy: make more rather than drop the sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  // The channel is not known until it plays, and it may still carry the volume of its previous
  // sound, so the volume is set on each start.
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
  return channel;
}

// Both checks are needed: Mix_GetChunk still reports the last chunk after it ends, and a busy
// channel may have passed to another sound.
bool MixerAudioSink::Sounding(int channel, const Mix_Chunk* chunk) {
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

// Restarts the source's own clip. Its one-shots play on, including a streamed one, in which case a
// long new clip finds the stream taken and is decoded.
void MixerAudioSink::Play(const AudioSource& source) {
  if (source.Clip == nullptr) return;
  Voice& voice = _voices[&source];
  if (Sounding(voice.Clip, voice.ClipChunk)) Mix_HaltChannel(voice.Clip);
  // Forgotten before StartStream is tried, because a streamed clip has no channel.
  voice.Clip = -1;
  voice.ClipChunk = nullptr;
  if (_stream.Source == &source && !_stream.OneShot) StopStream();
  if (StartStream(source, *source.Clip, source.Volume(), source.Loop(), false)) return;
  const Sound& sound = SoundFor(source.Clip->Path());
  // The stand-in never loops: a blip over and over helps nobody.
  voice.Looping = source.Loop() && !sound.StandIn;
  voice.ClipChunk = sound.Chunk;
  voice.Clip = Start(sound.Chunk, voice.Looping, source.Volume());
}

// Silences the clip and the one-shots, streamed or on channels, then drops the entry so that the
// source's address is not kept.
void MixerAudioSink::Stop(const AudioSource& source) {
  if (_stream.Source == &source) StopStream();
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
  // Ended one-shots are pruned here, which keeps the list from growing with each shot.
  std::erase_if(voice.OneShots, [](const auto& shot) { return !Sounding(shot.first, shot.second); });
  if (StartStream(source, clip, source.Volume() * volumeScale, false, true)) return;
  Mix_Chunk* chunk = SoundFor(clip.Path()).Chunk;
  const int channel = Start(chunk, false, source.Volume() * volumeScale);
  if (channel >= 0) voice.OneShots.emplace_back(channel, chunk);
}

void MixerAudioSink::Changed(const AudioSource& source) {
  // A one-shot keeps the volume it started with, streamed or not.
  if (_stream.Source == &source && !_stream.OneShot && Mix_PlayingMusic() != 0) {
    _stream.Volume = source.Volume();
    SetStreamVolume();
    if (_stream.Looping && !source.Loop()) {
      // A stream's loops cannot be counted down: it plays on once from where it is.
      _stream.Looping = false;
      const double at = Mix_GetMusicPosition(_stream.Music);
      // The position was read first because playing again starts from the beginning. A position of
      // 0 or below, which the mixer gives when it cannot tell, skips the seek.
      if (Mix_PlayMusic(_stream.Music, 1) == 0 && at > 0) Mix_SetMusicPosition(at);
    }
    return;
  }
  const auto it = _voices.find(&source);
  if (it == _voices.end()) return;
  Voice& voice = it->second;
  if (!Sounding(voice.Clip, voice.ClipChunk)) return;
  Mix_Volume(voice.Clip, MixerVolume(source.Volume()));
  if (voice.Looping && !source.Loop() && source.Clip != nullptr) {
    // Mixer loops cannot be counted down; the channel ends where this pass does.
    const double left = std::max(0.0, static_cast<double>(source.Clip->Length()) - source.Time());
    // A 3 s clip at 1.25 s has 1.75 s left and expires in 1750 ms; rounding up avoids cutting off
    // a last fraction of a millisecond.
    Mix_ExpireChannel(voice.Clip, static_cast<int>(std::ceil(left * 1000.0)));
    voice.Looping = false;
  }
}

// The value is also kept for streams started later; one already playing is recomputed at once.
void MixerAudioSink::MasterVolumeChanged(float volume) {
  _masterVolume = volume;
  Mix_MasterVolume(MixerVolume(volume));
  if (_stream.Source != nullptr) SetStreamVolume();
}

int MixerAudioSink::ClipChannel(const AudioSource& source) const {
  const auto it = _voices.find(&source);
  return it != _voices.end() && Sounding(it->second.Clip, it->second.ClipChunk) ? it->second.Clip : -1;
}

bool MixerAudioSink::Streaming(const AudioSource& source) const {
  return _stream.Source == &source && Mix_PlayingMusic() != 0;
}

// Counts without pruning the ended shots, and adds the one that may be on the music stream.
int MixerAudioSink::OneShotsSounding(const AudioSource& source) const {
  const int streamed = _stream.OneShot && Streaming(source) ? 1 : 0;
  const auto it = _voices.find(&source);
  if (it == _voices.end()) return streamed;
  return streamed + static_cast<int>(std::count_if(it->second.OneShots.begin(), it->second.OneShots.end(),
                                                   [](const auto& shot) { return Sounding(shot.first, shot.second); }));
}

}  // namespace engine::sdl
