#pragma once
// The UI component types that scene files may name: Canvas, RectTransform, CanvasGroup, Image,
// Text, Button, Toggle, Slider, InputField, Collider2D, WorldAnchor.

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
