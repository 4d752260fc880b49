// The level's music chain.

#include <gtest/gtest.h>

#include "game_controller_fixture.h"
#include "platform/audio_source.h"
#include "platform/world.h"

namespace padvinder::level_test {
namespace {

// Checks how a level moves from one music track to the next, with silent clips short enough to run
// out during a test: A lasts 1 s, B and the final clip 0.5 s. Load builds a level with the
// playlist A, B and, if asked, makes its music source one that already holds the final clip.
class MusicTest : public GameControllerFixture {
 protected:
  MusicTest() {
    WriteSound("A", 1);
    WriteSound("B", 0.5);
    WriteSound("Buck Onderzoek Einde", 0.5);
  }
  GameController& Load(bool finalClip) {
    LevelSetup setup;
    setup.Controller["LevelMusic"] = Json::array({"Sounds/A", "Sounds/B"});
    if (finalClip) {
      setup.Objects.push_back({{"name", "Final"},
                               {"components", Json::array({{{"type", "AudioSource"},
                                                            {"PlayOnAwake", false},
                                                            {"Clip", "Sounds/Buck Onderzoek Einde"}}})}});
      setup.Controller["LevelAudioSource"] = "Final";
    }
    return LoadLevel(setup);
  }
};

TEST_F(MusicTest, ThePlaylistLoopsTrackAfterTrack) {
  GameController& controller = Load(false);
  EXPECT_EQ(controller.CurrentMusic(), 0);
  EXPECT_TRUE(controller.LevelAudioSource->IsPlaying());
  StepSeconds(1.1);
  EXPECT_EQ(controller.CurrentMusic(), 1);
  // 1.1 + 0.5 = 1.6 s is past both tracks (1.5 s), so the index wraps from 1 to 0.
  StepSeconds(0.5);
  EXPECT_EQ(controller.CurrentMusic(), 0);
  EXPECT_TRUE(controller.LevelAudioSource->IsPlaying());
}

TEST_F(MusicTest, TheChainGoesOnWhileTheMenuSlowsTheGame) {
  GameController& controller = Load(false);
  // At this scale 1.1 s is about 0.0001 s of game time, so the chain must follow unscaled time.
  World().Time().SetTimeScale(0.0001f);
  StepSeconds(1.1);
  EXPECT_EQ(controller.CurrentMusic(), 1);
}

TEST_F(MusicTest, TheFinalClipPlaysTheFirstTrackOnceAndStops) {
  GameController& controller = Load(true);
  StepSeconds(1.1);
  EXPECT_EQ(controller.CurrentMusic(), 0);
  // At 2.1 s a looping playlist would be sounding A again, from 1.5 to 2.5 s.
  StepSeconds(1);
  EXPECT_FALSE(controller.LevelAudioSource->IsPlaying());
}

}  // namespace
}  // namespace padvinder::level_test
