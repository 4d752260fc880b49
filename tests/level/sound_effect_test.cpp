// The characters' sound players: clips by name, the delayed boost, footsteps, and the drone's
// beeps, cheers and alarm.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agents/agent_components.h"
#include "characters/character_level_control.h"
#include "level/drone_sound_effect.h"
#include "level/enemy_sound_effect.h"
#include "level/player_sound_effect.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/state_machine_behaviour_registry.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using Clip = SoundEffect::Clip;
using testing_support::CaseName;

// The third argument is the clip's length in seconds, so these clips last half a second. That is
// long enough to be still playing at the checks made shortly after a start.
Clip Named(const std::string& name) { return std::make_shared<const engine::AudioClip>(name, "Sounds/" + name, 0.5f); }

std::vector<Clip> Clips(const std::vector<std::string>& names) {
  std::vector<Clip> clips;
  for (const std::string& name : names) clips.push_back(Named(name));
  return clips;
}

// Stands in for the level's control and counts the progress checks asked of it. The other
// overrides do nothing or give a fixed answer, so a test sees the drone's calls without any level
// behind them.
class FakeController final : public CharacterLevelControl {
 public:
  int ProgressChecks = 0;

  void CheckPlayerProgress() override { ++ProgressChecks; }
  [[nodiscard]] const std::string& CurrentLevel() const override { return _level; }
  void RefreshHelpSteps(ActionableIds::ID /*id*/, bool /*state*/) override {}
  [[nodiscard]] bool CheckHelp(ActionableIds::ID /*id*/) const override { return false; }
  void SaveCheckpoint(engine::Vector3 /*checkpointPos*/) override {}
  void SetCameraFocus(engine::Vector3 /*position*/, engine::Vector3 /*rotation*/, engine::Collider& /*c*/) override {}
  void EndLevel() override {}

 private:
  std::string _level = "01_Orion_03";
};

class SoundTest : public testing_support::WorldFixture {
 protected:
  // Set on the source before anything plays, so a changed or an untouched volume can be told apart
  // afterwards.
  static constexpr float QuietVolume = 0.2f;

  // A sound player of type T on a new object with a quiet source holding the clip "Before";
  // `configure` sets its clip lists before it wakes.
  template <class T>
  T& Make(std::vector<std::string> named, const std::function<void(T&)>& configure = {}) {
    engine::GameObject& object = World().CreateObject("Sounding");
    // Kept inactive while it is put together, because the player builds its Sounds map from the
    // clip lists on waking. Lists filled in after SetActive(true) would come too late for the
    // lookups by name.
    object.SetActive(false);
    // Source follows the latest Make. A test that builds two players must save the first pointer
    // before the second call.
    Source = &object.AddComponent<engine::AudioSource>();
    Source->PlayOnAwake = false;
    Source->Clip = Named("Before");
    Source->SetVolume(QuietVolume);
    auto& sounds = object.AddComponent<T>();
    sounds._audioClips = Clips(named);
    // Runs after _audioClips is filled, so it may also replace that list, as the test of a doubled
    // name does.
    if (configure) configure(sounds);
    object.SetActive(true);
    return sounds;
  }
  // A source keeps its clip after it stops, so the clip's name alone would not tell whether it
  // sounds. "nothing" marks the silent case.
  [[nodiscard]] std::string Playing() const { return Source->IsPlaying() ? Source->Clip->Name() : "nothing"; }

  engine::AudioSource* Source = nullptr;
};

struct NamedCase {
  const char* Name;
  const char* Clip;
  bool Enemy;
  // A lambda without captures converts to this plain pointer. It takes the base type, so one table
  // serves both the player's and the enemy's class.
  void (*Play)(SoundEffect&);
};

class NamedSoundTest : public SoundTest, public testing::WithParamInterface<NamedCase> {
 protected:
  SoundEffect& MakeFor(std::vector<std::string> named) {
    if (GetParam().Enemy) return Make<EnemySoundEffect>(std::move(named));
    return Make<PlayerSoundEffect>(std::move(named));
  }
};

TEST_P(NamedSoundTest, PlaysItsClipAtTheSoundVolume) {
  // "Jump" comes first in the list, so a player that took the first clip instead of looking up the
  // name would fail.
  SoundEffect& sounds = MakeFor({"Jump", GetParam().Clip});
  GetParam().Play(sounds);
  EXPECT_EQ(Playing(), GetParam().Clip);
  EXPECT_FLOAT_EQ(Source->Volume(), SoundEffect::Volume);
}

