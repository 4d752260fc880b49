/*
 * Builds the level, avatar, enemies and walls for the enemy tests and records what the enemies
 * cause. A test first adds points to the grid and loads it, then places the avatar and makes its
 * enemies, and finally steps time while it watches their behaviour. Catches and caught screens
 * arrive through static events, which the constructor subscribes to and the destructor leaves
 * again. Positions are relative to the level root, so they compare directly with grid points.
 */
#include "enemy_fixture.h"

#include "agents/enemy_events.h"
#include "characters/drone_agent.h"
#include "level/enemy_sound_effect.h"
#include "platform/animator_controller.h"
#include "platform/audio_source.h"
#include "platform/box_collider.h"
#include "platform/capsule_collider.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace padvinder::enemy_test {

EnemyFixture::EnemyFixture() {
  Root->GetTransform().SetPosition(RootAt);
  Characters = &World().CreateObject("CharacterController").AddComponent<drone_test::FakeController>();
  // A drone that is never woken: enough for the enemies to find its sounds.
  engine::GameObject& drone = World().CreateObject("Drone", &Root->GetTransform());
  drone.SetActive(false);
  DroneSounds = &drone.AddComponent<RecordingSounds>();
  // Set by hand, as the drone stays inactive.
  DroneAgent::INSTANCE = &drone.AddComponent<DroneAgent>();
  _catches = EnemyEvents::OnEnemyCatchPlayer.Subscribe([this](Vector3 at) { Catches.push_back(at); });
  _caughtScreens = PlayerAgent::OnCaught.Subscribe([this] { ++CaughtScreens; });
}

// The event handlers capture this fixture and the events are static, so a handler left behind
// would write into a destroyed fixture during a later test. INSTANCE is cleared for the same
// reason: its drone belongs to this test's world.
EnemyFixture::~EnemyFixture() {
  EnemyEvents::OnEnemyCatchPlayer.Unsubscribe(_catches);
  PlayerAgent::OnCaught.Unsubscribe(_caughtScreens);
  DroneAgent::INSTANCE = {};
}

// Links each point to the one before it, so the first adds no link and a count of 0 gives an empty
// line. The last point lies at (count - 1) * spacing: 13 points at 0.5 end at x = 6.
std::vector<GridPoint*> EnemyFixture::AddLine(int count, float spacing) {
  std::vector<GridPoint*> line;
  for (int i = 0; i < count; ++i) {
    line.push_back(&Grid.Walkable(Vector3(spacing * static_cast<float>(i), 0, 0)));
    if (i > 0) grid_test::GridBuilder::TwoWay(*line[i - 1], *line[i]);
  }
  return line;
}

void EnemyFixture::PlaceAvatar(Vector3 position) {
  MakeAvatar(position);
  engine::GameObject& avatar = Avatar->GetGameObject();
  // Has to agree with the PlayerLayerMask that MakeEnemy sets, or the enemies would not see this
  // body.
  avatar.SetLayer(AvatarLayer);
  auto& body = avatar.AddComponent<engine::CapsuleCollider>();
  body.Radius = 0.3f;
  body.Height = 1.2f;
  // Half the height, so the capsule stands on the avatar's position and reaches from 0 to 1.2.
  body.Center = Vector3(0, 0.6f, 0);
  Characters->Player = &avatar;
  Ready();
}

