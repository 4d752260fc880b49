#include "level-compiler/scene_scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "level-compiler/scene_json.h"
#include "level-compiler/scene_tiles.h"
#include "level-compiler/start_view.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;
using engine::Vector3;

// How far an island's rock (1.4 round) reaches from its middle, counted to the corners of the
// box it fills so that a test can check it by corners; the clearance is counted from there.
constexpr float IslandRadius = 2.0f;
// How far an island reaches below its rock's top (the root) and above it (a landmark's roof).
constexpr float IslandDepth = 2.0f;
constexpr float IslandTop = 4.5f;
// The middle of the box an island at `at` fills, and half its size.
Vector3 IslandMiddle(Vector3 at) { return at + Vector3(0, (IslandTop - IslandDepth) / 2, 0); }
const Vector3 IslandHalf{IslandRadius, (IslandTop + IslandDepth) / 2, IslandRadius};
// The places an island tries: Turns round the level on each of Rings rings, RingStep apart.
constexpr int Turns = 24;
constexpr int Rings = 4;
constexpr float RingStep = 5.0f;
// And Sinks heights, each SinkStep lower than the one before.
constexpr int Sinks = 3;
constexpr float SinkStep = 2.5f;

// Numbers from the scene's name (FNV-1a, then xorshift): the same level gets the same scenery.
class Dice {
 public:
  explicit Dice(const std::string& seed) {
    for (const char c : seed) _state = (_state ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  // In [low, high).
  float Between(float low, float high) {
    _state ^= _state << 13;
    _state ^= _state >> 7;
    _state ^= _state << 17;
    return low + (high - low) * static_cast<float>(_state >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t _state = 14695981039346656037ull;
};

// The level's outline seen from above, and its lowest floor.
struct Outline {
  float MinX, MaxX, MinZ, MaxZ, Floor;

  explicit Outline(const LevelModel& model) {
    const Vector3 first = model.Points.empty() ? Vector3::zero : model.Points.front().Position;
    MinX = MaxX = first.x;
    MinZ = MaxZ = first.z;
    Floor = first.y;
    for (const ModelPoint& p : model.Points) {
      MinX = std::min(MinX, p.Position.x);
      MaxX = std::max(MaxX, p.Position.x);
      MinZ = std::min(MinZ, p.Position.z);
      MaxZ = std::max(MaxZ, p.Position.z);
      Floor = std::min(Floor, p.Position.y);
    }
  }
  [[nodiscard]] Vector3 Centre() const { return {(MinX + MaxX) / 2, Floor, (MinZ + MaxZ) / 2}; }
};

Json Piece(const std::string& name, const char* shape, Vector3 size, const std::string& tint, Vector3 position,
           Vector3 rotation = Vector3::zero) {
  Json piece = SceneJson::Shape(name, shape, size, tint, position);
  // Far from the level, its shadow would fall on nothing: no shadow pass for it.
  piece["components"][0]["CastShadows"] = false;
  if (rotation != Vector3::zero) piece["rotation"] = SceneJson::Vec(rotation);
  return piece;
}

// What stands on one island, in the island's own space (its rock's top at height 0).
Json Growth(const std::string& world, const ScenePalette& palette, Dice& dice) {
  const float lean = dice.Between(-15, 15);
  const float tall = dice.Between(0.8f, 1.4f);
  if (world == "Kalambi") {
    return {Piece("Pillar", "Cylinder", {0.45f, 1.6f * tall, 0.45f}, "#E8C98F", {-0.4f, 0.8f * tall, 0.2f}),
            Piece("Bush", "Sphere", {0.9f, 0.6f, 0.8f}, palette.Growth, {0.5f, 0.25f, -0.2f}),
            Piece("Stone", "Box", {0.5f, 0.35f, 0.4f}, palette.Rock, {0.1f, 0.15f, 0.6f}, {0, 30 + lean, 8})};
  }
  if (world == "Tisti") {
    return {Piece("Ice", "Cone", {0.5f, 1.8f * tall, 0.5f}, palette.Growth, {-0.3f, 0.9f * tall, 0}, {lean, 0, 0}),
            Piece("Shard", "Cone", {0.3f, 1.0f, 0.3f}, "#E6FBFF", {0.35f, 0.5f, 0.3f}, {0, 0, 20 + lean}),
            Piece("Snow", "Sphere", {0.8f, 0.45f, 0.7f}, "#FFFFFF", {0.3f, 0.15f, -0.4f})};
  }
  return {Piece("Crystal", "Cone", {0.4f, 1.6f * tall, 0.4f}, palette.Growth, {-0.3f, 0.8f * tall, 0}, {0, 0, lean}),
          Piece("Crystal", "Cone", {0.25f, 0.9f, 0.25f}, palette.Accent, {0.3f, 0.45f, 0.35f}, {lean + 20, 0, 0}),
          Piece("Stone", "Sphere", {0.7f, 0.5f, 0.6f}, palette.Rock, {0.35f, 0.2f, -0.4f})};
}

// The world's landmark on the farthest island: the academy's tower, a ruined gate, or nothing
// (Tisti's volcano stands in the distance instead).
Json Landmark(const std::string& world, const ScenePalette& palette) {
  if (world == "Kalambi") {
    return {Piece("GateLeft", "Box", {0.45f, 2.2f, 0.45f}, "#E8C98F", {-0.8f, 1.1f, 0}),
            Piece("GateRight", "Box", {0.45f, 1.5f, 0.45f}, "#E8C98F", {0.8f, 0.75f, 0}),
            Piece("GateTop", "Box", {2.1f, 0.35f, 0.55f}, "#D9B57A", {-0.1f, 2.3f, 0}, {0, 0, -8})};
  }
  if (world == "Tisti") return Json::array();
  return {Piece("Tower", "Cylinder", {0.9f, 3.2f, 0.9f}, palette.FloorB, {0, 1.6f, 0}),
          Piece("Roof", "Cone", {1.2f, 1.2f, 1.2f}, palette.StepEdge, {0, 3.8f, 0}),
          Piece("Window", "Sphere", {0.35f, 0.35f, 0.35f}, palette.Accent, {0, 2.6f, -0.4f})};
}

// Far off, high in the sky or on the horizon, `turn` round the level: Orion's planets, Tisti's
// volcano.
Json Distance(const std::string& world, const ScenePalette& palette, const Outline& outline, float turn) {
  const Vector3 centre = outline.Centre();
  const float reach = std::max(outline.MaxX - outline.MinX, outline.MaxZ - outline.MinZ) / 2 + 30;
  const Vector3 far = centre + Vector3(std::cos(turn), 0, std::sin(turn)) * reach;
  if (world == "Orion") {
    const Vector3 other = centre + Vector3(std::cos(turn + 2.2f), 0, std::sin(turn + 2.2f)) * reach;
    return {Piece("Planet", "Sphere", {4, 4, 4}, palette.StepEdge, far + Vector3(0, 11, 0)),
            Piece("PlanetRing", "Cylinder", {6.5f, 0.05f, 6.5f}, palette.Accent, far + Vector3(0, 11, 0), {18, 0, 10}),
            Piece("Moon", "Sphere", {1.6f, 1.6f, 1.6f}, "#FFE9A8", other + Vector3(0, 8, 0))};
  }
  if (world == "Tisti") {
    return {Piece("Volcano", "Cone", {16, 10, 16}, "#6E5F66", far + Vector3(0, 1, 0)),
            Piece("Lava", "Sphere", {3, 1.4f, 3}, "#FF6A2A", far + Vector3(0, 5.8f, 0))};
  }
  return Json::array();
}

// One island: its rock, what grows on it, sunk a little below the level's floor.
Json Island(int index, Vector3 at, Json growth, const ScenePalette& palette, Dice& dice) {
  Json children = {Piece("Rock", "Cylinder", {2.8f, 0.6f, 2.8f}, palette.Rock, {0, -0.3f, 0}),
                   Piece("Root", "Cone", {1.6f, 1.4f, 1.6f}, palette.Rock, {0, -1.3f, 0}, {180, 0, 0})};
  for (Json& piece : growth) children.push_back(std::move(piece));
  return {{"name", "Island " + std::to_string(index)},
          {"position", SceneJson::Vec(at)},
          {"rotation", SceneJson::Vec({0, dice.Between(0, 360), 0})},
          {"children", std::move(children)}};
}

// The canvas's scale on a screen 720 pixels high: matched half-way between its width and height.
float CanvasScale(float aspect) { return std::sqrt(720 * aspect / 1280); }

// What a screen of the start view may not show an island over: the level, the HUD.
class View {
 public:
  explicit View(const LevelModel& model) : _view(model) {
    for (float aspect : StartView::Aspects) _play.push_back(PlayArea(model, aspect));
  }

  // Whether a box (its centre and half its size) keeps off the level and out of the HUD's corners
  // on every screen: wholly behind the camera, beside the screen, or on it clear of both.
  [[nodiscard]] bool Allows(Vector3 centre, Vector3 half) const {
    for (std::size_t a = 0; a < StartView::Aspects.size(); ++a) {
      const float aspect = StartView::Aspects[a];
      const Area box = Footprint(centre, half, aspect);
      if (box.WhollyBehind()) continue;
      if (box.Straddles()) return false;
      if (box.MaxX < 0 || box.MinX > 1 || box.MaxY < 0 || box.MinY > 1) continue;
      const bool inHudRow = box.MaxY > 1 - SceneScenery::HudHeight(aspect);
      if (inHudRow && (box.MinX < SceneScenery::HudWidth(SceneScenery::HudLeft, aspect) ||
                       box.MaxX > 1 - SceneScenery::HudWidth(SceneScenery::HudRight, aspect))) {
        return false;
      }
      if (box.Overlaps(_play[a], SceneScenery::PlayMargin)) return false;
    }
    return true;
  }
  // An island standing at `at`: its rock and root below, what grows on it (a landmark at most)
  // above.
  [[nodiscard]] bool AllowsIsland(Vector3 at) const { return Allows(IslandMiddle(at), IslandHalf); }
  // Whether the island at `at` is on the widest screen.
  [[nodiscard]] bool ShowsIsland(Vector3 at) const {
    const Area box = Footprint(IslandMiddle(at), IslandHalf, StartView::Aspects[0]);
    return !box.WhollyBehind() && box.MaxX > 0 && box.MinX < 1 && box.MaxY > 0 && box.MinY < 1;
  }
  // Every piece of `pieces`, however it is turned.
  [[nodiscard]] bool AllowsPieces(const Json& pieces) const {
    return std::ranges::all_of(pieces, [this](const Json& piece) {
      const Json& size = piece["components"][0]["Size"];
      const float across = std::max(size[0].get<float>(), size[2].get<float>()) / 2;
      const Json& at = piece["position"];
      return Allows({at[0].get<float>(), at[1].get<float>(), at[2].get<float>()},
                    {across, std::max(across, size[1].get<float>() / 2), across});
    });
  }

 private:
  // A screen rectangle (0 to 1 from the bottom-left), and whether what it comes from lies wholly
  // behind the camera or partly.
  struct Area {
    float MinX = 1e9f, MaxX = -1e9f, MinY = 1e9f, MaxY = -1e9f;
    int InFront = 0;
    int Behind = 0;

    void Add(engine::Vector3 screen) {
      if (screen.z <= StartView::Near) {
        ++Behind;
        return;
      }
      ++InFront;
      MinX = std::min(MinX, screen.x);
      MaxX = std::max(MaxX, screen.x);
      MinY = std::min(MinY, screen.y);
      MaxY = std::max(MaxY, screen.y);
    }
    [[nodiscard]] bool WhollyBehind() const { return InFront == 0; }
    [[nodiscard]] bool Straddles() const { return InFront > 0 && Behind > 0; }
    [[nodiscard]] bool Overlaps(const Area& other, float margin) const {
      return !other.WhollyBehind() && MinX < other.MaxX + margin && other.MinX - margin < MaxX &&
             MinY < other.MaxY + margin && other.MinY - margin < MaxY;
    }
  };

  // The level on the screen: every point's tile and what may stand on it, in front of the camera.
  [[nodiscard]] Area PlayArea(const LevelModel& model, float aspect) const {
    Area area;
    for (const ModelPoint& p : model.Points) {
      for (const Vector3 corner : {Vector3(-0.25f, -SceneTiles::Depth, -0.25f), Vector3(0.25f, 1.2f, 0.25f),
                                   Vector3(-0.25f, 1.2f, 0.25f), Vector3(0.25f, -SceneTiles::Depth, -0.25f)}) {
        const Vector3 screen = _view.Screen(p.Position + corner, aspect);
        if (screen.z > StartView::Near) area.Add(screen);  // what is behind the camera is not seen
      }
    }
    return area;
  }

  // A box's corners on the screen.
  [[nodiscard]] Area Footprint(Vector3 centre, Vector3 half, float aspect) const {
    Area area;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 offset((corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                           (corner & 4) != 0 ? half.z : -half.z);
      area.Add(_view.Screen(centre + offset, aspect));
    }
    return area;
  }

  StartView _view;
  std::vector<Area> _play;
};

}  // namespace

float SceneScenery::HudWidth(float side, float aspect) { return side * CanvasScale(aspect) / (720 * aspect); }

float SceneScenery::HudHeight(float aspect) { return HudDepth * CanvasScale(aspect) / 720; }

Json SceneScenery::Build(const LevelModel& model, const ScenePalette& palette) {
  Dice dice(model.Scene);
  const Outline outline(model);
  const View view(model);
  const Vector3 centre = outline.Centre();
  // The islands stand round a rectangle the clearance and an island's half width outside the
  // level's outline: each is at least that far beyond the outline along x or z. Each tries its
  // own place first, then places round the level and farther out, until one keeps off the level
  // and the HUD in the start view and away from the islands before it.
  const float halfX = (outline.MaxX - outline.MinX) / 2 + Clearance + IslandRadius;
  const float halfZ = (outline.MaxZ - outline.MinZ) / 2 + Clearance + IslandRadius;
  Json pieces = Json::array();
  std::vector<Vector3> placed;
  int farthest = 0;
  float farthestZ = -1e9f;
  for (int i = 0; i < Islands; ++i) {
    const float first = 2 * engine::Mathf::PI * (static_cast<float>(i) + dice.Between(0.2f, 0.8f)) / Islands;
    const float extra = dice.Between(0, 3);
    const float depth = dice.Between(0.6f, 2.0f) + SceneTiles::Depth;
    // The place `turn` steps round from the first, on ring `ring`, `sink` steps lower.
    const auto place = [&](int ring, int sink, int turn) {
      const float angle = first + 2 * engine::Mathf::PI * static_cast<float>(turn) / Turns;
      const float dx = std::cos(angle);
      const float dz = std::sin(angle);
      const float onEdge = std::min(halfX / std::max(std::fabs(dx), 1e-3f), halfZ / std::max(std::fabs(dz), 1e-3f));
      const float out = onEdge + extra + RingStep * static_cast<float>(ring);
      return centre + Vector3(dx * out, -depth - SinkStep * static_cast<float>(sink), dz * out);
    };
    const auto free = [&](Vector3 at) {
      return view.AllowsIsland(at) && std::ranges::none_of(placed, [at](Vector3 other) {
               return (other - at).Magnitude() < 2 * IslandRadius + 1;
             });
    };
    // Its own place when that is free; else the first free place the start view shows (lower
    // islands show beside the level, below the HUD); else any free place.
    Vector3 at = place(0, 0, 0);
    bool found = free(at);
    for (const bool shown : {true, false}) {
      for (int ring = 0; ring < Rings && !found; ++ring) {
        for (int sink = 0; sink < Sinks && !found; ++sink) {
          for (int turn = 0; turn < Turns && !found; ++turn) {
            at = place(ring, sink, turn);
            found = free(at) && (!shown || view.ShowsIsland(at));
          }
        }
      }
    }
    if (!found) continue;
    placed.push_back(at);
    if (at.z > farthestZ) {
      farthestZ = at.z;
      farthest = static_cast<int>(pieces.size());
    }
    pieces.push_back(Island(i, at, Growth(model.World, palette, dice), palette, dice));
  }
  // The landmark stands on the island beyond the level's far side.
  if (!pieces.empty()) {
    for (Json& piece : Landmark(model.World, palette)) pieces[farthest]["children"].push_back(std::move(piece));
  }
  // The far pieces turn round the level from their first place until they keep off it and the HUD.
  const float turn = dice.Between(0, 2 * engine::Mathf::PI);
  Json far = Distance(model.World, palette, outline, turn);
  for (int step = 1; step < Turns && !view.AllowsPieces(far); ++step) {
    far = Distance(model.World, palette, outline, turn + 2 * engine::Mathf::PI * static_cast<float>(step) / Turns);
  }
  for (Json& piece : far) pieces.push_back(std::move(piece));
  return {{"name", "Scenery"}, {"tag", "Scenery"}, {"children", std::move(pieces)}};
}

}  // namespace padvinder::level_compiler
