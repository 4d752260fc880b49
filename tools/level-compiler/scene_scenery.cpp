#include "level-compiler/scene_scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "level-compiler/scene_json.h"
#include "level-compiler/scene_tiles.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;
using engine::Vector3;

constexpr float Pi = 3.14159265358979f;
// How far an island's rock (1.4 round) reaches from its middle, counted to the corners of the
// box it fills so that a test can check it by corners; the clearance is counted from there.
constexpr float IslandRadius = 2.0f;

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

// Far off, high in the sky or on the horizon: Orion's planets, Tisti's volcano.
Json Distance(const std::string& world, const ScenePalette& palette, const Outline& outline, Dice& dice) {
  const Vector3 centre = outline.Centre();
  const float reach = std::max(outline.MaxX - outline.MinX, outline.MaxZ - outline.MinZ) / 2 + 30;
  const float turn = dice.Between(0, 2 * Pi);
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

}  // namespace

Json SceneScenery::Build(const LevelModel& model, const ScenePalette& palette) {
  Dice dice(model.Scene);
  const Outline outline(model);
  const Vector3 centre = outline.Centre();
  // The islands stand round a rectangle the clearance and an island's half width outside the
  // level's outline: each is at least that far beyond the outline along x or z.
  const float halfX = (outline.MaxX - outline.MinX) / 2 + Clearance + IslandRadius;
  const float halfZ = (outline.MaxZ - outline.MinZ) / 2 + Clearance + IslandRadius;
  Json pieces = Json::array();
  int farthest = 0;
  float farthestZ = -1e9f;
  for (int i = 0; i < Islands; ++i) {
    const float angle = 2 * Pi * (static_cast<float>(i) + dice.Between(0.2f, 0.8f)) / Islands;
    const float dx = std::cos(angle);
    const float dz = std::sin(angle);
    const float onEdge = std::min(halfX / std::max(std::fabs(dx), 1e-3f), halfZ / std::max(std::fabs(dz), 1e-3f));
    const float out = onEdge + dice.Between(0, 3);
    const Vector3 at = centre + Vector3(dx * out, -dice.Between(0.6f, 2.0f) - SceneTiles::Depth, dz * out);
    if (at.z > farthestZ) {
      farthestZ = at.z;
      farthest = i;
    }
    pieces.push_back(Island(i, at, Growth(model.World, palette, dice), palette, dice));
  }
  // The landmark stands on the island beyond the level's far side.
  for (Json& piece : Landmark(model.World, palette)) pieces[farthest]["children"].push_back(std::move(piece));
  for (Json& piece : Distance(model.World, palette, outline, dice)) pieces.push_back(std::move(piece));
  return {{"name", "Scenery"}, {"children", std::move(pieces)}};
}

}  // namespace padvinder::level_compiler
