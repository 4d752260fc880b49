#pragma once
// A particle effect: emits particles from a shape at a rate and in bursts, ages and moves them,
// and keeps the live ones for the renderer. Each system draws its random numbers from its own
// source, seeded from the world's when it wakes, so a run repeats for the same world seed and
// Simulate(t) gives the same particles for the same t.
//
// States: stopped, playing, paused. Play starts (or resumes) emission; Stop ends emission and
// the system stays playing until its last particle has died; a system that does not loop stops
// emitting after Duration. Play, Stop, Pause, Clear and Simulate act on the child systems too
// (every active ParticleSystem below this object) unless asked not to.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/curve.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/random.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  // Emitters, in the object's local space; they emit along +z unless said otherwise.
  enum class ShapeType {
    Sphere,      // from inside ShapeRadius, outwards in every direction
    Hemisphere,  // the half of the sphere on +z
    Cone,        // from a disc of ShapeRadius, spreading by up to ShapeAngle degrees at its rim
    Box,         // from inside ShapeBoxSize
  };
  enum class Space { Local, World };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  // Count particles at Time seconds into each cycle.
  struct Burst {
    float Time = 0;
    int Count = 1;
  };
  struct Particle {
    // In the simulation space.
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0;
    float Lifetime = 1;
    float StartSize = 1;
    Color StartColor;
  };

  // Seconds of one cycle.
  float Duration = 5;
  bool Looping = true;
  bool PlayOnAwake = true;
  float StartDelay = 0;
  float StartLifetime = 5;
  float StartSpeed = 5;
  float StartSize = 1;
  Color StartColor = Color::white;
  // Times the downward pull of 9.81 units per second squared.
  float GravityModifier = 0;
  int MaxParticles = 1000;
  // Local particles move with the object; world ones stay where they were emitted.
  Space SimulationSpace = Space::Local;

  bool EmissionEnabled = true;
  // Particles per second.
  float RateOverTime = 10;
  std::vector<Burst> Bursts;

  ShapeType Shape = ShapeType::Cone;
  float ShapeRadius = 1;
  float ShapeAngle = 25;
  Vector3 ShapeBoxSize = Vector3::one;

  // Size factor over a particle's life (time 0 to 1); without keys the size stays StartSize.
  AnimationCurve SizeOverLifetime;
  // Whether the colour goes from StartColor to EndColor over a particle's life.
  bool ColorOverLifetime = false;
  Color EndColor = Color::clear;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles.
  void Clear(bool withChildren = true);
  // Runs the effect `seconds` on at once (from its start when `restart`), then pauses it there.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  // Emits `count` particles now, whatever the emission settings.
  void Emit(int count);

  [[nodiscard]] bool IsPlaying() const { return _state == State::Playing; }
  [[nodiscard]] bool IsPaused() const { return _state == State::Paused; }
  [[nodiscard]] bool IsStopped() const { return _state == State::Stopped; }
  [[nodiscard]] bool IsEmitting() const { return _state == State::Playing && _emitting; }
  // Still emitting or with live particles.
  [[nodiscard]] bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  [[nodiscard]] float Time() const;
  [[nodiscard]] int ParticleCount() const { return static_cast<int>(_particles.size()); }
  [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }

  // For the renderer.
  [[nodiscard]] Vector3 WorldPosition(const Particle& particle) const;
  [[nodiscard]] float SizeOf(const Particle& particle) const;
  [[nodiscard]] Color ColorOf(const Particle& particle) const;

  void Fields(FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };

  [[nodiscard]] std::vector<ParticleSystem*> Family(bool withChildren);
  void PlaySelf();
  void StopSelf(StopBehavior behavior);
  void SimulateSelf(float seconds, bool restart);
  void Restart();
  // Moves time on by `seconds`: ages and moves the particles, emits new ones.
  void Advance(float seconds);
  void EmitAt(float age);

  State _state = State::Stopped;
  bool _emitting = false;
  float _elapsed = 0;    // since play began, less the start delay
  float _emitCarry = 0;  // fraction of a particle owed by the rate
  std::uint64_t _seed = 1;
  Random _random;
  std::vector<Particle> _particles;
};

template <>
struct EnumNames<ParticleSystem::ShapeType> {
  static constexpr const char* Names[] = {"Sphere", "Hemisphere", "Cone", "Box"};
};
template <>
struct EnumNames<ParticleSystem::Space> {
  static constexpr const char* Names[] = {"Local", "World"};
};

// In scene files: {"Time": seconds, "Count": n}.
template <>
struct FieldCodec<ParticleSystem::Burst> : WriteByValue<FieldCodec<ParticleSystem::Burst>, ParticleSystem::Burst> {
  static void Read(ParticleSystem::Burst& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const ParticleSystem::Burst& f, Json& out, FieldWriteContext& c);
};

}  // namespace engine
