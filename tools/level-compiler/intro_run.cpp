#include "level-compiler/intro_run.h"

#include <algorithm>
#include <cmath>

#include "level-compiler/scene_json.h"

namespace padvinder::level_compiler {

namespace {

using engine::Json;
using engine::Vector3;

// The run's length grows with the level's size, within these bounds.
constexpr float ShortestRun = 3;
constexpr float LongestRun = 4.5f;
constexpr float RunSecondsPerUnit = 0.12f;
// At most this many dangers are shown, so the run stays short.
constexpr std::size_t ShownDangers = 2;
// The rig's camera paths from the controller rig.
constexpr const char* Rig = "GameController";

// The unit step on the ground from `from` towards `to`; `fallback` when they stand on one spot.
Vector3 Flat(Vector3 from, Vector3 to, Vector3 fallback) {
  Vector3 d = to - from;
  d.y = 0;
  return d.SqrMagnitude() > 1e-4f ? d.Normalized() : fallback;
}

}  // namespace

IntroRun::IntroRun(const LevelModel& model) : _model(model) {
  Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
  Vector3 goal = model.PlayerStart;
  for (const ModelPoint& p : model.Points) {
    low = {std::min(low.x, p.Position.x), std::min(low.y, p.Position.y), std::min(low.z, p.Position.z)};
    high = {std::max(high.x, p.Position.x), std::max(high.y, p.Position.y), std::max(high.z, p.Position.z)};
    if (p.Face == ModelPoint::Look::End) goal = p.Position;
  }
  if (model.Points.empty()) low = high = model.PlayerStart;
  const Vector3 centre = (low + high) * 0.5f;
  const float reach = 0.5f * std::max(high.x - low.x, high.z - low.z) + 2;
  const Vector3 start = model.PlayerStart;
  const Vector3 along = Flat(start, goal, Vector3::forward);
  const Vector3 side{along.z, 0, -along.x};

  // High beyond the goal, wide over one side of the level, then low behind the start.
  _waypoints = {goal + along * 4 + Vector3::up * (high.y - goal.y + 4 + reach * 0.3f),
                centre + side * (reach + 3) + Vector3::up * (high.y - centre.y + 3 + reach * 0.5f),
                start - along * 6 + Vector3::up * 4.5f};
  _runSeconds = std::clamp(ShortestRun + RunSecondsPerUnit * reach, ShortestRun, LongestRun);

  std::vector<Vector3> dangers;
  for (const LevelObject& o : model.Objects) {
    if (o.What == LevelObject::Kind::Enemy && dangers.size() < ShownDangers) dangers.push_back(o.Position);
  }
  const float step = _runSeconds / static_cast<float>(dangers.size() + 1);
  _look.push_back({0, goal});
  for (std::size_t i = 0; i < dangers.size(); ++i) _look.push_back({step * static_cast<float>(i + 1), dangers[i]});
  _look.push_back({_runSeconds, start});
  for (LookKey& key : _look) key.Position.y += 0.5f;

  for (const DialoguePanelSource& panel : model.Dialogues) {
    if (!panel.Tutorial && panel.Opener == ID::ID_Info00) _waitDialogue = true;
  }
}

Json IntroRun::SceneObjects() const {
  Json waypoints = Json::array();
  for (const Vector3& w : _waypoints) waypoints.push_back({{"Position", SceneJson::Vec(w)}});
  const auto cartSpeed = static_cast<float>(_waypoints.size() - 1) / _runSeconds;
  Json track = {{"name", TrackName},
                {"components", {{{"type", "DollyTrack"}, {"Kind", "Smooth"}, {"Waypoints", std::move(waypoints)}}}}};
  Json look = {{"name", LookName}, {"position", SceneJson::Vec(_look.front().Position)}};
  Json camera = {{"name", CameraName},
                 {"position", SceneJson::Vec(_waypoints.front())},
                 {"components",
                  {{{"type", "VirtualCamera"},
                    {"Priority", 10},
                    {"LookAt", LookName},
                    {"LookAtDamping", 0.3},
                    {"FieldOfView", 55}},
                   {{"type", "DollyCart"}, {"Path", TrackName}, {"Speed", SceneJson::Number(cartSpeed)}},
                   {{"type", "DollyCartSetter"},
                    {"WaitDialogueEnd", _waitDialogue},
                    {"CinematiqueDuration", SceneJson::Number(Seconds())},
                    {"VirtualCamera", CameraName}}}}};
  // Stands where the rig puts the main camera, so the blend into it ends on the rig's view.
  const std::string rig = Rig;
  Json landing = {
      {"name", LandingName},
      {"components",
       {{{"type", "ParentConstraint"},
         {"Sources",
          {{{"Source", rig + "/CameraFollower"}, {"Weight", 0}}, {{"Source", rig + "/CameraTarget"}, {"Weight", 1}}}}},
        {{"type", "VirtualCamera"}, {"Priority", 0}, {"FieldOfView", 50}}}}};
  return {std::move(track), std::move(look), std::move(camera), std::move(landing)};
}

Json IntroRun::Timeline() const {
  Json keys = Json::array();
  for (const LookKey& key : _look) {
    keys.push_back({{"time", SceneJson::Number(key.Time)}, {"position", SceneJson::Vec(key.Position)}});
  }
  const std::string rig = Rig;
  return {{"duration", SceneJson::Number(Seconds())},
          {"tracks",
           {{{"name", "Look"}, {"type", "transform"}, {"target", LookName}, {"curve", "hermite"}, {"keys", keys}},
            {{"name", "Shots"},
             {"type", "camera"},
             {"target", rig + "/Main Camera"},
             {"shots",
              {{{"start", 0}, {"end", SceneJson::Number(_runSeconds)}, {"camera", CameraName}, {"blend", 0}},
               // Past the end: the timeline holds its last frame on the landing camera.
               {{"start", SceneJson::Number(_runSeconds)},
                {"end", SceneJson::Number(Seconds() + 1)},
                {"camera", LandingName},
                {"blend", SceneJson::Number(LandingSeconds)}}}}}}}};
}

}  // namespace padvinder::level_compiler
