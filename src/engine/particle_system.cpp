/*
 * Emits, ages and moves particles for one system, with control calls that can also reach the
 * systems on child objects. Update drives Advance while the state is Playing; Simulate drives the
 * same Advance in short fixed pieces and leaves the system paused. State and _emitting are
 * separate: a system that no longer emits stays Playing until its last particle dies. The clock
 * _elapsed starts at minus StartDelay, and emission is worked out for the slice of it that each
 * step covers.
 */
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/facility_membership.h"
#include "platform/json.h"
#include "platform/render_registry.h"
#include "platform/world.h"

namespace engine {

namespace {

constexpr float GravityPull = 9.81f;
// Simulate advances in steps no longer than this, so a time gives the same particles however it
// is reached frame by frame.
constexpr float SimulateStep = 0.02f;
// Bursts repeat at most this often, whatever a scene file says the cycle is.
constexpr float ShortestCycle = 0.01f;

}  // namespace

// --- control ---

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  std::vector<ParticleSystem*> family{this};
  if (!withChildren) return family;
  for (ParticleSystem* child : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
    // This system is already first in the list and must not be handled twice.
    if (child != this) family.push_back(child);
  }
  return family;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* s : Family(withChildren)) s->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    if (s->_state == State::Playing) s->_state = State::Paused;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->_particles.clear();
    // Emission had ended and the state was just waiting for the particles to die, so nothing is
    // left to play.
    if (s->_state == State::Playing && !s->_emitting) s->_state = State::Stopped;
  }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* s : Family(withChildren)) s->SimulateSelf(seconds, restart);
}

void ParticleSystem::Emit(int count) {
  if (_state == State::Stopped) {
    _state = State::Playing;
    // A stopped system plays on just for these particles: no rate or burst emission starts, and
    // Advance stops it when they are gone.
    _emitting = false;
  }
  const int room = MaxParticles - ParticleCount();
  // A full system makes room zero or less, and the loop does not run.
  for (int i = 0; i < std::min(count, room); ++i) EmitAt(0.0f);
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps clock, carry and particles; the code below starts a new run instead. Particles
  // left from an earlier run stay alive through it.
  if (_state == State::Paused) {
    _state = State::Playing;
    return;
  }
  if (_state == State::Playing && _emitting) return;
  _elapsed = -StartDelay;
  _emitCarry = 0;
  _emitting = true;
  _state = State::Playing;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  _emitting = false;
  if (behavior == StopBehavior::StopEmittingAndClear) _particles.clear();
  // With particles left the state is kept, so a playing system lets them live out their time.
  if (_particles.empty()) _state = State::Stopped;
}

void ParticleSystem::SimulateSelf(float seconds, bool restart) {
  if (restart || _state == State::Stopped) Restart();
  _state = State::Playing;
  const float total = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
  // Rounds up, so 0.05 seconds becomes 3 steps of about 0.0167. At least one step runs, even for
  // zero seconds.
  const int steps = std::max(1, static_cast<int>(std::ceil(total / SimulateStep)));
  for (int i = 0; i < steps && _state == State::Playing; ++i) Advance(total / static_cast<float>(steps));
  // Pausing keeps Update from moving the simulated result on; Play resumes from it.
  if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Restart() {
  _particles.clear();
  _elapsed = -StartDelay;
  _emitCarry = 0;
  _emitting = true;
  // Reseeding with the stored seed repeats the same random sequence on each restart. PlaySelf does
  // not reseed.
  _random.Seed(_seed);
}

// --- queries ---

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (IsEmitting() || !_particles.empty()) return true;
  if (!withChildren) return false;
  for (const ParticleSystem* child : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
    // Passing false makes each child answer for itself, as this loop already walks the children.
    if (child != this && child->IsAlive(false)) return true;
  }
  return false;
}

// Position within the cycle: with Duration 5 and 12 seconds elapsed, a looping system reports 2
// and a single run 5. During the start delay it is 0.
float ParticleSystem::Time() const {
  if (_elapsed <= 0.0f) return 0.0f;
  if (Looping && Duration > 0.0f) return std::fmod(_elapsed, Duration);
  return std::fmin(_elapsed, std::fmax(Duration, 0.0f));
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  // Local particles are stored relative to the transform and follow it; world ones stay where they
  // were emitted.
  return SimulationSpace == Space::Local ? GetTransform().TransformPoint(particle.Position) : particle.Position;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  if (SizeOverLifetime.Length() == 0) return particle.StartSize;
  // The fraction stays below 1, since EmitAt refuses particles already past their lifetime and
  // Advance removes them on reaching it.
  return particle.StartSize * SizeOverLifetime.Evaluate(particle.Age / particle.Lifetime);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  return ColorOverLifetime ? Color::Lerp(particle.StartColor, EndColor, particle.Age / particle.Lifetime)
                           : particle.StartColor;
}

