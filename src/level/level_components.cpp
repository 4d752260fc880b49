/*
 * Ties name strings to the level's component classes in the engine's registry, so that objects
 * described by data can get these components by name.
 */
#include "level/level_components.h"

#include "level/data_set_copier.h"
#include "level/dolly_cart_setter.h"
#include "level/drone_cinematic_controller.h"
#include "level/drone_sound_effect.h"
#include "level/end_cinematique.h"
#include "level/enemy_sound_effect.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "level/occluder_fade.h"
#include "level/player_input.h"
#include "level/player_sound_effect.h"
#include "level/reach_highlight.h"
#include "level/sound_effect.h"
#include "level/target_indicator.h"
#include "level/victory_screen.h"
#include "platform/component_registry.h"

namespace padvinder {

// The strings are keys for data, not for code: renaming a class must leave its string alone, or
// data that uses the old name no longer finds it. A new component that data should name needs a
// line of its own here.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameController>("GameController");
  // This key begins with a small letter, unlike the class name.
  registry.Register<DataSetCopier>("dataSetCopier");
  registry.Register<PlayerInput>("PlayerInput");
  registry.Register<SoundEffect>("SoundEffect");
  registry.Register<PlayerSoundEffect>("PlayerSoundEffect");
  registry.Register<EnemySoundEffect>("EnemySoundEffect");
  registry.Register<DroneSoundEffect>("DroneSoundEffect");
  registry.Register<TargetIndicator>("TargetIndicator");
  registry.Register<MenuController>("MenuController");
  registry.Register<VictoryScreen>("VictoryScreen");
  registry.Register<EndCinematique>("EndCinematique");
  registry.Register<DollyCartSetter>("DollyCartSetter");
  registry.Register<DroneCinematicController>("DroneCinematicController");
  registry.Register<OccluderFade>("OccluderFade");
  registry.Register<ReachHighlight>("ReachHighlight");
}

}  // namespace padvinder
