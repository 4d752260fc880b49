#include "app/autoplay.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "agents/end_cinematic_control.h"
#include "agents/player_agent.h"
#include "app/world_start.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "level/game_controller.h"
#include "level/player_input.h"
#include "level/victory_screen.h"
#include "level_objects/actionable_behavior.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/screen.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/level_score.h"

namespace padvinder {
namespace {

using engine::Vector3;
using ActionState = Agent::AgentActionState;

constexpr int TapMask =
    (1 << PlayerInput::GroundLayer) | (1 << PlayerInput::DroneLayer) | (1 << PlayerInput::ActionableLayer);
// Frames a tap may wait for the avatar to be ready and its target to be in view, and an "idle"
// step for the avatar to stand still.
constexpr int TapFrames = 60 * 3;
constexpr int IdleLimit = 60 * 15;
// Drags that turn the camera to bring a hidden target into view, their length, and the frames the
// camera gets to settle after each.
constexpr int CameraTurns = 8;
constexpr int DragFrames = 20;
constexpr int TurnFrames = 45;
// Seconds after the level is in that the start dialogue is given to close.
constexpr double DialogueSeconds = 4;

// One level's run: the world, the scripted finger, the frames spent and allowed.
struct LevelRun {
  engine::World& World;
  engine::ScriptedInput& Finger;
  std::int64_t Frames = 0;
  std::int64_t Cap = 0;
  std::string Failure;

