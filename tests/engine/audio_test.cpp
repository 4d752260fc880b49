/*
 * Makes small WAV and Ogg files in memory, writes them to the fixture's content folder and checks
 * the length, rate and channels that AudioClip::Load reads from them, or the reason it gives for
 * refusing them. The later tests need no files: they build clips directly, attach them to an
 * AudioSource and step the world frame by frame, 60 frames to the second. Playback is therefore
 * checked by counting frames, and a recording sink checks which calls reach the audio output and
 * in what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_source.h"
#include "support/world_fixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// --- sound files made byte by byte ---

std::string Little(std::uint64_t value, int bytes) {
  // Bytes go out lowest first, as both formats store their numbers: Little(300, 2) gives 0x2C,
  // 0x01. Whatever does not fit in the given count is dropped, and the count must not pass 8, the
  // width of the shifted value.
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The size field holds the body's own length without the padding: a body of "abc" is announced as
// 3 bytes but takes up 4. A reader has to skip the extra byte to find the next chunk.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + Little(body.size(), 4) + body;
  if (body.size() % 2 == 1) chunk += '\0';  // chunks are padded to even sizes
  return chunk;
}

// The body is 16 bytes long and begins with format tag 1, plain PCM. The block is the size of one
// frame over all channels, so 22050 Hz, mono, 16 bits gives a block of 2 and 44100 bytes per
// second. Zero channels give a block of 0, which a case below relies on.
std::string Format(int rate, int channels, int bits) {
  const int block = channels * bits / 8;
  return Chunk("fmt ", Little(1, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * block, 4) +
                           Little(block, 2) + Little(bits, 2));
}

// The size counts "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size itself.
std::string Riff(const std::string& chunks) { return "RIFF" + Little(4 + chunks.size(), 4) + "WAVE" + chunks; }

// A frame is one sample for each channel, so the length in seconds is frames / rate: 11025 frames
// at 22050 Hz last 0.5 s. Chunks passed in `before` land ahead of the format, where a reader has
// to step over them.
std::string Wav(int rate, int channels, int bits, std::size_t frames, const std::string& before = {}) {
  return Riff(before + Format(rate, channels, bits) +
              Chunk("data", std::string(frames * static_cast<std::size_t>(channels * bits / 8), '\0')));
}

// A packet's length is stored as a run of 255s closed by one value below 255: 600 becomes 255,
// 255, 90, and exactly 255 becomes 255, 0. The number of these values must fit in one byte, so a
// packet may hold at most 65024 bytes; the 65000 used below needs all 255 of them. The checksum is
// left at zero.
std::string OggPage(std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence, const std::string& packet) {
  std::string lacing;
  std::size_t left = packet.size();
  for (; left >= 255; left -= 255) lacing += static_cast<char>(255);
  lacing += static_cast<char>(left);
  return "OggS" + std::string(1, '\0') + std::string(1, '\0') + Little(granule, 8) + Little(serial, 4) +
         Little(sequence, 4) + Little(0, 4) + static_cast<char>(lacing.size()) + lacing + packet;
}

// The channel count lands at byte 11 and the rate at byte 12. The literal is given its length of 7
// so that the constructor copies exactly those bytes.
std::string VorbisHead(int rate, int channels) {
  return std::string("\x01vorbis", 7) + Little(0, 4) + static_cast<char>(channels) + Little(rate, 4) +
         std::string(12, '\0') + "\xB8\x01";
}

// The channel count is fixed at 2. The rate written here is only that of the original input, since
// Opus counts its granules at 48 kHz whatever it says; the pre-skip is the number of leading
// samples to leave out of the length.
std::string OpusHead(int preSkip, int rate) {
  return "OpusHead" + std::string(1, '\x01') + std::string(1, '\x02') + Little(preSkip, 2) + Little(rate, 4) +
         std::string(3, '\0');
}

// A first page with the stream's head, filler pages, and a last page at `granule`.
std::string Ogg(const std::string& head, std::uint64_t granule, std::size_t filler = 100) {
  // All three pages share serial 7, which tells them from another stream's pages. The middle page
  // carries half the granule, so a reader that stopped there would report half the length.
  return OggPage(0, 7, 0, head) + OggPage(granule / 2, 7, 1, std::string(filler, 'x')) +
         OggPage(granule, 7, 2, std::string(50, 'y'));
}

// A sound file and what must be read from it, with Length in seconds and Frequency in Hz. File
// carries its ending, while the test loads the path without one.
struct ClipCase {
  // Becomes part of the test's name, so it must be unique in its suite and hold no spaces or
  // punctuation.
  const char* Name;
  std::string Bytes;
  const char* File;
  float Length;
  int Frequency;
  int Channels;
};
// Test names come from Name; printing the bytes would only clutter the listing.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.Name; }

class AudioClipTest : public testing_support::WorldFixture, public testing::WithParamInterface<ClipCase> {};

TEST_P(AudioClipTest, LengthComesFromTheHeader) {
  const ClipCase& c = GetParam();
  Content().Write(c.File, c.Bytes);
  std::string error;
  // The path has no ending, so the loader itself has to find the .wav or .ogg file.
  const auto clip = AudioClip::Load(World().Resources(), "Sounds/Jump", &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->Name(), "Jump");
  EXPECT_EQ(clip->Path(), "Sounds/Jump");
  EXPECT_NEAR(clip->Length(), c.Length, 1e-6);
  EXPECT_EQ(clip->Frequency(), c.Frequency);
  EXPECT_EQ(clip->Channels(), c.Channels);
}

// Lengths follow from the bytes: WavStereo8 holds 4000 bytes, which at 2 bytes a frame and 8000 Hz
// is 0.25 s. WavSizeUnknown has 250 real bytes at 1000 a second, also 0.25 s. Opus gives (48312 -
// 312) / 48000 = 1 s while still reporting 16000 Hz. In OggLongerThanOneWindow the last page of
// stream 7 says 24000 / 8000 = 3 s; taking the file's very last page, from stream 9, would give 9
// / 8000.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipTest,
    testing::Values(ClipCase{"WavMono16", Wav(22050, 1, 16, 11025), "Sounds/Jump.wav", 0.5f, 22050, 1},
                    ClipCase{"WavStereo8", Wav(8000, 2, 8, 2000), "Sounds/Jump.wav", 0.25f, 8000, 2},
                    ClipCase{"WavWithOddChunkFirst", Wav(44100, 1, 16, 44100, Chunk("LIST", "abc")), "Sounds/Jump.wav",
                             1.0f, 44100, 1},
                    // A stream's data chunk may claim more than the file holds: the file's end decides.
                    ClipCase{"WavSizeUnknown",
                             Riff(Format(1000, 1, 8) + "data" + Little(0xFFFFFFFFu, 4) + std::string(250, '\0')),
                             "Sounds/Jump.wav", 0.25f, 1000, 1},
                    ClipCase{"OggVorbis", Ogg(VorbisHead(44100, 2), 88200), "Sounds/Jump.ogg", 2.0f, 44100, 2},
                    ClipCase{"OpusCountsAt48kWithoutPreSkip", Ogg(OpusHead(312, 16000), 48000 + 312), "Sounds/Jump.ogg",
                             1.0f, 16000, 2},
                    // The last page lies beyond the first window searched from the end.
                    // The last page lies beyond the first window searched from the end, behind pages of
                    // another stream.
                    ClipCase{"OggLongerThanOneWindow",
                             Ogg(VorbisHead(8000, 1), 24000, 65000) + OggPage(5, 9, 0, std::string(65000, 'z')) +
                                 OggPage(9, 9, 1, std::string(65000, 'z')),
                             "Sounds/Jump.ogg", 3.0f, 8000, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Error is the bare reason; the test puts "sound", the file's full path and a colon in front of
// it.
struct BadClipCase {
  const char* Name;
  std::string Bytes;
  const char* Error;
};
void PrintTo(const BadClipCase& c, std::ostream* os) { *os << c.Name; }

class AudioBadClipTest : public testing_support::WorldFixture, public testing::WithParamInterface<BadClipCase> {};

TEST_P(AudioBadClipTest, UnreadableSoundIsRefusedWithItsReason) {
  // The ending follows the first bytes, so the empty file and the text are stored as .wav and have
  // to be refused for their content.
  const std::string file = std::string("Sounds/Bad.") + (GetParam().Bytes.starts_with("OggS") ? "ogg" : "wav");
  Content().Write(file, GetParam().Bytes);
  std::string error;
  EXPECT_EQ(AudioClip::Load(World().Resources(), "Sounds/Bad", &error), nullptr);
  EXPECT_EQ(error, "sound " + (Content().Path() / file).string() + ": " + GetParam().Error);
}

// WavCutInFormat announces 16 bytes but brings 3. A granule with all bits set means that no packet
// ends on the page, so it gives no length. OggCut passes its length of 6 because the literal holds
// zero bytes, at which a plain conversion would stop.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioBadClipTest,
    testing::Values(
        BadClipCase{"Empty", "", "not a WAV or Ogg file"},
        BadClipCase{"Text", "hello, this is no sound", "not a WAV or Ogg file"},
        BadClipCase{"WavWithoutData", Riff(Format(8000, 1, 8)), "WAV file without data"},
        BadClipCase{"WavDataFirst", Riff(Chunk("data", "ab") + Format(8000, 1, 8)), "WAV data before its format"},
        BadClipCase{"WavNoChannels", Riff(Format(8000, 0, 8) + Chunk("data", "ab")), "WAV format is empty"},
        BadClipCase{"WavCutInFormat", Riff("fmt " + Little(16, 4) + "abc"), "WAV format chunk too short"},
        BadClipCase{"OggOtherCodec", Ogg("\x01theora-ish header bytes", 100), "Ogg stream is neither Vorbis nor Opus"},
        BadClipCase{"OggOnlyUnfinishedPages", OggPage(0xFFFFFFFFFFFFFFFFull, 7, 0, VorbisHead(8000, 1)),
                    "Ogg stream without a final page"},
        BadClipCase{"OggCut", std::string("OggS\0\0", 6), "Ogg page cut short"}),
    [](const auto& info) { return std::string(info.param.Name); });

class AudioLoadTest : public testing_support::WorldFixture {};

TEST_F(AudioLoadTest, MissingSoundIsNamed) {
  Content().Write("Sounds/Jump.json", "{}");  // not a sound, whatever its name
  std::string error;
  EXPECT_EQ(AudioClip::Load(World().Resources(), "Sounds/Jump", &error), nullptr);
  // With no file found, the message quotes the path as asked for and names the content folder
  // instead of a file.
  EXPECT_EQ(error, "no sound 'Sounds/Jump' in " + Content().Path().string());
}

TEST_F(AudioLoadTest, SceneSourceTakesItsClipByPathAndGoesOnSilentWithoutAMissingOrJunkOne) {
  // The file name has spaces, which must survive the lookup, and 1500 granules at 1000 Hz make the
  // 1.5 s expected at the end.
  Content().Write("Sounds/Buck Onderzoek Einde.ogg", Ogg(VorbisHead(1000, 1), 1500));
  Content().Write("Sounds/Junk.wav", "RIFX\xff\x01junk");
  // The type "AudioSource" in a scene is known only once its components are registered, so this
  // precedes the first load.
  engine::RegisterAudioComponents(World().Components());
  const auto scene = [](const char* clip) {
    return Json{{"objects", {{{"name", "Music"}, {"components", {{{"type", "AudioSource"}, {"Clip", clip}}}}}}}};
  };
  const std::pair<const char*, std::string> silent[] = {
      {"Sounds/Nothing", "no sound 'Sounds/Nothing' in " + Content().Path().string()},
      {"Sounds/Junk", "sound " + (Content().Path() / "Sounds/Junk.wav").string() + ": not a WAV or Ogg file"},
  };
  for (const auto& [clip, why] : silent) {
    SCOPED_TRACE(clip);
    // Emptied in each round, so that the count of one line below covers this load alone.
    Log.Clear();
    ASSERT_TRUE(World().LoadSceneObjects(scene(clip), "Scenes/Test"));
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Level, engine::LogLevel::Warning);
    EXPECT_EQ(Log.Lines()[0].Text, "Scenes/Test: Music: AudioSource: " + why + "; going on without it");
    EXPECT_EQ(World().Find("Music")->GetComponent<AudioSource>()->Clip, nullptr);
    // The next round makes a "Music" of its own and finds it by name, so this one has to be gone
    // first.
    World().Destroy(World().Find("Music"));
    Step();
  }

  ASSERT_TRUE(World().LoadSceneObjects(scene("Sounds/Buck Onderzoek Einde"), "Scenes/Test"));
  const auto* source = World().Find("Music")->GetComponent<AudioSource>();
  ASSERT_NE(source->Clip, nullptr);
  EXPECT_EQ(source->Clip->Name(), "Buck Onderzoek Einde");
  EXPECT_FLOAT_EQ(source->Clip->Length(), 1.5f);
  // Play is not called here: the loader has set the clip by the time the source awakes, and the
  // scene leaves PlayOnAwake at its default.
  EXPECT_TRUE(source->IsPlaying()) << "plays on awake";
}

// --- the source model ---

class Recording : public engine::AudioSink {
 public:
  // Keeps a reference to the caller's list, which must outlive every call made to the sink.
  explicit Recording(std::vector<std::string>& out) : _out(out) {}
  void Play(const AudioSource& s) override { _out.push_back("play " + s.Clip->Name()); }
  void Stop(const AudioSource&) override { _out.push_back("stop"); }
  void PlayOneShot(const AudioSource&, const AudioClip& clip, float scale) override {
    // std::to_string writes six decimals, and the first three characters keep one of them:
    // 0.500000 becomes "0.5". This suits values below 10 only.
    _out.push_back("shot " + clip.Name() + " " + std::to_string(scale).substr(0, 3));
  }
  void Changed(const AudioSource& s) override { _out.push_back("volume " + std::to_string(s.Volume()).substr(0, 3)); }
  void MasterVolumeChanged(float volume) override { _out.push_back("master " + std::to_string(volume).substr(0, 3)); }

 private:
  std::vector<std::string>& _out;
};

class AudioSourceTest : public testing_support::WorldFixture {
 protected:
  // The source awakes inside AddComponent, before PlayOnAwake and Clip are set. Asking for
  // playOnAwake therefore starts nothing until the object is next activated.
  AudioSource& Source(bool playOnAwake = false) {
    GameObject& o = World().CreateObject("Speaker");
    auto& source = o.AddComponent<AudioSource>();
    source.PlayOnAwake = playOnAwake;
    source.Clip = beep;
    return source;
  }

  // At 60 frames a second the beep lasts 30 frames and the chirp 15; the step counts in the tests
  // below rest on these numbers.
  std::shared_ptr<const AudioClip> beep = std::make_shared<AudioClip>("Beep", "Sounds/Beep", 0.5f);
  std::shared_ptr<const AudioClip> chirp = std::make_shared<AudioClip>("Chirp", "Sounds/Chirp", 0.25f);
};

class AudioTimeScaleTest : public AudioSourceTest, public testing::WithParamInterface<float> {};

TEST_P(AudioTimeScaleTest, ClipStopsAfterItsLengthOfRealTimeWhateverTheTimeScale) {
  World().Time().SetTimeScale(GetParam());
  AudioSource& source = Source();
  source.Play();
  // One frame short of the beep's 30, so the next single step must end it and set its time back to
  // 0.
  Step(29);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 29.0 / 60.0, 1e-5);
  Step();
  EXPECT_FALSE(source.IsPlaying()) << "0.5 s have passed";
  EXPECT_EQ(source.Time(), 0.0f);
}

// If the clip ran on scaled time, 0.0001 would leave it playing after 30 frames and 3 would end it
// after 10.
INSTANTIATE_TEST_SUITE_P(Scales, AudioTimeScaleTest, testing::Values(1.0f, 0.0001f, 3.0f));

TEST_F(AudioSourceTest, LoopingClipPlaysOnAndWrapsItsTime) {
  AudioSource& source = Source();
  source.SetLoop(true);
  source.Play();
  // 40 frames are one full round of 30 and 10 more. With looping switched off, the 20 that follow
  // complete the second round.
  Step(40);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 10.0 / 60.0, 1e-5);
  source.SetLoop(false);
  Step(20);
  EXPECT_FALSE(source.IsPlaying()) << "the loop under way is the last";
}

TEST_F(AudioSourceTest, PitchPlaysFasterOrSlower) {
  AudioSource& source = Source();
  // Double pitch plays the 30 frames of the beep in 15. A negative pitch is held at 0.
  source.SetPitch(2);
  source.Play();
  Step(15);
  EXPECT_FALSE(source.IsPlaying());
  source.SetPitch(-1);
  EXPECT_EQ(source.Pitch(), 0.0f);
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndStopSilencesAtOnce) {
  AudioSource& source = Source();
  source.Play();
  Step(20);
  source.Play();
  // Without the restart 40 frames would have passed, more than the beep's 30.
  Step(20);
  EXPECT_TRUE(source.IsPlaying()) << "restarted 20 frames ago";
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipWithoutReplacingIt) {
  AudioSource& source = Source();
  source.PlayOneShot(chirp);
  EXPECT_EQ(source.Clip, beep);
  EXPECT_TRUE(source.IsPlaying());
  // IsPlaying counts one-shots as well: the source's own clip was not started, yet it reports
  // playing until the chirp's 15th frame.
  Step(14);
  EXPECT_TRUE(source.IsPlaying());
  Step();
  EXPECT_FALSE(source.IsPlaying()) << "the chirp lasts 0.25 s";

  source.Play();
  source.PlayOneShot(chirp);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying()) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, SourceThatCannotSoundWarnsAndStaysSilent) {
  AudioSource& source = Source();
  source.GetGameObject().SetActive(false);
  source.Play();
  source.PlayOneShot(chirp);
  EXPECT_FALSE(source.IsPlaying());
  source.GetGameObject().SetActive(true);
  source.PlayOneShot(nullptr);
  source.Clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  // The list is exact: Play and PlayOneShot each warn on the inactive object and the null one-shot
  // warns too, but Play with no Clip stays silent without a word.
  EXPECT_THAT(Log.Texts(), ElementsAre("[Audio] Can not play a disabled audio source: Speaker",
                                       "[Audio] Can not play a disabled audio source: Speaker",
                                       "[Audio] PlayOneShot without a clip: Speaker"));
}

TEST_F(AudioSourceTest, DeactivationStopsAndActivationPlaysOnAwake) {
  AudioSource& source = Source(true);
  EXPECT_FALSE(source.IsPlaying()) << "the clip was set after the source awoke";
  source.GetGameObject().SetActive(false);
  source.GetGameObject().SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  source.GetGameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  source.GetGameObject().SetActive(true);
  World().Destroy(&source.GetGameObject());
  // Longer than the beep's 30 frames, so the moment at which it would have ended passes after the
  // source is gone.
  Step(40);  // a source destroyed while playing has left the audio clock
}

TEST_F(AudioSourceTest, SinkHearsEveryChangeWhilePlaying) {
  std::vector<std::string> heard;
  auto& audio = World().Service<engine::Audio>();
  // The audio service takes ownership of the sink and at once tells it the master volume, hence
  // the leading "master 1.0".
  audio.SetSink(std::make_unique<Recording>(heard));
  AudioSource& source = Source();
  source.SetVolume(0.5f);  // not playing: nothing to tell
  source.Play();
  source.SetVolume(2);
  source.PlayOneShot(chirp, 0.5f);
  audio.SetMasterVolume(-1);
  source.Stop();
  source.Stop();
  // Volumes are held within 0 and 1, so 2 arrives as 1.0 and the master's -1 as 0.0. The second
  // Stop finds nothing playing and is not passed on.
  EXPECT_THAT(heard, ElementsAre("master 1.0", "play Beep", "volume 1.0", "shot Chirp 0.5", "master 0.0", "stop"));
  EXPECT_EQ(audio.MasterVolume(), 0.0f);
}

}  // namespace