TEST_P(NamedSoundTest, AMissingClipIsLoggedAndChangesNothing) {
  SoundEffect& sounds = MakeFor({"Jump"});
  GetParam().Play(sounds);
  EXPECT_TRUE(Log.Contains(std::string("[Sound] ") + GetParam().Clip + " doesn't exist"));
  // The lookup has to fail before the source is touched: clip, volume and silence must all be as
  // Make left them.
  EXPECT_EQ(Source->Clip->Name(), "Before");
  EXPECT_FLOAT_EQ(Source->Volume(), QuietVolume);
  EXPECT_FALSE(Source->IsPlaying());
}

// PlayCollectOrb is reached by a reference cast to PlayerSoundEffect, which throws std::bad_cast
// on another type. That row therefore needs Enemy to be false.
INSTANTIATE_TEST_SUITE_P(
    Sounds, NamedSoundTest,
    testing::Values(NamedCase{"CollectiblePick", "Collectible_pick", false,
                              [](SoundEffect& s) { s.PlayCollectiblePick(); }},
                    NamedCase{"CollectOrb", "Collect_orb", false,
                              [](SoundEffect& s) { dynamic_cast<PlayerSoundEffect&>(s).PlayCollectOrb(); }},
                    NamedCase{"SeePlayer", "Enemy_SeePlayer", true, [](SoundEffect& s) { s.SeePlayer(); }}),
    CaseName());

struct EventCase {
  const char* Name;
  const char* Clip;
  // Seconds between the call and the sound. Zero skips the check that it is still silent.
  double Delay;
  void (*Play)(SoundEffect&);
};

class EventSoundTest : public SoundTest, public testing::WithParamInterface<EventCase> {};

TEST_P(EventSoundTest, PlaysWhenPresentAndIsSilentOtherwise) {
  const EventCase& c = GetParam();
  SoundEffect& with = Make<SoundEffect>({c.Clip});
  // Saved here because the next Make points Source at the player that lacks the clip.
  engine::AudioSource* withSource = Source;
  SoundEffect& without = Make<SoundEffect>({"Collect_orb"});
  c.Play(with);
  c.Play(without);
  if (c.Delay > 0) {
    // The two waits straddle the delay: silent 0.05 s before it, playing about 0.05 s after it.
    // The half-second clip cannot have ended by then.
    StepSeconds(c.Delay - 0.05);
    EXPECT_FALSE(withSource->IsPlaying()) << "too early";
  }
  StepSeconds(0.1);
  EXPECT_TRUE(withSource->IsPlaying());
  EXPECT_EQ(withSource->Clip->Name(), c.Clip);
  EXPECT_FALSE(Source->IsPlaying());
  // Unlike the sounds in NamedSoundTest, a missing clip is not logged here. The streamed text is
  // evaluated only on failure, so front() is not called on an empty log.
  EXPECT_TRUE(Log.Lines().empty()) << Log.Lines().front().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, EventSoundTest,
    testing::Values(EventCase{"TeleportDeparture", "TeleportDeparture", 0,
                              [](SoundEffect& s) { s.PlayTeleportDeparture(); }},
                    EventCase{"TeleportArrival", "TeleportArrival", 0, [](SoundEffect& s) { s.PlayTeleportArrival(); }},
                    EventCase{"Jump", "Jump", 0, [](SoundEffect& s) { s.PlayJump(); }},
                    EventCase{"Boost", "Boost", SoundEffect::BoostDelay, [](SoundEffect& s) { s.PlayBoost(); }}),
    CaseName());

TEST_F(SoundTest, AFootstepIsOneOfTheVariantsAtItsOwnVolume) {
  const std::vector<std::string> steps = {"Footstep_01", "Footstep_02", "Footstep_03"};
  SoundEffect& sounds = Make<SoundEffect>({}, [&](SoundEffect& s) { s._footSteps = Clips(steps); });
  std::set<std::string> heard;
  // The variants are picked at random, so the test needs enough draws to hear them all. With even,
  // independent picks, 30 draws miss one of the three about 16 times in a million. The set would
  // also expose "nothing" or a foreign clip.
  for (int i = 0; i < 30; ++i) {
    sounds.PlayFootStep();
    heard.insert(Playing());
  }
  EXPECT_EQ(heard, std::set<std::string>(steps.begin(), steps.end()));
  EXPECT_FLOAT_EQ(Source->Volume(), SoundEffect::FootStepVolume);
}

