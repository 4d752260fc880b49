#pragma once
// A level's intro camera run: a dolly track that sweeps from above the goal, round the level and
// down behind the avatar's start, a camera riding it that looks at the goal, then each danger,
// then the start, and a landing camera that stands where the rig's camera stands, which the run
// blends into before the rig takes over. Written as scene objects (the track, the riding camera
// "CMvcam1_Intro" with its dolly cart and DollyCartSetter, the look target and the landing
// camera) and as the timeline "Animation/<scene>" that moves the look target and says which
// camera is live.
//
// A level with a start dialogue runs its intro once the dialogue has ended.

#include <vector>

#include "level-compiler/level_model.h"
#include "platform/json.h"
#include "platform/math.h"

namespace padvinder::level_compiler {

class IntroRun {
 public:
  static constexpr const char* CameraName = "CMvcam1_Intro";
  static constexpr const char* LandingName = "CMvcam2_Landing";
  static constexpr const char* TrackName = "IntroTrack";
  static constexpr const char* LookName = "IntroLook";
  // Seconds of the blend from the run into the rig's view.
  static constexpr float LandingSeconds = 1.2f;

  explicit IntroRun(const LevelModel& model);

  // Seconds the camera run lasts, the landing included.
  [[nodiscard]] float Seconds() const { return _runSeconds + LandingSeconds; }
  // The scene roots of the run.
  [[nodiscard]] engine::Json SceneObjects() const;
  // The timeline file's JSON.
  [[nodiscard]] engine::Json Timeline() const;

 private:
  struct LookKey {
    float Time;
    engine::Vector3 Position;
  };

  const LevelModel& _model;
  std::vector<engine::Vector3> _waypoints;
  std::vector<LookKey> _look;
  float _runSeconds = 0;
  bool _waitDialogue = false;
};

}  // namespace padvinder::level_compiler
