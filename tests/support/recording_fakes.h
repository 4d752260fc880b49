#pragma once
// One recording fake per seam that a lower game folder offers a higher one, for every test
// folder: the sounds of an agent, the controller of the running level, the target indicator.
// Each records what it is asked, in order, and answers as its public fields say.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "agents/agent_sounds.h"
#include "agents/indicator_control.h"
#include "characters/character_level_control.h"
#include "platform/audio_source.h"

namespace testing_support {

// Every sound asked for, by name ("Jump", "SeePlayer", "Idle"), on the object's own audio source.
class RecordingSounds : public padvinder::AgentSounds {
 public:
  std::vector<std::string> Played;

  [[nodiscard]] long Count(std::string_view sound) const { return std::count(Played.begin(), Played.end(), sound); }

  void PlayTeleportDeparture() override { Played.emplace_back("TeleportDeparture"); }
  void PlayTeleportArrival() override { Played.emplace_back("TeleportArrival"); }
  void PlayJump() override { Played.emplace_back("Jump"); }
  void PlayBoost() override { Played.emplace_back("Boost"); }
  void PlayCollectiblePick() override { Played.emplace_back("Collectible_pick"); }
  void SeePlayer() override { Played.emplace_back("SeePlayer"); }
  void PlayIdle() override { Played.emplace_back("Idle"); }
  void PlayPositive() override { Played.emplace_back("Positive"); }
  void PlayNegative() override { Played.emplace_back("Negative"); }
  void PlayAlarm() override { Played.emplace_back("Alarm"); }
  [[nodiscard]] engine::AudioSource* Source() const override { return GetComponent<engine::AudioSource>(); }
};

// The controller of the running level: it becomes the level's controller on Awake, lets the
// player act, and records every call.
class RecordingLevelControl : public padvinder::CharacterLevelControl {
 public:
  std::string Level = "01_Orion_01";
  bool HelpComplete = false;  // what CheckHelp answers
  int EndLevels = 0;
  int ProgressChecks = 0;
  std::vector<std::pair<padvinder::ActionableIds::ID, bool>> HelpRefreshes;
  mutable std::vector<padvinder::ActionableIds::ID> HelpChecks;
  std::vector<engine::Vector3> Checkpoints;
  std::vector<std::pair<engine::Vector3, engine::Vector3>> Focus;

  [[nodiscard]] const std::string& CurrentLevel() const override { return Level; }
  void RefreshHelpSteps(padvinder::ActionableIds::ID id, bool state) override { HelpRefreshes.emplace_back(id, state); }
  [[nodiscard]] bool CheckHelp(padvinder::ActionableIds::ID id) const override {
    HelpChecks.push_back(id);
    return HelpComplete;
  }
  void SaveCheckpoint(engine::Vector3 checkpointPos) override { Checkpoints.push_back(checkpointPos); }
  void SetCameraFocus(engine::Vector3 position, engine::Vector3 rotation, engine::Collider& /*collider*/) override {
    Focus.emplace_back(position, rotation);
  }
  void CheckPlayerProgress() override { ++ProgressChecks; }
  void EndLevel() override { ++EndLevels; }

 protected:
  void Awake() override {
    INSTANCE = this;
    Playing = true;
  }
};

// The marker: how often it was shown, and where it was pointed.
class RecordingIndicator : public padvinder::IndicatorControl {
 public:
  int Shown = 0;
  std::vector<engine::Vector3> Targets;

  void ShownIndicator(bool show) override { Shown += show ? 1 : 0; }
  void SetTarget(engine::Vector3 worldPosition) override { Targets.push_back(worldPosition); }
};

}  // namespace testing_support
