#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "agents/end_cinematic_control.h"
#include "agents/player_agent.h"
#include "app/area_walk.h"
#include "app/finger.h"
#include "app/main_menu_walk.h"
#include "app/menu_route.h"
#include "app/play_device.h"
#include "app/visible_button.h"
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
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/screen.h"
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
// Frames between two taps on a dialogue's button: a child reads a little before tapping on.
constexpr int DialogueTapFrames = 30;
// The pause button's label.
constexpr std::string_view PauseButton = "II";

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

// A button a person would tap: shown (visible_button.h) where it was a frame ago, so at rest
// and not still sliding in.
class RestingButton {
 public:
  explicit RestingButton(std::string_view label) : _label(label) {}
  std::optional<engine::Vector2> Look(engine::World& world) {
    const std::optional<engine::Vector2> before = _at;
    _at = VisibleButton::Find(world, _label);
    return _at && before && *_at == *before ? _at : std::nullopt;
  }

 private:
  std::string_view _label;
  std::optional<engine::Vector2> _at;
};

// One level's run: the frames it spent and may spend, and what went wrong first.
struct LevelRun {
  Autoplay& Play;
  engine::World& World;
  std::int64_t Start = 0;
  std::int64_t Cap = 0;
  std::string Failure;
  RestingButton Dialogue{Autoplay::DialogueButton};
  std::int64_t NextDialogueTap = 0;

  [[nodiscard]] std::int64_t Frames() const { return Play.Frames() - Start; }
  // Steps until `done` holds (true) or `limit` frames or the level's cap have passed (false).
  // A dialogue panel that shows is closed on the way, as a child closes it.
  bool StepUntil(const std::function<bool()>& done, std::int64_t limit) {
    return Play.StepUntil(
        [&] {
          CloseDialogue();
          return done();
        },
        std::min(limit, std::max<std::int64_t>(Cap - Frames(), 0)));
  }
  void CloseDialogue() {
    Finger& finger = Play.Device().Finger();
    const auto button = Dialogue.Look(World);
    if (!button || !finger.Done() || Play.Frames() < NextDialogueTap) return;
    finger.Tap(*button);
    NextDialogueTap = Play.Frames() + DialogueTapFrames;
  }
  void Fail(const std::string& why) {
    if (Failure.empty()) Failure = why;
  }
};

void Tap(LevelRun& run, const Solution::Step& step) {
  engine::GameObject* object = nullptr;
  if (step.Type == Solution::Step::Kind::TapObject) {
    const LevelManager* level = LevelManager::INSTANCE.Get();
    const std::string path = level != nullptr ? engine::World::PathOf(level->GetGameObject()) : std::string("Level");
    object = run.World.Find(path + "/" + step.Object);
    if (object == nullptr) return run.Fail("no object " + step.Object);
  }
  Finger& finger = run.Play.Device().Finger();
  std::optional<Vector3> screen;
  const auto aim = [&] {
    if (!ReadyForTap() || !finger.Done()) return false;
    screen = Aim(run.World, step.At, object);
    return screen.has_value();
  };
  bool aimed = run.StepUntil(aim, TapFrames);
  // Something stands between the camera and the target: turn the camera as a player would, with
  // a drag, and look again.
  for (int turn = 0; !aimed && ReadyForTap() && turn < CameraTurns; ++turn) {
    const auto& size = run.World.Service<engine::Screen>();
    const engine::Vector2 middle(static_cast<float>(size.Width()) / 2, static_cast<float>(size.Height()) / 2);
    finger.Drag(middle, middle + engine::Vector2(static_cast<float>(size.Width()) / 4, 0), DragFrames);
    run.StepUntil([&] { return finger.Done(); }, DragFrames + 5);
    aimed = run.StepUntil(aim, TurnFrames);
  }
  if (!aimed) {
    return run.Fail("cannot tap " + Helper::VectorText(step.At) + (ReadyForTap() ? ": not in view" : ": never ready"));
  }
  finger.Tap({screen->x, screen->y});
  run.StepUntil([&] { return finger.Done(); }, 10);
  run.StepUntil([] { return false; }, 2);
}

// The level is in and the player has control (a start dialogue closed on the way).
bool Start(LevelRun& run, const std::string& scene, std::int64_t limit) {
  const auto loaded = [&] {
    const GameController* controller = Controller();
    return run.World.ActiveSceneName() == scene && controller != nullptr && controller->LevelLoaded;
  };
  return run.StepUntil(loaded, limit) && run.StepUntil(ReadyForTap, limit);
}

