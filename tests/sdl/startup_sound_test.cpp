// Sounds cost nothing before they are first played: a short one is decoded when it first plays
// and sounds in that same frame; music streams from its file instead of being decoded whole.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/mixer_audio_sink.h"
#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/files.h"
#include "support/world_fixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::sdl::MixerAudioSink;

namespace {

// The mixer on SDL's silent device over two of the game's own sounds: a jump and a world's music.
class StartupSoundTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // Must be set before the sink opens the audio device, because SDL reads the driver's name when
    // its audio starts. The 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& [from, to] :
         {std::pair{"Sounds/Jump.ogg", "Sounds/Jump.ogg"}, std::pair{"Sounds/Music/Orion.ogg", "Sounds/Music.ogg"}}) {
      const auto bytes = engine::Files::ReadAll(testing_support::ProjectContent() / from);
      ASSERT_TRUE(bytes) << from;
      Content().Write(to, *bytes);
    }
    auto sink = MixerAudioSink::Open(World().Resources());
    if (!sink) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    // The pointer is taken before the move, after which the audio service owns the sink and _sink
    // only borrows it.
    _sink = sink.get();
    World().Service<engine::Audio>().SetSink(std::move(sink));
  }
  // Googletest also runs this after a skipped or failed SetUp, when no sink may have been set.
  void TearDown() override { World().Service<engine::Audio>().SetSink(nullptr); }

  // PlayOnAwake is off so that a sound starts only when a test plays it. The clip is checked with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  AudioSource& Speaker(const char* clip) {
    auto& source = World().CreateObject("Speaker").AddComponent<AudioSource>();
    source.PlayOnAwake = false;
    source.Clip = AudioClip::Load(World().Resources(), clip);
    EXPECT_NE(source.Clip, nullptr) << clip;
    return source;
  }

  MixerAudioSink* _sink = nullptr;
};

// There is no Step between Play and the checks, so Play itself has to decode the clip and put it
// on a channel.
TEST_F(StartupSoundTest, ASoundFirstPlayedLateIsDecodedThenAndSoundsInThatFrame) {
  AudioSource& jump = Speaker("Sounds/Jump");
  StepSeconds(2.0);
  EXPECT_EQ(_sink->LoadSeconds(), 0.0) << "nothing is decoded before it plays";
  jump.Play();
  EXPECT_GT(_sink->LoadSeconds(), 0.0);
  EXPECT_GE(_sink->ClipChannel(jump), 0) << "it sounds in the frame it was played";
  EXPECT_FALSE(_sink->Streaming(jump)) << "a short sound is decoded, not streamed";
}

TEST_F(StartupSoundTest, MusicStreamsFromTheFrameItIsPlayedWithItsVolumeUntilStopped) {
  AudioSource& music = Speaker("Sounds/Music");
  // Guards the test's premise: the music has to be longer than StreamAbove for the streaming
  // checks to mean anything.
  ASSERT_GT(music.Clip->Length(), MixerAudioSink::StreamAbove);
  Step(30);
  World().Service<engine::Audio>().SetMasterVolume(0.5f);
  music.SetVolume(0.5f);
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(_sink->Streaming(music));
  EXPECT_EQ(_sink->ClipChannel(music), -1) << "no channel holds it decoded";
  // Passing -1 asks for the volume without changing it. Here 0.5 times 0.5 of 128 is 32; with the
  // master back at 1 it becomes 64, without a Step in between.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "the source's volume times the master volume";
  World().Service<engine::Audio>().SetMasterVolume(1.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  music.SetLoop(false);
  EXPECT_TRUE(_sink->Streaming(music)) << "turning the loop off lets the pass play on";
  music.Stop();
  EXPECT_FALSE(_sink->Streaming(music));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(StartupSoundTest, MusicPlayedAsAOneShotStreamsOverTheSourcesClipUntilTheSourceStops) {
  AudioSource& speaker = Speaker("Sounds/Jump");
  const auto music = AudioClip::Load(World().Resources(), "Sounds/Music");
  ASSERT_NE(music, nullptr);
  speaker.PlayOneShot(music, 0.5f);
  EXPECT_TRUE(_sink->Streaming(speaker));
  EXPECT_EQ(_sink->OneShotsSounding(speaker), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  speaker.Play();  // the source's own clip starts beside it
  EXPECT_TRUE(_sink->Streaming(speaker));
  EXPECT_GE(_sink->ClipChannel(speaker), 0);
  // The stream stays at 64; following the source it would drop to 16. Stop, unlike SetVolume, does
  // reach the one-shot.
  speaker.SetVolume(0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "a one-shot keeps the volume it started with";
  speaker.Stop();
  EXPECT_FALSE(_sink->Streaming(speaker));
  EXPECT_EQ(_sink->OneShotsSounding(speaker), 0);
}

// SDL_mixer plays one music stream at a time, so of two sources with the same long clip the later
// one falls back to a decoded channel. That choice is made at each Play: once the first has
// stopped, playing the second again moves it to the stream and gives up its channel.
TEST_F(StartupSoundTest, ASecondLongClipWhileTheStreamIsTakenPlaysDecodedBesideIt) {
  AudioSource& first = Speaker("Sounds/Music");
  AudioSource& second = Speaker("Sounds/Music");
  first.Play();
  second.Play();
  EXPECT_TRUE(_sink->Streaming(first));
  EXPECT_FALSE(_sink->Streaming(second));
  EXPECT_GE(_sink->ClipChannel(second), 0);
  first.Stop();
  second.Play();  // the stream is free again
  EXPECT_TRUE(_sink->Streaming(second));
  EXPECT_EQ(_sink->ClipChannel(second), -1);
}

}  // namespace
