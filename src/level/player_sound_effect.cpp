/*
 * Plays two of the avatar's sounds by clip name, and answers one animation event itself while
 * every other name goes to the base handler.
 */
#include "level/player_sound_effect.h"

namespace padvinder {

void PlayerSoundEffect::PlayCollectiblePick() { PlaySound("Collectible_pick"); }

void PlayerSoundEffect::PlayCollectOrb() { PlaySound("Collect_orb"); }

bool PlayerSoundEffect::OnAnimationEvent(std::string_view name) {
  if (name != "PlayCollectOrb") return SoundEffect::OnAnimationEvent(name);
  PlayCollectOrb();
  return true;
}

}  // namespace padvinder
