#include "padvinder-level/level_path.h"

#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "padvinder-level/json_text.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder::level_tool {

std::string LevelPath::Json(std::vector<std::unique_ptr<GridPoint>> points, engine::Vector3 from, engine::Vector3 to) {
  // The level root as a level scene has it; the world is never stepped, so the timed loading
  // started by the navigator never runs.
  engine::LogCapture quiet;
  engine::World world(engine::WorldOptions{.ContentDir = {}, .DataDir = {}, .Seed = 1});
  engine::GameObject& root = world.CreateObject("Level");
  auto& manager = root.AddComponent<LevelManager>();
  auto& navigator = root.AddComponent<NavManager>();
  manager.LoadPointsNow(std::move(points));

  engine::LogCapture search;
  const NavigationPath path = navigator.NavigateToPoint(from, to, true);
  std::string json = "{\"path\": [";
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    json += (step != path.rbegin() ? ", " : "") + JsonText::Vector((*step)->Position);
  }
  json += "], \"log\": [";
  for (std::size_t i = 0; i < search.Lines().size(); ++i) {
    json += (i > 0 ? ", " : "") + JsonText::String(search.Lines()[i].Text);
  }
  return json + "]}\n";
}

}  // namespace padvinder::level_tool