void PlaySteps(LevelRun& run, const std::vector<Solution::Step>& steps) {
  using Kind = Solution::Step::Kind;
  for (const Solution::Step& step : steps) {
    if (!run.Failure.empty() || Finishing()) return;
    if (step.Type == Kind::Wait) {
      run.StepUntil([] { return false; }, static_cast<std::int64_t>(step.Seconds * 60 + 0.5));
    } else if (step.Type == Kind::Idle) {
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

bool Autoplay::StepUntil(const std::function<bool()>& done, std::int64_t limit) {
  for (std::int64_t i = 0; !done(); ++i) {
    if (i >= limit || _closed) return false;
    _closed = !_device.Frame();
    ++_frames;
  }
  return true;
}

bool Autoplay::TapButton(std::string_view label) {
  engine::World& world = _device.World();
  Finger& finger = _device.Finger();
  RestingButton button(label);
  std::optional<engine::Vector2> at;
  const auto shown = [&] {
    at = button.Look(world);
    return at && finger.Done();
  };
  if (!StepUntil(shown, ButtonFrames)) {
    engine::Log::Warning("[Autoplay] no button \"" + std::string(label) + "\" on " + world.ActiveSceneName());
    return false;
  }
  finger.Tap(*at);
  return StepUntil([&] { return finger.Done(); }, 10);
}

bool Autoplay::LeaveByPauseMenu() {
  engine::World& world = _device.World();
  if (!TapButton(PauseButton) || !TapButton("Menu") || !TapButton("Ja")) return false;
  if (StepUntil([&] { return world.ActiveSceneName() == MenuRoute::MainMenu; }, SceneFrames)) return true;
  engine::Log::Warning("[Autoplay] the pause menu's way back led nowhere from " + world.ActiveSceneName());
  return false;
}

bool Autoplay::GoTo(const std::string& scene) {
  engine::World& world = _device.World();
  // Main menu, world, level; at most a level's victory screen, an area and the way back before.
  constexpr int MostScreens = 6;
  // The first scene loads at the end of the run's first frame.
  StepUntil([&] { return !world.ActiveSceneName().empty(); }, SceneFrames);
  for (int screen = 0; screen < MostScreens; ++screen) {
    const std::string shown = world.ActiveSceneName();
    const auto label = MenuRoute::NextTap(world.BuildList(), shown, scene);
    if (!label) break;
    const bool stuck = MenuRoute::IsLevel(shown) && !VisibleButton::Find(world, *label, false);
    if (shown == MenuRoute::MainMenu) {
      if (!MainMenuWalk(*this).ToWorld(*label)) return false;
    } else if (MenuRoute::IsArea(shown) && *label != "Terug") {
      if (!AreaWalk(*this).ToLevel(scene)) return false;
    } else if (stuck ? !LeaveByPauseMenu() : !TapButton(*label)) {
      return false;
    }
    if (stuck) continue;
    if (!StepUntil([&] { return world.ActiveSceneName() != shown; }, SceneFrames)) {
      engine::Log::Warning("[Autoplay] \"" + *label + "\" on " + shown + " led nowhere");
      return false;
    }
  }
  if (world.ActiveSceneName() == scene) return true;
  engine::Log::Warning("[Autoplay] no way from " + world.ActiveSceneName() + " to " + scene);
  return false;
}

bool Autoplay::AwaitPlay(const std::string& scene) {
  LevelRun run{*this, _device.World(), _frames, StartFrames * 2, {}};
  return Start(run, scene, StartFrames);
}

Autoplay::Result Autoplay::PlayLevel(const std::string& scene, const Solution& solution) {
  engine::World& world = _device.World();
  LevelRun run{*this, world, _frames, solution.Frames, {}};
  Result result;
  result.Level = scene;
  if (!Start(run, scene, StartFrames)) {
    run.Fail("the level never started");
  } else {
    PlaySteps(run, solution.Steps);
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
  result.Frames = run.Frames();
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
  const std::unique_ptr<PlayDevice> device = PlayDevice::Open(options);
  if (!device) return 1;
  engine::World& world = device->World();
  const std::filesystem::path solutions = options.ContentDir / "Solutions";
  std::vector<std::string> scenes;
  if (options.AutoplayAll) {
    for (const std::string& scene : world.BuildList()) {
      if (engine::Files::IsRegularFile(solutions / (scene + ".json"))) scenes.push_back(scene);
    }
  } else {
    scenes.push_back(options.Level);
  }
  Autoplay play(*device);
  bool allWon = !scenes.empty();
  for (const std::string& scene : scenes) {
    Result result;
    result.Level = scene;
    std::string error;
    const auto solution = Solution::Read(solutions / (scene + ".json"), error);
    if (!solution) {
      engine::Log::Error("[Autoplay] " + scene + " has no solution: " + error);
    } else if (play.GoTo(scene)) {
      result = play.PlayLevel(scene, *solution);
    }
    allWon = allWon && result.Won;
    std::printf("%s\n", ResultLine(result).c_str());
    std::fflush(stdout);
  }
  const int finished = FinishRun(world, options);
  return allWon && finished == 0 ? 0 : 1;
}

}  // namespace padvinder
