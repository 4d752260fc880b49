/*
 * Casts a ray each frame from an emitting caster or prism and lights or puts out what it meets.
 * Update holds back until the start cooldown has run out and no turning animation plays; Cast then
 * places the stop and passes the hit to LightReceiver or LightPrism. `_active` says that an object
 * is lit, and SetParticles copies it to `_isActivated`, which lets a prism cast in its turn. What
 * a beam lights is noted in the CasterActivate list of the emitter's actionable, and Desactivate
 * follows that list to put out the chain downstream.
 */
#include "level_objects/ray_caster.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "grid/level_manager.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/level_control.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/physics_world.h"
#include "platform/ray.h"
#include "platform/state_machine_behaviour.h"
#include "platform/world.h"

namespace padvinder {

namespace {

using CasterType = ActionableIds::CasterType;
using ActionableType = ActionableIds::ActionableType;

constexpr int PrismEntryLayer = 14;
constexpr float StopHeight = 0.5f;
constexpr float StopBeyondHit = 0.1f;

// Prism pairs of one Kalambi level whose beams would otherwise light each other in a loop:
// (lit prism, emitting prism).
constexpr std::pair<std::string_view, std::string_view> IgnoredPairs[] = {
    {"RayPrism (7) Kalambi06", "RayPrism (8) Kalambi06"},
    {"RayPrism (9) Kalambi06", "RayPrism (7) Kalambi06"},
};

}  // namespace

// Told when a turning state of the object's animator is left. It sits beside the controller's
// own end notifier on the same states: that one belongs to the agents, which come after the
// level objects.
class RayCaster::TurnEnd final : public engine::StateMachineBehaviour {
 public:
  explicit TurnEnd(RayCaster& caster) : _caster(&caster) {}

  void OnStateExit(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*state*/) override {
    // A disabled caster is not told, so its AnimPlaying stays as it was.
    if (RayCaster* caster = _caster.Get(); caster != nullptr && caster->IsActiveAndEnabled()) caster->AnimationEnded();
  }

