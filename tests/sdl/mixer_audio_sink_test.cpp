/*
 * Plays clips through the engine's audio sources and asks SDL_mixer itself what came of it. The
 * fixture writes two generated WAV files, opens the sink and hands it to the world's audio
 * service; each test then drives the service or the one source and compares the sink's answers
 * with the mixer's channels, volumes and chunks.
 */
#include "backends/sdl/mixer_audio_sink.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "support/world_fixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::sdl::MixerAudioSink;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string Wav(double seconds) {
  const int rate = 8000, samples = static_cast<int>(rate * seconds);
  std::string out;
  // WAV numbers are little-endian, so the lowest byte goes first: 8000 in four bytes is 40 1F 00
  // 00 in hex.
  const auto le = [&out](unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8, plus two bytes a sample,
  // so 16036 for one second.
  le(36 + samples * 2, 4);
  out += "WAVEfmt ";
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(rate, 4);
  le(rate * 2, 4);
  le(2, 2);
  le(16, 2);
  out += "data";
  le(samples * 2, 4);
  // A square wave of 40 samples a period, 200 Hz at this rate. The mask keeps the low 16 bits of
  // the two's complement, so -500 is written as 0xFE0C.
  for (int i = 0; i < samples; ++i) le(static_cast<unsigned>((i % 40 < 20 ? 500 : -500) & 0xFFFF), 2);
  return out;
}

// The mixer on SDL's silent device, so the tests run on machines without sound.
class MixerAudioSinkTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // Has to come before the sink opens, as SDL reads the driver's name when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Content().Write("Sounds/Tone.wav", Wav(2.0));
    Content().Write("Sounds/Pip.wav", Wav(1.0));
    auto sink = MixerAudioSink::Open(World().Resources());
    if (!sink) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    // The service owns the sink after the move below; this plain pointer is only for asking it
    // questions and is valid until TearDown replaces the sink.
    _sink = sink.get();
    World().Service<engine::Audio>().SetSink(std::move(sink));
    _source = &World().CreateObject("Speaker").AddComponent<AudioSource>();
    _source->PlayOnAwake = false;
  }
  void TearDown() override { World().Service<engine::Audio>().SetSink(nullptr); }

  std::shared_ptr<const AudioClip> Clip(const char* path) {
    auto clip = AudioClip::Load(World().Resources(), path);
    EXPECT_NE(clip, nullptr) << path;
    return clip;
  }

  MixerAudioSink* _sink = nullptr;
  AudioSource* _source = nullptr;
};

TEST_F(MixerAudioSinkTest, ASourcePlaysOnAChannelWithItsVolumeUntilStopped) {
  _source->Clip = Clip("Sounds/Tone");
  _source->SetVolume(0.5f);
  _source->Play();
  const int channel = _sink->ClipChannel(*_source);
  // Stops the test here, because SDL_mixer takes channel -1 to mean all channels.
  ASSERT_GE(channel, 0);
  // A volume of -1 only reads the current one: 64 of 128 here.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  _source->SetVolume(0.25f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  _source->Play();  // again: the clip starts over on one channel, not two
  EXPECT_GE(_sink->ClipChannel(*_source), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  _source->Stop();
  EXPECT_EQ(_sink->ClipChannel(*_source), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioSinkTest, OneShotsPlayOverTheClipAndStopWithIt) {
  _source->Clip = Clip("Sounds/Tone");
  _source->Play();
  const auto pip = Clip("Sounds/Pip");
  _source->PlayOneShot(pip, 0.5f);
  _source->PlayOneShot(pip);
  EXPECT_EQ(_sink->OneShotsSounding(*_source), 2);
  // The clip and its two one-shots, each on a channel of its own.
  EXPECT_EQ(Mix_Playing(-1), 3);
  _source->Stop();
  EXPECT_EQ(_sink->OneShotsSounding(*_source), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioSinkTest, TheMasterVolumeIsTheMixers) {
  World().Service<engine::Audio>().SetMasterVolume(0.5f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  World().Service<engine::Audio>().SetMasterVolume(1.0f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(MixerAudioSinkTest, AnUndecodableSoundIsWarnedOnceAndABlipPlaysOnceInstead) {
  // The model knows the clip (its header read), but the data is not there to decode.
  _source->Clip = std::make_shared<AudioClip>("Gone", "Sounds/Gone", 3.0f);
  _source->SetLoop(true);
  _source->Play();
  _source->Play();
  EXPECT_EQ(Log.Count("Sound unreadable: Sounds/Gone (no such file); a blip plays instead"), 1);
  const int channel = _sink->ClipChannel(*_source);
  ASSERT_GE(channel, 0) << "the stand-in sounds";
  // The limit is 88200 bytes, one second of 16-bit stereo at 22050 Hz.
  EXPECT_LT(Mix_GetChunk(channel)->alen, 22050u * 4u) << "a short blip, not the clip's three seconds";
}

}  // namespace
