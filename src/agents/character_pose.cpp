#include "agents/character_pose.h"

#include <cmath>

namespace padvinder {
namespace {

using engine::Mathf::Clamp01;
using engine::Mathf::PI;

// 0 at both ends of the state, 1 in its middle.
float Bump(float t) { return std::sin(PI * Clamp01(t)); }

engine::Vector3 Squash(float amount) { return {1 + amount * 0.5f, 1 - amount, 1 + amount * 0.5f}; }

void Walk(const PoseInput& in, Pose& pose) {
  pose.Swing = Clamp01(in.WalkBlend);
  pose.Phase = in.WalkPhase;
  // Highest over the planted foot, twice a stride.
  pose.Lift = BobHeight * pose.Swing * std::abs(std::cos(2 * PI * in.WalkPhase));
}

void Breathe(float t, Pose& pose) { pose.Scale = Squash(0.02f * std::sin(2 * PI * t)); }

void ArmsUp(Pose& pose, float degrees) {
  pose.ArmLeft = degrees;
  pose.ArmRight = degrees;
}

void Cheer(float clock, Pose& pose) {
  const float hop = std::abs(std::sin(2 * PI * clock / 0.7f));
  pose.Lift = 0.22f * hop;
  pose.Scale = Squash(-0.08f * hop);
  ArmsUp(pose, 150 + 20 * hop);
}

void Jump(std::string_view state, float t, Pose& pose) {
  if (state == "JumpStart") {
    // Down into a crouch for the first half, then up and long.
    const float crouch = t < 0.5f ? Bump(t * 2) : 0;
    const float stretch = t < 0.5f ? 0 : (t - 0.5f) * 2;
    pose.Scale = Squash(0.25f * crouch - 0.12f * stretch);
    ArmsUp(pose, -30 * crouch + 160 * stretch);
  } else if (state == "JumpLoop") {
    pose.Scale = Squash(-0.12f);
    ArmsUp(pose, 160);
    pose.LegSpread = 25;
  } else {  // JumpEnd: the landing
    pose.Scale = Squash(0.25f * Bump(t));
    ArmsUp(pose, 160 * (1 - Clamp01(t * 2)));
  }
}

void Boost(std::string_view state, float t, Pose& pose) {
  float low = 1;
  if (state == "BoostStart") low = Clamp01(t);
  if (state == "BoostEnd") low = 1 - Clamp01(t);
  pose.Scale = Squash(0.18f * low);
  ArmsUp(pose, -55 * low);
  pose.LegSpread = 28 * low;
}

void Teleport(float thin, Pose& pose) {
  thin *= thin;
  pose.Scale = {1 - 0.85f * thin, 1 + 1.2f * thin, 1 - 0.85f * thin};
  pose.Lift = 0.3f * thin;
}

}  // namespace

Pose PoseFor(const PoseInput& in) {
  Pose pose;
  const std::string_view s = in.State;
  // A looping state's place in its loop; another's place in its one play, held at its end.
  const float loop = in.StateTime - std::floor(in.StateTime);
  const float t = Clamp01(in.StateTime);
  if (in.Cheering) {
    Cheer(in.Clock, pose);
  } else if (s == "Run" || s == "Walk" || s == "Chase") {
    Walk(in, pose);
  } else if (s == "Idle" || s == "Hover") {
    Breathe(loop, pose);
  } else if (s == "Spawn") {
    pose.Scale = Squash(0.25f * Bump(t));
  } else if (s == "Arrive" || s == "Collect" || s == "Exclamation" || s == "Positive") {
    // A hop with the arms up: a pickup caught, or an enemy startled.
    pose.Lift = 0.22f * Bump(t);
    pose.Scale = Squash(-0.1f * Bump(t));
    ArmsUp(pose, 150 * Bump(t));
  } else if (s == "Fidget") {
    pose.HeadTurn = 35 * std::sin(2 * PI * t);
    pose.ArmRight = 150 * Bump(t);
  } else if (s == "LeverPush" || s == "LeverPull") {
    // Reach for the handle, then push it away or pull it home.
    const float reach = Bump(t);
    ArmsUp(pose, 80 * reach);
    pose.Scale = Squash((s == "LeverPull" ? 0.08f : -0.05f) * reach);
  } else if (s == "TeleportUp") {
    Teleport(t, pose);
  } else if (s == "TeleportDown") {
    Teleport(1 - t, pose);
  } else if (s.starts_with("Boost")) {
    Boost(s, t, pose);
  } else if (s.starts_with("Jump")) {
    Jump(s, t, pose);
  } else if (s == "Death" || s == "Negative") {
    pose.Scale = Squash(0.3f * Clamp01(t * 3));
    pose.HeadTurn = 20 * std::sin(4 * PI * t);
  } else if (s == "WakeUp") {
    // A stretch and a yawn.
    pose.Scale = Squash(-0.12f * Bump(t));
    ArmsUp(pose, 170 * Bump(t));
  } else if (s == "LostTracks") {
    // Looks left and right for the avatar.
    pose.HeadTurn = 50 * std::sin(2 * PI * 1.5f * t);
    pose.ArmLeft = 60 * Bump(t);
  } else if (s == "Catch") {
    // A pounce: crouch, then arms out forward.
    const float crouch = t < 0.3f ? Bump(t / 0.3f) : 0;
    pose.Scale = Squash(0.25f * crouch - 0.1f * (t >= 0.3f ? Bump((t - 0.3f) / 0.7f) : 0));
    ArmsUp(pose, 95 * Clamp01(t / 0.3f));
  }
  return pose;
}

float MarkScale(float seconds) {
  constexpr float Pop = 0.15f, Settle = 0.3f;
  if (seconds < Pop) return 1.3f * seconds / Pop;
  if (seconds < Settle) return 1.3f - 0.3f * (seconds - Pop) / (Settle - Pop);
  return 1 + 0.06f * std::sin(2 * PI * (seconds - Settle) / 0.8f);
}

}  // namespace padvinder