// --- simulation ---

void ParticleSystem::Advance(float seconds) {
  Vector3 gravity = Vector3::down * (GravityPull * GravityModifier);
  // Velocities are in the simulation space, so world-down must be expressed in local axes first.
  if (SimulationSpace == Space::Local) gravity = GetTransform().InverseTransformDirection(gravity);
  std::erase_if(_particles, [seconds](Particle& p) {
    p.Age += seconds;
    return p.Age >= p.Lifetime;
  });
  // Runs before emission on purpose: EmitAt already moves new particles on by their age, and this
  // loop would move them a second time.
  for (Particle& p : _particles) {
    p.Velocity += gravity * seconds;
    p.Position += p.Velocity * seconds;
  }
  if (_emitting) {
    // While the start delay runs the clock is negative; clamping leaves an empty slice, so nothing
    // is emitted before time 0.
    const float from = std::fmax(_elapsed, 0.0f);
    _elapsed += seconds;
    // A single run ends at Duration even if the step reaches past it.
    const float to = Looping ? _elapsed : std::fmin(_elapsed, Duration);
    if (to > from && EmissionEnabled) {
      if (RateOverTime > 0.0f) {
        // At rate 10, a slice of 0.25 owes 2.5: two particles, due 0.1 and 0.2 into the slice and
        // thus aged 0.15 and 0.05, with 0.5 carried over.
        const float owed = _emitCarry + RateOverTime * (to - from);
        // Sums of frame steps fall a hair short of whole particles; the slack keeps them on time.
        const float due = std::floor(owed + 1e-4f);
        const float room = static_cast<float>(std::max(0, MaxParticles - ParticleCount()));
        // Limiting to the free room before the cast keeps a huge rate within int range.
        const int count = static_cast<int>(std::fmin(due, room));
        // The k-th particle was due at from + (k - carry) / rate; it has aged since.
        for (int k = 1; k <= count; ++k)
          EmitAt(_elapsed - (from + (static_cast<float>(k) - _emitCarry) / RateOverTime));
        // Subtracts what was due, not what was emitted, so particles refused for lack of room are
        // dropped and do not flood out later.
        _emitCarry = owed - due;
      }
      const bool repeats = Looping && Duration > 0.0f;
      const float cycle = std::fmax(Duration, ShortestCycle);
      for (const Burst& burst : Bursts) {
        float at = burst.Time;
        // Jumps to the first repeat at or after the slice start: with cycle 5, burst time 1 and
        // from = 7, ceil(6 / 5) = 2 gives 11.
        if (repeats) at += std::ceil((from - burst.Time) / cycle) * cycle;
        for (; at < to; at += cycle) {
          // The slice includes its start but not its end, so a burst on the boundary of two steps
          // fires in just one. This also skips a single burst whose time has passed.
          if (at >= from) {
            for (int i = 0; i < std::min(burst.Count, MaxParticles - ParticleCount()); ++i) EmitAt(_elapsed - at);
          }
          if (!repeats) break;
        }
      }
    }
    if (!Looping && _elapsed >= Duration) _emitting = false;
  }
  if (_state == State::Playing && !_emitting && _particles.empty()) _state = State::Stopped;
}

