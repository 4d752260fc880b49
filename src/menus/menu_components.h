#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the menu components that scene files may name: "MainMenuManager", "ColliderButton",
// "PlayMenu", "WorldSelection", "WorldSelectBehavior", "PlanetRotation", "CharacterSelection",
// "CircleRotation", "RandomColor", "PlayerRotation", "MenuAvatar".
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
