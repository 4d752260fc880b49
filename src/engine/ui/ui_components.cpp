/*
 * Ties each UI component type to the string it is registered under. The strings are separate from
 * the C++ names, so renaming a class leaves them as they are, while changing a string changes the
 * name by which the registry knows that type.
 */
#include "platform/ui/ui_components.h"

#include "platform/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/world_anchor.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<ui::Canvas>("Canvas");
  registry.Register<ui::RectTransform>("RectTransform");
  registry.Register<ui::CanvasGroup>("CanvasGroup");
  registry.Register<ui::Image>("Image");
  registry.Register<ui::Text>("Text");
  registry.Register<ui::Button>("Button");
  registry.Register<ui::Toggle>("Toggle");
  registry.Register<ui::Slider>("Slider");
  registry.Register<ui::InputField>("InputField");
  registry.Register<ui::Collider2D>("Collider2D");
  registry.Register<ui::WorldAnchor>("WorldAnchor");
}

}  // namespace engine
