#pragma once
// The enabled canvases of a world (world.Service<CanvasRegistry>()) and the order in which their
// graphics are drawn, which is also the order the event system hits them in, top first.

#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

class CanvasRegistry {
 public:
  explicit CanvasRegistry(World& /*world*/) {}

  // Canvases that have no canvas above them, bottom first: by SortingOrder, and among equal
  // orders in the order they were enabled.
  [[nodiscard]] std::vector<Canvas*> RootsInDrawOrder() const;
  // Active, enabled graphics, bottom first: canvases in draw order and, within one, objects depth
  // first (a parent under its children, earlier siblings under later ones). A disabled Canvas
  // hides what is below it.
  [[nodiscard]] std::vector<Graphic*> GraphicsInDrawOrder() const;

 private:
  friend class Canvas;
  void Add(Canvas& canvas);
  void Remove(const Canvas& canvas);

  std::vector<Canvas*> _canvases;  // in the order they were enabled
};

}  // namespace engine::ui
