#pragma once
// Components that a facility lists (colliders, cameras, renderers, ...) join it when they are
// enabled and leave when disabled. Leaving never makes the facility: during a world's teardown
// it may be gone already or never have been needed.

#include "platform/world.h"

namespace engine {

template <class Facility, class Member>
void JoinFacility(Member& member) {
  member.GetWorld().template Service<Facility>().Add(member);
}

template <class Facility, class Member>
void LeaveFacility(Member& member) {
  if (auto* facility = member.GetWorld().template FindService<Facility>()) facility->Remove(member);
}

}  // namespace engine
