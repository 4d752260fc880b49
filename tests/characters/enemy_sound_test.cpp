// An enemy's call when it sees the avatar comes from its exclamation animation's event, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/audio_sink.h"
#include "platform/audio_source.h"

namespace padvinder::enemy_test {
namespace {

constexpr Vector3 Post{1, 0, 0};

// Notes the clip of every sound started.
class PlayedClips final : public engine::AudioSink {
 public:
  explicit PlayedClips(std::vector<std::string>& out) : _out(out) {}
  void Play(const engine::AudioSource& source) override { _out.push_back(source.Clip->Name()); }
  void Stop(const engine::AudioSource& /*source*/) override {}
  void PlayOneShot(const engine::AudioSource& /*s*/, const engine::AudioClip& clip, float /*scale*/) override {
    _out.push_back(clip.Name());
  }
  void Changed(const engine::AudioSource& /*source*/) override {}
  void MasterVolumeChanged(float /*volume*/) override {}

 private:
  std::vector<std::string>& _out;
};

TEST_F(EnemyFixture, EnemyThatSeesTheAvatarCallsOnceFromItsExclamation) {
  std::vector<std::string> played;
  World().Service<engine::Audio>().SetSink(std::make_unique<PlayedClips>(played));
  RealSounds = true;
  AddLine(9);
  Load();
  PlaceAvatar(Post + Vector3(2, 0, 0));
  // The enemy template's mark: it shows for longer than the delay before the chase.
  EnemyParts enemy = MakeEnemy(Post, 90, Behaviour::Idle, [](EnemyParts& e) {
    e.Exclamation->Duration = 0.8f;
    e.Exclamation->StartLifetime = 0.8f;
  });
  ASSERT_TRUE(StepUntil([&] { return enemy.AI->SeesPlayer(); }, 0.1));
  EXPECT_TRUE(enemy.Animator->IsInState("Exclamation"));
  EXPECT_EQ(played, std::vector<std::string>{"Enemy_SeePlayer"}) << "in the frame it first sees the avatar";
  ASSERT_TRUE(StepUntilBehaviour(enemy, Behaviour::Chasing, 2));
  StepSeconds(0.5);
  EXPECT_EQ(std::count(played.begin(), played.end(), "Enemy_SeePlayer"), 1);
}

}  // namespace
}  // namespace padvinder::enemy_test
