/*
 * Turns a level avatar's template into a walking figure and moves it through an area scene. Update
 * does nothing until SpawnPlayer, or Run alone, sets the run flag. SpawnPlayer stores the point
 * that OnTriggerEnter later puts the figure back at, and since that reset leaves the flag set, the
 * walk goes on.
 */
#include "menus/player_level_selection.h"

#include "menus/avatar_model.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/object_template.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

engine::ObjectTemplate PlayerLevelSelection::Walker(const engine::ObjectTemplate& levelAvatar) {
  engine::Json object = AvatarModel(levelAvatar, LevelPlay);
  object["components"].push_back({{"type", "PlayerLevelSelection"}});
  return {levelAvatar.Source(), std::move(object)};
}

void PlayerLevelSelection::OnEnable() { _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true); }

void PlayerLevelSelection::SpawnPlayer(engine::Vector3 nextLevelPos) {
  _startPos = nextLevelPos;
  _destination = (nextLevelPos - GetTransform().LocalPosition()).Normalized();
  Run();
}

void PlayerLevelSelection::Run() { _run = true; }

void PlayerLevelSelection::Update() {
  if (!_run) return;
  if (_animator != nullptr) _animator->SetFloat("WalkBlend", 1);
  engine::Transform& transform = GetTransform();
  // Scaling by the frame time keeps the pace independent of the frame rate: a frame of 0.02 s
  // moves the figure 1.4 * 0.02 = 0.028 units.
  transform.SetPosition(transform.Position() + transform.Forward() * (WalkPace * GetWorld().Time().DeltaTime()));
}

void PlayerLevelSelection::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger) GetTransform().SetLocalPosition(_startPos);
}

}  // namespace padvinder