EnemyParts EnemyFixture::MakeEnemy(Vector3 position, float facing, Behaviour start,
                                   const std::function<void(EnemyParts&)>& configure) {
  engine::Resources content(testing_support::ProjectContent());
  std::string error;
  const auto controller = engine::AnimatorController::Load(content, "Animators/Enemy", &error);
  EXPECT_NE(controller, nullptr) << error;

  engine::GameObject& enemy = World().CreateObject("Enemy", &Root->GetTransform());
  // Kept inactive while it is assembled, so that the components wake with all their children,
  // neighbours and settings in place.
  enemy.SetActive(false);
  enemy.GetTransform().SetLocalPosition(position);
  enemy.GetTransform().SetLocalEulerAngles(Vector3(0, facing, 0));
  engine::GameObject& effects = World().CreateObject("Effects", &enemy.GetTransform());
  engine::GameObject& model = World().CreateObject("Model", &enemy.GetTransform());
  World().CreateObject("Shadow", &enemy.GetTransform()).AddComponent<engine::MeshRenderer>();
  // Both views hang under the model, so they turn with it.
  engine::GameObject& patrolView = World().CreateObject("PatrolView", &model.GetTransform());
  engine::GameObject& sleepyView = World().CreateObject("SleepyView", &model.GetTransform());

  EnemyParts parts;
  parts.Exclamation =
      &World().CreateObject("Exclamation", &effects.GetTransform()).AddComponent<engine::ParticleSystem>();
  // Neither starts by itself nor repeats, so the mark shows only when it is asked for.
  parts.Exclamation->PlayOnAwake = false;
  parts.Exclamation->Looping = false;
  parts.Exclamation->Duration = 0.5f;
  parts.Exclamation->StartLifetime = 0.5f;
  parts.SleepEffect = &World().CreateObject("Sleep", &effects.GetTransform()).AddComponent<engine::ParticleSystem>();
  parts.Animator = &enemy.AddComponent<engine::Animator>();
  parts.Animator->SetController(controller);
  // Read once for each enemy, so a test sets it before calling MakeEnemy. Either way, one of
  // Source and Sounds stays null.
  if (RealSounds) {
    parts.Source = &enemy.AddComponent<engine::AudioSource>();
    parts.Source->PlayOnAwake = false;
    enemy.AddComponent<EnemySoundEffect>()._audioClips = {
        std::make_shared<const engine::AudioClip>("Enemy_SeePlayer", "Sounds/Enemy_SeePlayer", 0.5f)};
  } else {
    parts.Sounds = &enemy.AddComponent<RecordingSounds>();
  }
  parts.Anim = &enemy.AddComponent<EnemyAnimationController>();
  parts.Agent = &enemy.AddComponent<EnemyAgent>();
  parts.Agent->Parameters.Type = Agent::AgentType::enemy;
  // The model faces its aim at once, so that the view cone is where the enemy looks.
  parts.Agent->Parameters.RotationSpeed = 0;
  parts.AI = &enemy.AddComponent<EnemyAI>();
  parts.AI->StartBehaviour = start;
  // Bit 10 alone, 1024; a wall on layer 8 has bit 256 and is not taken for the avatar.
  parts.AI->PlayerLayerMask = 1 << AvatarLayer;
  parts.AI->ViewParent = &model.GetTransform();
  parts.AI->ExclamationMark = parts.Exclamation;
  parts.AI->Sleeping = parts.SleepEffect;
  parts.AI->PatrolView = &patrolView;
  parts.AI->SleepyView = &sleepyView;
  // Runs after the defaults above, so it can override any of them, and before waking, so the enemy
  // starts with the changed values.
  if (configure) configure(parts);
  enemy.SetActive(true);
  Step();
  return parts;
}

void EnemyFixture::AddWall(Vector3 position, int layer, const std::string& name) {
  engine::GameObject& wall = World().CreateObject(name, &Root->GetTransform());
  wall.SetLayer(layer);
  wall.GetTransform().SetLocalPosition(position + Vector3(0, EnemyAI::EnemyHeight, 0));
  wall.AddComponent<engine::BoxCollider>().Size = Vector3(0.2f, 1, 2);
}

// Writes the transform directly: the avatar does not walk, and its action state stays as it was.
void EnemyFixture::MoveAvatar(Vector3 position) { Avatar->GetTransform().SetLocalPosition(position); }

Vector3 EnemyFixture::At(const EnemyParts& enemy) { return enemy.Agent->GetTransform().LocalPosition(); }

bool EnemyFixture::StepUntilBehaviour(const EnemyParts& enemy, Behaviour behaviour, double seconds) {
  return StepUntil([&] { return enemy.AI->Behaviours() == behaviour; }, seconds);
}

std::vector<Behaviour> EnemyFixture::BehavioursFor(const EnemyParts& enemy, double seconds) {
  // Starting with the current behaviour means the list is never empty, which back() below relies
  // on.
  std::vector<Behaviour> seen{enemy.AI->Behaviours()};
  const double until = Now() + seconds;
  while (Now() < until) {
    Step();
    // Adds changes only: Idle, Idle, Chasing, Idle becomes Idle, Chasing, Idle. A behaviour
    // entered and left within one frame is not noticed.
    if (enemy.AI->Behaviours() != seen.back()) seen.push_back(enemy.AI->Behaviours());
  }
  return seen;
}

}  // namespace padvinder::enemy_test
