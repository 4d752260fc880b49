/*
 * Plays a timeline asset against the objects of a scene. Bind resolves each track to a target
 * object and keeps a binding, which also remembers the next key to fire and the last active state
 * or shot applied. Evaluate then applies the bindings at the current time: transforms, activation
 * and shots are sampled, while animator, audio and signal keys fire as the time passes them.
 * Update moves the time on, and Play and SetTime set it. Bindings point at the asset's tracks, so
 * they are rebuilt when Playable is no longer the bound asset.
 */
#include "platform/timeline_player.h"

#include <algorithm>

#include "engine/receivers.h"
#include "platform/animator.h"
#include "platform/asset_field.h"
#include "platform/audio_source.h"
#include "platform/camera_brain.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/timeline_signal_receiver.h"
#include "platform/transform.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"

namespace engine {

namespace {

// How many keys of a track there are to fire.
std::size_t KeyCount(const TimelineTrack& track) {
  switch (track.Kind) {
    case TimelineTrackKind::Animator:
      return track.AnimatorKeys.size();
    case TimelineTrackKind::Audio:
      return track.AudioKeys.size();
    case TimelineTrackKind::Signal:
      return track.SignalKeys.size();
    default:
      return 0;
  }
}

// Kinds without keys also end up in the default branch, so i must be checked against KeyCount
// first, which gives 0 for them.
float KeyTime(const TimelineTrack& track, std::size_t i) {
  switch (track.Kind) {
    case TimelineTrackKind::Animator:
      return track.AnimatorKeys[i].Time;
    case TimelineTrackKind::Audio:
      return track.AudioKeys[i].Time;
    default:
      return track.SignalKeys[i].Time;
  }
}

// Components are looked up again for each key, so one that has gone since Bind only makes the key
// do nothing.
void Fire(const TimelineTrack& track, std::size_t i, GameObject& target) {
  switch (track.Kind) {
    case TimelineTrackKind::Animator: {
      Animator* animator = target.GetComponentInChildren<Animator>();
      if (animator == nullptr) return;
      const TimelineAnimatorKey& key = track.AnimatorKeys[i];
      switch (key.ParameterKind) {
        case TimelineAnimatorKey::Kind::Trigger:
          animator->SetTrigger(key.Parameter);
          break;
        case TimelineAnimatorKey::Kind::Float:
          animator->SetFloat(key.Parameter, key.Value);
          break;
        case TimelineAnimatorKey::Kind::Int:
          // The cast drops the fraction: a key value of 2.9 sets 2.
          animator->SetInteger(key.Parameter, static_cast<int>(key.Value));
          break;
        case TimelineAnimatorKey::Kind::Bool:
          animator->SetBool(key.Parameter, key.Value != 0);
          break;
      }
      break;
    }
    case TimelineTrackKind::Audio:
      if (auto* source = target.GetComponent<AudioSource>()) source->PlayOneShot(track.AudioKeys[i].Clip);
      break;
    case TimelineTrackKind::Signal:
      TellReceivers<TimelineSignalReceiver>(
          target, [&](TimelineSignalReceiver& r) { r.OnTimelineSignal(track.SignalKeys[i].Name); });
      break;
    default:
      break;
  }
}

// An object by path from a scene root, active or not: activation tracks switch inactive ones on.
GameObject* FindAny(const World& world, std::string_view path) {
  const std::size_t slash = path.find('/');
  // Without a slash the root is the whole path. For "Stage/Door/Handle" the root is "Stage" and
  // the search below it gets "Door/Handle".
  const std::string_view root = path.substr(0, slash);
  for (const auto& object : world.Roots()) {
    // Roots can share a name: if the rest of the path isn't found under one, the loop goes on to
    // the next.
    if (object->Name() != root) continue;
    if (slash == std::string_view::npos) return object.get();
    if (Transform* found = object->GetTransform().Find(path.substr(slash + 1))) return &found->Owner();
  }
  return world.Find(path);
}

}  // namespace

void TimelinePlayer::Fields(FieldVisitor& f) {
  f("Playable", Playable);
  f("PlayOnAwake", PlayOnAwake);
  f("Wrap", Wrap);
  f("TimeSource", TimeSource);
}

void TimelinePlayer::Awake() {
  if (PlayOnAwake) Play();
}

// Playing turns into Paused, not Stopped, so the time and the bindings survive and a later Play
// goes on from there. The shots are given back meanwhile, and the next Evaluate applies them
// again.
void TimelinePlayer::OnDisable() {
  if (_state == State::Playing) _state = State::Paused;
  ReleaseShots();
}

void TimelinePlayer::Play() {
  // Only a pause with the same asset resumes. Any other case, Play while already playing included,
  // binds again and starts from 0.
  if (_state == State::Paused && _bound == Playable) {
    _state = State::Playing;
    return;
  }
  _time = 0;
  _state = State::Playing;
  Bind();
  // Evaluated at once, so keys at time 0 fire now and not at the next Update.
  Evaluate(true);
}

// Gives back the camera shots only: moved transforms and switched objects stay as the last
// evaluation left them.
void TimelinePlayer::Stop() {
  ReleaseShots();
  _state = State::Stopped;
  _time = 0;
}

void TimelinePlayer::Pause() {
  if (_state == State::Playing) _state = State::Paused;
}

// Jumps without firing the keys in between. Each track's NextKey is counted again from 0 to the
// first key later than the new time, which relies on keys in time order. With keys at 1, 2 and 3,
// a jump to 2 leaves NextKey at 2, so the key at 3 fires next.
void TimelinePlayer::SetTime(float time) {
  if (_bound != Playable) Bind();
  _time = std::clamp(time, 0.0f, Duration());
  for (Binding& b : _bindings) {
    b.NextKey = 0;
    const std::size_t count = KeyCount(*b.Track);
    while (static_cast<std::size_t>(b.NextKey) < count &&
           KeyTime(*b.Track, static_cast<std::size_t>(b.NextKey)) <= _time) {
      ++b.NextKey;
    }
  }
  Evaluate(false);
}

void TimelinePlayer::Update() {
  if (_state != State::Playing || Playable == nullptr) return;
  // An asset swapped in during play is bound here but keeps the running time; only Play and Stop
  // go back to 0.
  if (_bound != Playable) Bind();
  const World& world = GetWorld();
  _time += TimeSource == TimeUpdate::RealTime ? world.Time().UnscaledDeltaTime() : world.Time().DeltaTime();
  const bool ended = _time >= Duration();
  // Held at exactly the duration, so the last evaluation shows the end pose and fires keys placed
  // right at the end. With a wrap other than None the state stays Playing and the end is evaluated
  // each frame.
  if (ended) _time = Duration();
  Evaluate(true);
  if (ended && Wrap == WrapMode::None) Stop();
}

void TimelinePlayer::Bind() {
  // Must come before the clear: the bindings are the only record of which brains still hold a
  // shot.
  ReleaseShots();
  _bindings.clear();
  _bound = Playable;
  if (Playable == nullptr) return;
  const World& world = GetWorld();
  const auto skip = [this](const TimelineTrack& track, const std::string& why) {
    Log::Warning(Playable->Path() + ": " + track.Name + ": " + why + "; the track is skipped");
  };
  for (const TimelineTrack& track : Playable->Tracks()) {
    GameObject* target = FindAny(world, track.Target);
    if (target == nullptr) {
      skip(track, "no object '" + track.Target + "' in the scene");
      continue;
    }
    Binding binding;
    binding.Track = &track;
    binding.Target = target;
    switch (track.Kind) {
      case TimelineTrackKind::Transform:
        // An empty child name moves the target itself.
        binding.Moved = track.Child.empty() ? &target->GetTransform() : target->GetTransform().Find(track.Child);
        if (binding.Moved == nullptr) {
          skip(track, "'" + track.Target + "' has no child '" + track.Child + "'");
          // The continue goes on to the next track without a binding, whereas a break from the
          // switch reaches the push_back below.
          continue;
        }
        break;
      case TimelineTrackKind::Animator:
        if (target->GetComponentInChildren<Animator>() == nullptr) {
          skip(track, "'" + track.Target + "' has no animator");
          continue;
        }
        break;
      case TimelineTrackKind::Audio:
        if (target->GetComponent<AudioSource>() == nullptr) {
          skip(track, "'" + track.Target + "' has no audio source");
          continue;
        }
        break;
      case TimelineTrackKind::Camera:
        binding.Brain = target->GetComponent<CameraBrain>();
        if (!binding.Brain) {
          skip(track, "'" + track.Target + "' has no camera brain");
          continue;
        }
        // A missing camera only gives a warning and the track is still bound, since Apply looks
        // the camera up again when its shot starts.
        for (const TimelineShot& shot : track.Shots) {
          const GameObject* camera = FindAny(world, shot.Camera);
          if (camera == nullptr || camera->GetComponent<VirtualCamera>() == nullptr) {
            Log::Warning(Playable->Path() + ": " + track.Name + ": no virtual camera '" + shot.Camera +
                         "'; the shot shows the cameras by priority");
          }
        }
        break;
      case TimelineTrackKind::Activation:
      case TimelineTrackKind::Signal:
        break;
    }
    _bindings.push_back(binding);
  }
}

void TimelinePlayer::Evaluate(bool fireKeys) {
  for (Binding& b : _bindings) {
    if (b.Target) Apply(b, fireKeys);
  }
}

void TimelinePlayer::Apply(Binding& b, bool fireKeys) {
  const TimelineTrack& track = *b.Track;
  GameObject& target = *b.Target.Get();
  switch (track.Kind) {
    case TimelineTrackKind::Transform:
      // A track without a position at this time leaves the position alone, and likewise for the
      // rotation below.
      if (const auto p = track.PositionAt(_time)) b.Moved->SetLocalPosition(*p);
      if (const auto r = track.RotationAt(_time)) b.Moved->SetLocalRotation(*r);
      break;
    case TimelineTrackKind::Activation: {
      const int active = track.ActiveAt(_time) ? 1 : 0;
      // SetActive is called only when the track's state differs from the last one applied, so a
      // change made by other code stands until the track next switches.
      if (active != b.Active) target.SetActive(active == 1);
      b.Active = active;
      break;
    }
    case TimelineTrackKind::Camera: {
      const TimelineShot* shot = track.ShotAt(_time);
      // The shot can be null, in a gap between shots, so ShotApplied is needed to tell "null was
      // applied" from "nothing applied yet".
      if (b.ShotApplied && shot == b.Shot) break;
      b.Shot = shot;
      b.ShotApplied = true;
      if (CameraBrain* brain = b.Brain.Get()) {
        // A gap sends a null camera with blend 0; a shot whose camera isn't found sends null with
        // the shot's own blend.
        GameObject* camera = shot != nullptr ? FindAny(GetWorld(), shot->Camera) : nullptr;
        brain->SetShot(camera != nullptr ? camera->GetComponent<VirtualCamera>() : nullptr,
                       shot != nullptr ? shot->Blend : 0.0f);
      }
      break;
    }
    default: {
      const std::size_t count = KeyCount(track);
      // Catches up on each key passed since the last call, in order: a step from 0.9 to 2 fires
      // keys at 1 and 1.5 together. NextKey moves on even when fireKeys is false. The target is
      // checked before each key because firing one may have removed it.
      while (static_cast<std::size_t>(b.NextKey) < count &&
             KeyTime(track, static_cast<std::size_t>(b.NextKey)) <= _time) {
        const auto key = static_cast<std::size_t>(b.NextKey++);
        if (fireKeys && b.Target) Fire(track, key, *b.Target.Get());
      }
      break;
    }
  }
}

// Clearing ShotApplied as well makes a later Evaluate send the shot again, even if it is the same
// one.
void TimelinePlayer::ReleaseShots() {
  for (Binding& b : _bindings) {
    if (b.Track->Kind != TimelineTrackKind::Camera || !b.ShotApplied) continue;
    if (CameraBrain* brain = b.Brain.Get()) brain->SetShot(nullptr, 0);
    b.ShotApplied = false;
    b.Shot = nullptr;
  }
}

}  // namespace engine