  // Steps until `done` holds (true) or `limit` frames or the level's cap have passed (false).
  bool StepUntil(const std::function<bool()>& done, std::int64_t limit) {
    for (std::int64_t i = 0; !done(); ++i) {
      if (i >= limit || Frames >= Cap) return false;
      World.Step(engine::World::HeadlessStep);
      ++Frames;
    }
    return true;
  }
  void Fail(const std::string& why) {
    if (Failure.empty()) Failure = why;
  }
};

GameController* Controller() { return GameController::INSTANCE.Get(); }

bool Ending() { return Controller() != nullptr && Controller()->EndingLevel(); }

// The last level's end cinematic plays: the level ends after its credits.
bool Cinematic() {
  const EndCinematicControl* cinematic = EndCinematicControl::INSTANCE.Get();
  return cinematic != nullptr && cinematic->PlayCine;
}

// Nothing is left to tap: the level ends, now or after the credits.
bool Finishing() { return Ending() || Cinematic(); }

bool Playing() {
  const GameController* controller = Controller();
  return controller != nullptr && controller->Playing && !controller->EndingLevel();
}

std::string AvatarState() {
  const PlayerAgent* avatar = PlayerAgent::INSTANCE.Get();
  if (avatar == nullptr) return "no avatar";
  return "state " + std::to_string(static_cast<int>(avatar->ActionState())) + " at " +
         Helper::VectorText(avatar->GetTransform().LocalPosition()) + ", playing " + engine::BoolText(Playing());
}

// What the player input can take a tap: the game is on and the avatar is not boosting.
bool ReadyForTap() {
  const PlayerAgent* avatar = PlayerAgent::INSTANCE.Get();
  if (!Playing() || avatar == nullptr) return false;
  const ActionState state = avatar->ActionState();
  return state != ActionState::BoostStart && state != ActionState::Boosting && state != ActionState::BoostEnd;
}

// In play, standing where it was a frame ago (`last` keeps that place), idle or at the end of a
// walk (where a ride on a platform leaves it; a tap walks on from there).
bool StandsStill(Vector3& last) {
  const PlayerAgent* avatar = PlayerAgent::INSTANCE.Get();
  if (avatar == nullptr) return false;
  const Vector3 here = avatar->GetTransform().LocalPosition();
  const bool still = here == last;
  last = here;
  const ActionState state = avatar->ActionState();
  return still && Playing() && (state == ActionState::Idle || state == ActionState::MoveEnd);
}

// The grid point a tap at `screen` sends the avatar to, as the player input works it out.
std::optional<Vector3> TapTarget(engine::World& world, const engine::Camera& camera, Vector3 screen) {
  const auto hit = world.Service<engine::PhysicsWorld>().Raycast(camera.ScreenPointToRay(screen),
                                                                 PlayerInput::TapRayLength, TapMask);
  const PlayerAgent* avatar = PlayerAgent::INSTANCE.Get();
  if (!hit || avatar == nullptr) return std::nullopt;
  engine::GameObject& object = hit->Object();
  if (object.Layer() == PlayerInput::DroneLayer) return std::nullopt;
  if (object.Layer() == PlayerInput::ActionableLayer) {
    if (const auto* actionable = object.GetComponentInParent<ActionableBehavior>()) return actionable->Position;
  }
  const engine::Transform* level = avatar->GetTransform().Parent();
  return Helper::RoundToHalf(level != nullptr ? level->InverseTransformPoint(hit->Point) : hit->Point);
}

// World points worth tapping to reach `target`: the tile's top (its middle first, then around it,
// still within the half unit that snaps to it), or the object's collider.
std::vector<Vector3> Candidates(Vector3 target, const engine::GameObject* object) {
  std::vector<Vector3> points;
  if (object != nullptr) {
    for (const auto* collider : object->GetComponentsInChildren<engine::Collider>()) {
      points.push_back(collider->GetBounds().Center());
    }
    points.push_back(object->GetTransform().Position() + Vector3(0, 0.5f, 0));
    return points;
  }
  const LevelManager* level = LevelManager::INSTANCE.Get();
  const Vector3 top = level != nullptr ? level->GetTransform().TransformPoint(target) : target;
  points.push_back(top);
  for (const float dx : {-0.18f, 0.18f}) {
    for (const float dz : {-0.18f, 0.18f}) points.push_back(top + Vector3(dx, 0, dz));
  }
  return points;
}

std::optional<Vector3> Aim(engine::World& world, Vector3 target, const engine::GameObject* object) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (camera == nullptr) return std::nullopt;
  for (const Vector3 point : Candidates(target, object)) {
    const Vector3 screen = camera->WorldToScreenPoint(point);
    if (screen.z <= 0) continue;
    const Vector3 flat(screen.x, screen.y, 0);
    if (const auto reached = TapTarget(world, *camera, flat); reached && *reached == target) return flat;
  }
  return std::nullopt;
}

Vector3 ReadVector(const engine::Json& json) {
  return {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>()};
}

void Tap(LevelRun& run, const engine::Json& step) {
  const bool onObject = step.contains("tapObject");
  const Vector3 target = ReadVector(onObject ? step.at("at") : step.at("tap"));
  engine::GameObject* object = nullptr;
  if (onObject) {
    const LevelManager* level = LevelManager::INSTANCE.Get();
    const std::string path = level != nullptr ? engine::World::PathOf(level->GetGameObject()) : std::string("Level");
    object = run.World.Find(path + "/" + step.at("tapObject").get<std::string>());
    if (object == nullptr) return run.Fail("no object " + step.at("tapObject").get<std::string>());
  }
  std::optional<Vector3> screen;
  const auto aim = [&] {
    if (!ReadyForTap()) return false;
    screen = Aim(run.World, target, object);
    return screen.has_value();
  };
  bool aimed = run.StepUntil(aim, TapFrames);
  // Something stands between the camera and the target: turn the camera as a player would, with
  // a drag, and look again.
  for (int turn = 0; !aimed && ReadyForTap() && turn < CameraTurns; ++turn) {
    const auto& size = run.World.Service<engine::Screen>();
    const engine::Vector2 middle(static_cast<float>(size.Width()) / 2, static_cast<float>(size.Height()) / 2);
    run.Finger.Drag(middle, middle + engine::Vector2(static_cast<float>(size.Width()) / 4, 0), DragFrames);
    run.StepUntil([&] { return run.Finger.Done(); }, DragFrames + 5);
    aimed = run.StepUntil(aim, TurnFrames);
  }
  if (!aimed) {
    return run.Fail("cannot tap " + Helper::VectorText(target) + (ReadyForTap() ? ": not in view" : ": never ready"));
  }
  run.Finger.Tap({screen->x, screen->y});
  run.StepUntil([&] { return run.Finger.Done(); }, 10);
  run.StepUntil([] { return false; }, 2);
}

// The level is in and the player has control. A start dialogue that waits for the player is
// closed as a player would close it.
bool Start(LevelRun& run, const std::string& scene) {
  const auto loaded = [&] {
    const GameController* controller = Controller();
    return run.World.ActiveSceneName() == scene && controller != nullptr && controller->LevelLoaded;
  };
  if (!run.StepUntil(loaded, Autoplay::StartFrames)) return false;
  const double loadedAt = run.World.Time().GameTimeAsDouble();
  return run.StepUntil(
      [&] {
        GameController* controller = Controller();
        if (controller == nullptr) return false;
        if (!controller->StartDialogueFinished() && run.World.Time().GameTimeAsDouble() - loadedAt > DialogueSeconds) {
          controller->SetStartDialogueFinished(true);
        }
        return ReadyForTap();
      },
      Autoplay::StartFrames);
}

void PlaySteps(LevelRun& run, const engine::Json& steps) {
  for (const engine::Json& step : steps) {
    if (!run.Failure.empty() || Finishing()) return;
    if (step.contains("wait")) {
      run.StepUntil([] { return false; }, static_cast<std::int64_t>(step.at("wait").get<double>() * 60 + 0.5));
    } else if (step.contains("idle")) {
      int still = 0;
      Vector3 last(1e9f, 0, 0);
      const auto idle = [&] {
        return Finishing() || (still = StandsStill(last) ? still + 1 : 0) >= Autoplay::IdleFrames;
      };
      if (!run.StepUntil(idle, IdleLimit)) run.Fail("the avatar never stood still: " + AvatarState());
    } else {
      Tap(run, step);
    }
  }
}

}  // namespace

