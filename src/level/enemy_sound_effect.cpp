/*
 * Answers an enemy's sighting of the avatar with one named sound.
 */
#include "level/enemy_sound_effect.h"

namespace padvinder {

void EnemySoundEffect::SeePlayer() { PlaySound("Enemy_SeePlayer"); }

}  // namespace padvinder
