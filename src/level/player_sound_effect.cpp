#include "level/player_sound_effect.h"

namespace padvinder {

void PlayerSoundEffect::PlayCollectiblePick() { PlaySound("Collectible_pick"); }

void PlayerSoundEffect::PlayCollectOrb() { PlaySound("Collect_orb"); }

}  // namespace padvinder