Autoplay::Result Autoplay::PlayLevel(engine::World& world, const std::string& scene, const engine::Json& solution) {
  auto& finger = world.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  LevelRun run{world, finger, 0, 0, {}};
  run.Cap = solution.value("frames", std::int64_t{60 * 300});
  Result result;
  result.Level = scene;
  world.LoadScene(scene);
  if (!Start(run, scene)) {
    run.Fail("the level never started");
  } else {
    PlaySteps(run, solution.value("steps", engine::Json::array()));
  }
  // The credits are watched to the end, as a player who does not skip them would.
  if (run.Failure.empty() && Cinematic() && !Ending() && !run.StepUntil(Ending, CinematicFrames)) {
    run.Fail("the end cinematic never ended the level");
  }
  const bool victory = run.StepUntil(
      [] {
        const VictoryScreen* screen = VictoryScreen::INSTANCE.Get();
        return Ending() && screen != nullptr && screen->Finished();
      },
      VictoryFrames);
  result.Won = victory && run.Failure.empty();
  if (!run.Failure.empty()) engine::Log::Warning("[Autoplay] " + scene + ": " + run.Failure);
  result.Frames = run.Frames;
  if (const DataManager* data = DataManager::INSTANCE.Get()) result.Score = data->GetLevelScore(scene);
  if (const LevelScore* score = world.FindObjectOfType<LevelScore>()) {
    result.Pickups = score->PickupCollected;
    result.Trophy = score->HasCatchTrophy;
  }
  return result;
}

std::string Autoplay::ResultLine(const Result& result) {
  const engine::Json line = {{"level", result.Level},   {"won", result.Won},         {"score", result.Score},
                             {"frames", result.Frames}, {"pickups", result.Pickups}, {"trophy", result.Trophy}};
  return line.dump();
}

int Autoplay::Run(const AppOptions& options) {
  const std::unique_ptr<engine::World> world = StartWorld(options);
  if (!world) return 1;
  std::vector<std::string> scenes;
  if (options.AutoplayAll) {
    for (const std::string& scene : world->BuildList()) {
      if (engine::Files::ReadAll(options.ContentDir / "Solutions" / (scene + ".json"))) scenes.push_back(scene);
    }
  } else {
    scenes.push_back(options.Level);
  }
  bool allWon = !scenes.empty();
  for (const std::string& scene : scenes) {
    Result result;
    result.Level = scene;
    const auto text = engine::Files::ReadAll(options.ContentDir / "Solutions" / (scene + ".json"));
    const engine::Json solution = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (solution.is_object()) {
      result = PlayLevel(*world, scene, solution);
    } else {
      engine::Log::Error("[Autoplay] " + scene + " has no solution");
    }
    allWon = allWon && result.Won;
    std::printf("%s\n", ResultLine(result).c_str());
    std::fflush(stdout);
  }
  const int finished = FinishRun(*world, options);
  return allWon && finished == 0 ? 0 : 1;
}

}  // namespace padvinder