void ParticleSystem::EmitAt(float age) {
  // The negated comparison refuses a NaN age as well as one at or past the lifetime.
  if (ParticleCount() >= MaxParticles || !(age < StartLifetime)) return;
  Vector3 position;
  Vector3 direction = Vector3::forward;
  // Drawn before the switch for all shapes. Adding or reordering draws changes what a given seed
  // produces.
  const float turn = _random.Range(0.0f, 2.0f * Mathf::PI);
  switch (Shape) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      // A uniform height with a matching ring radius spreads directions evenly over the sphere;
      // starting at 0 keeps the forward half.
      const float z = _random.Range(Shape == ShapeType::Sphere ? -1.0f : 0.0f, 1.0f);
      const float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
      direction = {ring * std::cos(turn), ring * std::sin(turn), z};
      // The cube root offsets volume growing with the cube of the radius; without it particles
      // would crowd the centre.
      position = direction * (ShapeRadius * std::cbrt(_random.Value()));
      break;
    }
    case ShapeType::Cone: {
      // The square root does the same for the area of a disc.
      const float out = std::sqrt(_random.Value());
      position = Vector3(std::cos(turn), std::sin(turn), 0.0f) * (out * ShapeRadius);
      // Particles lean out more towards the rim: angle 30 with a draw of 0.25 gives out = 0.5 and
      // a tilt of 15 degrees. A cone without radius has no rim, so its tilt is drawn separately.
      const float tilt = ShapeAngle * Mathf::Deg2Rad * (ShapeRadius > 0.0f ? out : _random.Value());
      direction = {std::cos(turn) * std::sin(tilt), std::sin(turn) * std::sin(tilt), std::cos(tilt)};
      break;
    }
    case ShapeType::Box:
      position = Vector3::Scale(ShapeBoxSize, {_random.Value() - 0.5f, _random.Value() - 0.5f, _random.Value() - 0.5f});
      break;
  }
  Vector3 velocity = direction * StartSpeed;
  // World particles leave the transform behind at birth, so position and velocity are converted
  // once here.
  if (SimulationSpace == Space::World) {
    position = GetTransform().TransformPoint(position);
    velocity = GetTransform().TransformDirection(velocity);
  }
  const float since = std::fmax(age, 0.0f);
  // Moves the particle to where it would be had it been emitted at its due time within the step,
  // which avoids clumps at low frame rates.
  _particles.push_back({position + velocity * since, velocity, since, StartLifetime, StartSize, StartColor});
}

// --- component ---

void ParticleSystem::Fields(FieldVisitor& f) {
  f("Duration", Duration);
  f("Looping", Looping);
  f("PlayOnAwake", PlayOnAwake);
  f("StartDelay", StartDelay);
  f("StartLifetime", StartLifetime);
  f("StartSpeed", StartSpeed);
  f("StartSize", StartSize);
  f("StartColor", StartColor);
  f("GravityModifier", GravityModifier);
  f("MaxParticles", MaxParticles);
  f("SimulationSpace", SimulationSpace);
  f("EmissionEnabled", EmissionEnabled);
  f("RateOverTime", RateOverTime);
  f("Bursts", Bursts);
  f("Shape", Shape);
  f("ShapeRadius", ShapeRadius);
  f("ShapeAngle", ShapeAngle);
  f("ShapeBoxSize", ShapeBoxSize);
  f("SizeOverLifetime", SizeOverLifetime);
  f("ColorOverLifetime", ColorOverLifetime);
  f("EndColor", EndColor);
}

void ParticleSystem::Awake() {
  // Taken once from the world's generator, so the seed follows the world's random sequence and
  // stays fixed for later restarts.
  _seed = static_cast<std::uint64_t>(GetWorld().Random().Range(0, std::numeric_limits<int>::max()));
  _random.Seed(_seed);
}

void ParticleSystem::OnEnable() {
  JoinFacility<RenderRegistry>(*this);
  // Applies on each enable, not just the first. Disabling leaves state and particles alone, so a
  // system that was playing carries on.
  if (PlayOnAwake && _state == State::Stopped) PlaySelf();
}

void ParticleSystem::OnDisable() { LeaveFacility<RenderRegistry>(*this); }

void ParticleSystem::Update() {
  if (_state == State::Playing) Advance(GetWorld().Time().DeltaTime());
}

void FieldCodec<ParticleSystem::Burst>::Read(ParticleSystem::Burst& f, const Json& j, FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected {\"Time\": seconds, \"Count\": number}");
  // A missing key leaves the value already in f.
  if (const auto it = j.find("Time"); it != j.end()) FieldCodec<float>::Read(f.Time, *it, c);
  if (const auto it = j.find("Count"); it != j.end()) FieldCodec<int>::Read(f.Count, *it, c);
}

void FieldCodec<ParticleSystem::Burst>::WriteTo(const ParticleSystem::Burst& f, Json& out, FieldWriteContext&) {
  out = Json{{"Time", f.Time}, {"Count", f.Count}};
}

}  // namespace engine
