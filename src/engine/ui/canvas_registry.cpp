/*
 * Keeps the registered canvases and lists their graphics from back to front. Roots are sorted by
 * SortingOrder, then each root's tree is collected with parents before children, so children and
 * later siblings end up on top.
 */
#include "platform/ui/canvas_registry.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine::ui {
namespace {

void Collect(const GameObject& object, std::vector<Graphic*>& out) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!object.ActiveSelf()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && !canvas->Enabled()) return;
  for (Graphic* g : object.GetComponents<Graphic>()) {
    if (g->Enabled()) out.push_back(g);
  }
  for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

void CanvasRegistry::Add(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void CanvasRegistry::Remove(const Canvas& canvas) { std::erase(_canvases, &canvas); }

std::vector<Canvas*> CanvasRegistry::RootsInDrawOrder() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : _canvases) {
    // Nested canvases are left out because Collect reaches them through their root; listing them
    // would give their graphics twice.
    if (c->IsRoot()) roots.push_back(c);
  }
  // Stable, so canvases of equal order stay in the order they were added.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
  return roots;
}

std::vector<Graphic*> CanvasRegistry::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics;
  for (const Canvas* canvas : RootsInDrawOrder()) Collect(canvas->GetGameObject(), graphics);
  return graphics;
}

}  // namespace engine::ui