struct AvatarCase {
  const char* Name;
  const char* Controller;
};

// The avatar's sound player on an object playing its animation controller, standing.
class AvatarSoundTest : public SoundTest, public testing::WithParamInterface<AvatarCase> {
 protected:
  AvatarSoundTest() {
    // Registered before the controller is loaded and set. No avatar test calls PlayFootStep or
    // PlayCollectOrb itself, so the sounds they hear must come from the animator's states.
    RegisterAgentBehaviours(World().Service<engine::StateMachineBehaviourRegistry>());
    // Footsteps so short that each has ended before the next.
    Sounds = &Make<PlayerSoundEffect>({"Collect_orb"}, [](PlayerSoundEffect& s) {
      for (const char* name : {"Footstep_01", "Footstep_02"}) {
        s._footSteps.push_back(std::make_shared<const engine::AudioClip>(name, name, 0.01f));
      }
    });
    engine::Resources content(testing_support::ProjectContent());
    Animator = &Sounds->GetGameObject().AddComponent<engine::Animator>();
    Animator->SetController(engine::AnimatorController::Load(content, GetParam().Controller));
    Animator->Play("Idle");
    Step();
  }
  // Footsteps started during `seconds`.
  int FootstepsFor(double seconds) {
    int steps = 0;
    bool was = false;
    const double until = World().Time().GameTimeAsDouble() + seconds;
    while (World().Time().GameTimeAsDouble() < until) {
      Step();
      const bool stepping = Playing().starts_with("Footstep");
      // Counts only the change from no footstep to a footstep. Frames reading nothing,
      // Footstep_01, Footstep_01, nothing, Footstep_02 give 2. Two steps with no silent frame
      // between them would count as one, hence the very short clips.
      steps += stepping && !was ? 1 : 0;
      was = stepping;
    }
    return steps;
  }

  PlayerSoundEffect* Sounds = nullptr;
  engine::Animator* Animator = nullptr;
};

TEST_P(AvatarSoundTest, RunningStepsTwiceARunLoopAndStandingNever) {
  EXPECT_EQ(FootstepsFor(1), 0);
  Animator->SetFloat("WalkBlend", 1);
  Step();
  ASSERT_TRUE(Animator->IsInState("Run"));
  // Read while in Run, so the wait fits each avatar's own animation. Two loops with two steps each
  // give the 4 expected below.
  const float loop = Animator->GetCurrentStateInfo().Length;
  EXPECT_EQ(FootstepsFor(2 * loop), 4);
  EXPECT_FLOAT_EQ(Source->Volume(), SoundEffect::FootStepVolume);
  // No settling step follows, so a footstep started while the run changes back to standing would
  // also fail the count.
  Animator->SetFloat("WalkBlend", 0);
  EXPECT_EQ(FootstepsFor(1), 0);
}

TEST_P(AvatarSoundTest, APickupPlaysTheOrbAndTheRunGoesOn) {
  Animator->SetFloat("WalkBlend", 1);
  Step();
  // The trigger takes effect in the next Step, where the orb sound must already be playing. One
  // Step later the avatar has to be in Run, so the pickup does not interrupt the movement.
  Animator->SetTrigger("Collect");
  Step();
  EXPECT_EQ(Playing(), "Collect_orb");
  Step();
  EXPECT_TRUE(Animator->IsInState("Run"));
}

INSTANTIATE_TEST_SUITE_P(Avatars, AvatarSoundTest,
                         testing::Values(AvatarCase{"Boy", "Animators/PlayerBoy"},
                                         AvatarCase{"Girl", "Animators/PlayerGirl"}),
                         CaseName());

TEST_F(SoundTest, ANameListedTwiceKeepsItsFirstClip) {
  auto& sounds = Make<SoundEffect>({}, [](SoundEffect& s) {
    s._audioClips = {Named("Jump"), std::make_shared<const engine::AudioClip>("Jump", "Other/Jump", 2.0f)};
  });
  ASSERT_EQ(sounds.Sounds.size(), 1u);
  // The second "Jump" has another path, which is how the test tells which of the two was kept.
  EXPECT_EQ(sounds.Sounds.at("Jump")->Path(), "Sounds/Jump");
  EXPECT_TRUE(Log.Contains("[Sound] Jump is listed twice on Sounding"));
}

