#pragma once
// The agents' level with the avatar (now with a body the enemies can see), the drone tests'
// stand-in game controller, a stand-in drone that records its alarms, and enemies built as the
// enemy template builds them.

#include <functional>
#include <string>
#include <vector>

#include "agents/agent_fixture.h"
#include "agents/enemy_animation_controller.h"
#include "characters/enemy_agent.h"
#include "characters/enemy_ai.h"
#include "drone_fixture.h"
#include "platform/particle_system.h"

namespace padvinder::enemy_test {

using agents_test::Frame;
using engine::Vector3;
using testing_support::CaseName;
using testing_support::RecordingSounds;
using Behaviour = EnemyAI::EnemyBehaviours;
using State = Agent::AgentActionState;
using ID = ActionableIds::ID;

// The layer the avatar's body is on, and where the level root stands (away from the origin, so
// that grid and world positions differ).
inline constexpr int AvatarLayer = 10;
inline constexpr Vector3 RootAt{10, 0, 5};

// One enemy's parts, as the template lays them out.
struct EnemyParts {
  EnemyAgent* Agent = nullptr;
  EnemyAI* AI = nullptr;
  EnemyAnimationController* Anim = nullptr;
  RecordingSounds* Sounds = nullptr;
  engine::ParticleSystem* Exclamation = nullptr;
  engine::ParticleSystem* SleepEffect = nullptr;
  engine::Animator* Animator = nullptr;
  // With RealSounds: the enemy's own sound source (Sounds is then null).
  engine::AudioSource* Source = nullptr;
};

class EnemyFixture : public agents_test::AgentFixture {
 protected:
  EnemyFixture();
  ~EnemyFixture() override;

  // `count` points `spacing` apart along +x from (0, 0, 0), each linked both ways to the next.
  std::vector<GridPoint*> AddLine(int count, float spacing = 0.5f);
  // The avatar standing idle at `position`, known to the controller.
  void PlaceAvatar(Vector3 position);
  // An enemy at `position` facing `facing` (degrees about the vertical), woken with its first
  // frame run. `configure` sets it up before it wakes, as a scene would.
  EnemyParts MakeEnemy(Vector3 position, float facing, Behaviour start,
                       const std::function<void(EnemyParts&)>& configure = {});
  // A box on `layer` standing between eye heights at `position`.
  void AddWall(Vector3 position, int layer, const std::string& name = "Wall");
  // Puts the avatar at a level position at once.
  void MoveAvatar(Vector3 position);
  [[nodiscard]] static Vector3 At(const EnemyParts& enemy);
  // Steps until the enemy behaves as `behaviour`, at most `seconds`; whether it did.
  bool StepUntilBehaviour(const EnemyParts& enemy, Behaviour behaviour, double seconds);
  // Steps `seconds`, noting every behaviour the enemy passes through (each once in a row).
  std::vector<Behaviour> BehavioursFor(const EnemyParts& enemy, double seconds);

  // The enemies made next sound through the game's EnemySoundEffect, with the clip
  // "Enemy_SeePlayer", instead of recording their calls.
  bool RealSounds = false;
  drone_test::FakeController* Characters = nullptr;
  RecordingSounds* DroneSounds = nullptr;
  // Positions the enemies' catches were raised with.
  std::vector<Vector3> Catches;
  // How often the avatar's caught screen was asked for.
  int CaughtScreens = 0;

 private:
  engine::EventHandlerId _catches;
  engine::EventHandlerId _caughtScreens;
};

}  // namespace padvinder::enemy_test
