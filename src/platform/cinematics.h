#pragma once
// The cinematic components that scene files may name: TimelinePlayer, VirtualCamera,
// CameraBrain, DollyTrack, DollyCart.

namespace engine {

class ComponentRegistry;

void RegisterCinematicComponents(ComponentRegistry& registry);

}  // namespace engine