class DroneSoundTest : public SoundTest {
 protected:
  DroneSoundTest() {
    Controller = &World().CreateObject("GameController").AddComponent<FakeController>();
    // The drone is not handed the fake directly. This static is how its progress checks reach the
    // counter, so it is set before any tap.
    LevelControl::INSTANCE = Controller;
    Drone = &Make<DroneSoundEffect>({}, [](DroneSoundEffect& d) {
      d.SoundsIdle = Clips({"Beep_1", "Beep_2"});
      d.SoundsPositive = Clips({"Cheer"});
      d.SoundsNegative = Clips({"Grumble"});
      d.SoundAlarm = Named("Alarm");
    });
    engine::Resources content(testing_support::ProjectContent());
    Animator = &Drone->GetGameObject().AddComponent<engine::Animator>();
    Animator->SetController(engine::AnimatorController::Load(content, "Animators/Drone"));
    Step();
  }

  void Tap(double then = 0.3) {
    Drone->PlayIdle();
    StepSeconds(then);
  }

  FakeController* Controller = nullptr;
  DroneSoundEffect* Drone = nullptr;
  engine::Animator* Animator = nullptr;
};

TEST_F(DroneSoundTest, SixTapsGiveFiveBeepsThenACheerAndASeventhOnlyChecksProgress) {
  // Counts from 1, so the loop variable is also the stack expected after that tap.
  for (int beep = 1; beep <= DroneSoundEffect::BeepsBeforeCheer; ++beep) {
    Drone->PlayIdle();
    EXPECT_EQ(Drone->BeepStack(), beep);
    EXPECT_TRUE(Playing() == "Beep_1" || Playing() == "Beep_2") << Playing();
    Step();
    EXPECT_TRUE(Animator->IsInState("Negative"));
    StepSeconds(0.3);
  }
  Drone->PlayIdle();
  EXPECT_TRUE(Drone->Cheering());
  // The sixth tap empties the stack at once, while the cheer is still running.
  EXPECT_EQ(Drone->BeepStack(), 0);
  Step();
  EXPECT_TRUE(Animator->IsInState("Positive"));
  StepSeconds(0.2);

  // The fifth beep began 0.5 s and two steps ago, so the half-second clip has run out and this
  // holds "nothing". The comparison below then shows that the seventh tap started no beep and the
  // cheer has not sounded yet.
  const std::string lastBeep = Playing();
  Tap(0.2);
  // Five beeps, the tap that cheers and the one ignored during the cheer: each asks for a progress
  // check.
  EXPECT_EQ(Controller->ProgressChecks, 7);
  EXPECT_EQ(Drone->BeepStack(), 0);
  EXPECT_EQ(Playing(), lastBeep) << "the cheer's sound comes 0.7 s after it starts";
  // Brings the time since the cheer began to about 0.8 s, just past the 0.7 s at which it sounds.
  StepSeconds(0.4);
  EXPECT_EQ(Playing(), "Cheer");

  StepSeconds(DroneSoundEffect::CheerRest);
  EXPECT_FALSE(Drone->Cheering());
  Tap();
  EXPECT_EQ(Drone->BeepStack(), 1) << "after the cheer the beeps start again";
}

TEST_F(DroneSoundTest, TwoChasesFiveSecondsApartSoundOneAlarm) {
  Drone->PlayAlarm();
  EXPECT_EQ(Playing(), "Alarm");
  // Silenced by hand, so an "Alarm" heard later must be a new start.
  Source->Stop();
  StepSeconds(5);
  Drone->PlayAlarm();
  EXPECT_EQ(Playing(), "nothing");
  // Ends 15.1 s after the first alarm. The refused call at 5 s must not restart the lock, or it
  // would hold until 20 s and the last call would stay silent.
  StepSeconds(DroneSoundEffect::AlarmLock - 5 + 0.1);
  Drone->PlayAlarm();
  EXPECT_EQ(Playing(), "Alarm") << "the lock holds 15 s";
}

TEST_F(DroneSoundTest, AWrongMoveGrumbles) {
  Drone->PlayNegative();
  EXPECT_EQ(Playing(), "Grumble");
}

}  // namespace
}  // namespace padvinder
