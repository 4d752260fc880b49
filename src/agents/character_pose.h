#pragma once
// The body language of the characters: what one frame of an animation state looks like, as a
// few numbers a pose rig (pose_rig.h) puts on the model. The walk comes from the walking blend
// (arms and legs swing by it, the body bobs twice a stride); the other states are short poses
// or squash and stretch over the state's time: a crouch and a stretch for a jump, a thin
// stretch for a teleport, a low slide for a boost, a reach for a lever, a hop for a catch, a
// cheer for a victory, a startled hop and a look around for the enemy.

#include <string_view>

#include "platform/math.h"

namespace padvinder {

// What the character is doing this frame.
struct PoseInput {
  std::string_view State;  // the animator's state
  float StateTime = 0;     // fraction of the state played (its loops counted in the integer part)
  float WalkBlend = 0;     // 0 standing, 1 walking; below 0 the idle fidget
  float WalkPhase = 0;     // stride cycle, 0-1
  float Clock = 0;         // seconds, for the cheer's hops
  bool Cheering = false;   // the level is won
};

// Degrees are those of a limb turned about its shoulder or hip: forward is positive.
struct Pose {
  float Swing = 0;                 // 0 still, 1 the full walking swing
  float Phase = 0;                 // stride cycle, 0-1
  float Lift = 0;                  // the body raised, in units (the bob and the hops)
  engine::Vector3 Scale{1, 1, 1};  // the body's squash and stretch
  float ArmLeft = 0;               // the left arm raised forward, degrees (180 straight up)
  float ArmRight = 0;
  float LegSpread = 0;  // the left leg forward and the right one back, degrees
  float HeadTurn = 0;   // the head turned to the left, degrees
};

// Swing of the limbs at a full walk, and the bob, for the rig.
inline constexpr float ArmSwingDegrees = 40;
inline constexpr float LegSwingDegrees = 32;
inline constexpr float BobHeight = 0.04f;

[[nodiscard]] Pose PoseFor(const PoseInput& in);

// The size of a mark over a character's head `seconds` after it appeared: it pops up past its
// size, settles, and then breathes a little so the eye keeps finding it.
[[nodiscard]] float MarkScale(float seconds);

}  // namespace padvinder