 private:
  engine::Ref<RayCaster> _caster;
};

void RayCaster::Fields(engine::FieldVisitor& f) {
  f("_startCooldown", _startCooldown);
  f("Particles", Particles);
  f("Rotator", Rotator);
  f("ParticleCollider", ParticleCollider);
  f("Beam", Beam);
}

// At Start, like the actionable beside it: whatever the order of the components, the actionable
// and the animator are set up by then.
void RayCaster::Start() {
  if (auto* animator = GetComponent<engine::Animator>(); animator != nullptr && animator->GetController()) {
    for (const engine::AnimatorState& state : animator->GetController()->States()) {
      // Only states that carry the named behaviour get a notifier, so leaving another state does
      // not set the beam free in the middle of a turn.
      if (std::ranges::find(state.Behaviours, TurnEndBehaviour) != state.Behaviours.end()) {
        animator->AddBehaviour(state.Name, std::make_unique<TurnEnd>(*this));
      }
    }
  }
  _actionable = GetComponent<ActionableBehavior>();
  if (_actionable != nullptr) _type = _actionable->casterType;
  // Leaves the beam and particles off, whatever the scene had set; a caster is then switched on
  // again, while prisms and receivers wait to be lit.
  Emit(true);
  Emit(false);
  if (_type == CasterType::Caster) {
    _isActivated = true;
    Emit(true);
  }
}

void RayCaster::Update() {
  if (_type == CasterType::Caster && Particles != nullptr && !Particles->IsPlaying()) Particles->Play();
  // A receiver is the end of a chain: it glows but casts no ray. The cooldown also stands still
  // whenever this returns.
  if (!_isActivated || _type == CasterType::Receiver || AnimPlaying || !LevelControl::INSTANCE) return;
  _startCooldown -= GetWorld().Time().DeltaTime();
  // Once below 0 the cooldown stays there, so only the first cast has to wait. From 3, with frames
  // of 0.5 seconds, the sixth frame reaches exactly 0 and still returns; the seventh casts.
  if (!(_startCooldown < 0)) return;
  Cast();
}

void RayCaster::Cast() {
  const engine::Transform& origin = Rotator != nullptr ? *Rotator : GetTransform();
  const std::optional<engine::RaycastHit> hit = GetWorld().Service<engine::PhysicsWorld>().Raycast(
      engine::Ray(origin.Position(), origin.Forward()), MaxDistance, _layerMask);
  if (!hit) {
    PlaceStop({0, 0, NoHitStop});
    return;
  }
  engine::GameObject& object = hit->Object();
  // Returns before the stop is moved, so hitting a part of its own leaves the beam's length as it
  // was.
  if (IsOwnPart(object)) return;
  // The avatar walks through beams without cutting them.
  if (!object.CompareTag("Player")) PlaceStop({0, StopHeight, hit->Distance + StopBeyondHit});

  if (auto* receiver = object.GetComponent<RayCaster>()) {
    LightReceiver(*receiver);
    return;
  }
  // An entry collider sits two levels below its prism. Both steps up are checked, since the object
  // hit may have no parent or grandparent.
  engine::GameObject* holder = object.Parent() != nullptr ? object.Parent()->Parent() : nullptr;
  auto* prism = holder != nullptr ? holder->GetComponent<RayCaster>() : nullptr;
  if (object.Layer() == PrismEntryLayer && prism != nullptr) {
    LightPrism(*prism, object);
  } else if (_type == CasterType::Caster && object.Name().find("ColliderBlock") != std::string::npos) {
    // The caster itself goes on emitting, as Desactivate changes nothing in its own state; only
    // what it had lit goes out.
    Desactivate();
  }
}

void RayCaster::LightReceiver(RayCaster& receiver) {
  // The beam meets the receiver again on every cast. Without this return the sound would restart
  // and the bridges would be switched each time.
  if (receiver.Active()) return;
  receiver.SetActive(true);
  if (receiver._actionable != nullptr) receiver._actionable->State = true;
  receiver.SetParticles();
  if (_actionable != nullptr) _actionable->CasterActivate.emplace_back(&receiver);
  if (auto* source = receiver.GetComponent<engine::AudioSource>(); source != nullptr && receiver._isActivated) {
    source->Play();
  }
  if (LevelManager::INSTANCE && receiver._actionable != nullptr) {
    LevelManager::INSTANCE->EnableActionable(receiver._actionable->IdMask, ActionableType::Bridge);
  }
}

void RayCaster::LightPrism(RayCaster& prism, const engine::GameObject& entry) {
  if (IgnoredPair(prism)) return;
  // A prism that is already lit is not noted again, so it stays in the list of the emitter that
  // lit it first. TurnOn still runs below, so the outgoing direction follows the collider being
  // hit now.
  if (&prism != this && !prism.Active() && !Lights(prism)) {
    prism.SetActive(true);
    if (_actionable != nullptr) _actionable->CasterActivate.emplace_back(&prism);
  }
  prism.TurnOn(entry.Name() == "Collider1");
}

bool RayCaster::IgnoredPair(const RayCaster& prism) const {
  const std::string& lit = prism.GetGameObject().Name();
  const std::string& emitter = GetGameObject().Name();
  // The order within a pair matters: prism 8 may not light prism 7, but 7 may still light 8.
  return std::ranges::any_of(IgnoredPairs,
                             [&](const auto& pair) { return pair.first == lit && pair.second == emitter; });
}

bool RayCaster::IsOwnPart(const engine::GameObject& hit) const {
  const engine::GameObject* parent = hit.Parent();
  // Matches the object itself and its grandchildren, which include a prism's entry colliders; a
  // direct child does not match.
  return &hit == &GetGameObject() || (parent != nullptr && parent->Parent() == &GetGameObject());
}

bool RayCaster::Lights(const RayCaster& other) const {
  if (_actionable == nullptr) return false;
  return std::ranges::any_of(_actionable->CasterActivate,
                             [&](const engine::Ref<LightBeam>& lit) { return lit.Get() == &other; });
}

void RayCaster::TurnOn(bool reversed) {
  if (_type != CasterType::Prism) return;
  // The angle is set outright rather than added, so being hit on every cast does not keep turning
  // the prism.
  if (Rotator != nullptr) Rotator->SetLocalEulerAngles({0, reversed ? -90.0f : 0.0f, 0});
  SetParticles();
}

void RayCaster::SetParticles() {
  // Calls come on every cast while a prism is hit; this return keeps them from starting the
  // particles afresh.
  if (_active == _isActivated) return;
  _isActivated = _active;
  Emit(_isActivated);
}

void RayCaster::Desactivate() {
  switch (_type) {
    case CasterType::Receiver:
      _active = false;
      SetParticles();
      if (LevelManager::INSTANCE && _actionable != nullptr) {
        LevelManager::INSTANCE->EnableActionable(_actionable->IdMask, ActionableType::Bridge);
      }
      break;
    case CasterType::Prism:
      _active = false;
      SetParticles();
      break;
    case CasterType::Caster:
      break;
  }
  if (_actionable == nullptr) return;
  // Taken out first, so that a chain that comes back round ends.
  for (const engine::Ref<LightBeam>& lit : std::exchange(_actionable->CasterActivate, {})) {
    if (lit && lit.Get() != this) lit->Desactivate();
  }
}

void RayCaster::AnimationEnded() { AnimPlaying = false; }

void RayCaster::Emit(bool on) {
  if (Beam != nullptr) Beam->SetActive(on);
  if (Particles == nullptr) return;
  if (on) {
    Particles->Play();
  } else {
    Particles->Stop();
  }
}

void RayCaster::PlaceStop(engine::Vector3 local) {
  if (ParticleCollider == nullptr) return;
  ParticleCollider->SetLocalPosition(local);
  FitBeam();
}

void RayCaster::FitBeam() {
  if (Beam == nullptr || ParticleCollider == nullptr) return;
  // Cuts the far stop of a beam that meets nothing from 1000 to 20, the reach of the ray.
  const float length = std::clamp(ParticleCollider->LocalPosition().z, 0.0f, MaxDistance);
  engine::Transform& beam = Beam->GetTransform();
  const engine::Vector3 scale = beam.LocalScale();
  // The beam is centred halfway to the stop and its y scale carries the length: a hit at 5 puts
  // the stop at 5.1, the centre at 2.55 and the y scale at 5.1.
  beam.SetLocalPosition({0, 0, length / 2});
  beam.SetLocalScale({scale.x, length, scale.z});
}

}  // namespace padvinder
