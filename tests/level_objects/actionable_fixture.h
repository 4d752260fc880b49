#pragma once
// Level objects on a level root with a level manager: objects built in code, animated by the
// game's own animation controllers, with a stand-in for the game controller.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "grid/nav_fixture.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/level_control.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/resources.h"
#include "platform/state_machine_behaviour_registry.h"
#include "support/recording_fakes.h"

namespace padvinder::level_objects_test {

using engine::Vector3;
using ID = ActionableIds::ID;
using Kind = ActionableIds::ActionableType;

class ActionableFixture : public grid_test::NavFixture {
 protected:
  ActionableFixture() {
    // The light casters' turning states carry the agents' end notifier.
    World().Service<engine::StateMachineBehaviourRegistry>().Register<engine::StateMachineBehaviour>(
        "CasterAnimationEnd");
  }
  ~ActionableFixture() override { LevelControl::OnLeaveLevel.Clear(); }

  engine::Transform& LevelRoot() { return Manager->GetTransform(); }

  engine::GameObject& Object(const std::string& name, Vector3 localPosition = {}, engine::Transform* parent = nullptr) {
    engine::GameObject& object = World().CreateObject(name, parent != nullptr ? parent : &LevelRoot());
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
  }
  // An actionable on `object`; it takes its animator and registers at the next frame's start.
  static ActionableBehavior& Add(engine::GameObject& object, Kind type, ID mask) {
    auto& actionable = object.AddComponent<ActionableBehavior>();
    actionable.Type = type;
    actionable.IdMask = mask;
    return actionable;
  }
  // Plays one of the game's animation controllers ("Animators/Door") on `object`.
  static engine::Animator& Animate(engine::GameObject& object, std::string_view controller) {
    engine::Resources content(testing_support::ProjectContent());
    std::string error;
    auto asset = engine::AnimatorController::Load(content, controller, &error);
    EXPECT_NE(asset, nullptr) << error;
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(std::move(asset));
    return animator;
  }
  // A sound source with a one-second clip named `clip`, silent until played.
  static engine::AudioSource& Sound(engine::GameObject& object, const std::string& clip) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.PlayOnAwake = false;
    source.Clip = std::make_shared<engine::AudioClip>(clip, "Sounds/" + clip, 1.0f);
    return source;
  }
  struct Pair {
    ActionableBehavior* DefaultHalf;
    ActionableBehavior* OtherHalf;
    engine::Transform* MovingPart;
  };
  // A platform pair under a parent object at `pairPlace`, with stops at `a` (the default half,
  // carrying the moving part) and `b` in the parent's frame, both under `mask`.
  Pair PlatformPair(Vector3 pairPlace, Vector3 a, Vector3 b, ID mask = ID::ID_0) {
    engine::Transform& pair = Object("Pair", pairPlace).GetTransform();
    engine::GameObject& first = Object("A", a, &pair);
    engine::GameObject& second = Object("B", b, &pair);
    Pair made{&Add(first, Kind::Platform, mask), &Add(second, Kind::Platform, mask),
              &Object("MovingPart", {}, &first.GetTransform()).GetTransform()};
    made.DefaultHalf->DefaultState = true;
    made.DefaultHalf->LinkedActionable = made.OtherHalf;
    made.OtherHalf->LinkedActionable = made.DefaultHalf;
    return made;
  }

  testing_support::RecordingLevelControl& Controller() {
    auto& controller = World().CreateObject("GameController").AddComponent<testing_support::RecordingLevelControl>();
    LevelControl::INSTANCE = &controller;
    return controller;
  }

  // Steps until `done` holds; the game seconds it took, or a negative number after `limit`.
  double SecondsUntil(const std::function<bool()>& done, double limit = 5) {
    const double start = World().Time().GameTimeAsDouble();
    while (!done()) {
      if (World().Time().GameTimeAsDouble() - start > limit) return -1;
      Step();
    }
    return World().Time().GameTimeAsDouble() - start;
  }
  [[nodiscard]] std::vector<Actionable*> Registered(ID bit) const {
    std::vector<Actionable*> found;
    const auto it = Manager->ActionableBehaviorDictionary.find(bit);
    if (it == Manager->ActionableBehaviorDictionary.end()) return found;
    for (const auto& actionable : it->second) found.push_back(actionable.Get());
    return found;
  }

  static constexpr double Frame = engine::World::HeadlessStep;
};

}  // namespace padvinder::level_objects_test
