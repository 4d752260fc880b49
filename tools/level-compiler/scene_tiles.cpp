/*
 * Turns the points of a level model into the node tree of its floor. Each point becomes a tile
 * with a box collider, and all but bridge points also get a visible block and, where the point
 * does something, a symbol on top. Build walks the points in order, Tile makes the node and picks
 * the block's colour, and Symbol picks the pad for the point's face. Symbols are laid out for a
 * tile one unit wide, and Tile scales them down afterwards.
 */
#include "level-compiler/scene_tiles.h"

#include <cmath>

#include "level-compiler/level_scene.h"
#include "level-compiler/level_xml.h"
#include "level-compiler/scene_json.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;
using engine::Vector3;
using Look = ModelPoint::Look;

// A flat disc on the tile, and a second shape standing on it.
Json Disc(const char* tint, float size) {
  return SceneJson::Shape("Pad", "Cylinder", {size, 0.06f, size}, tint, {0, 0.03f, 0});
}

// An arrow lying on the pad towards `direction`: a cone on its side.
Json Arrow(const char* tint, Vector3 direction, float lift) {
  Json arrow = SceneJson::Shape("Arrow", "Cone", {0.3f, 0.4f, 0.3f}, tint, {0, lift, 0});
  // The 90 degree pitch lays the upright cone down, and the yaw turns its tip towards the link.
  arrow["rotation"] = SceneJson::Vec({90, SceneJson::Yaw(direction), 0});
  return arrow;
}

Json Symbol(const ModelPoint& point, const ScenePalette& palette) {
  // Only the jump and boost pads read this; the other faces need no link.
  const Vector3 ahead = point.Link - point.Position;
  switch (point.Face) {
    case Look::Trigger:
      return {Disc(PadColours::Trigger, 0.62f),
              SceneJson::Shape("Button", "Cylinder", {0.3f, 0.1f, 0.3f}, PadColours::Marker, {0, 0.08f, 0})};
    case Look::Lever:
      return Json::array({Disc(PadColours::Lever, 0.62f)});
    case Look::Stop:
      return Json::array({SceneJson::Shape("Dock", "Cylinder", {0.9f, 0.02f, 0.9f}, PadColours::Stop, {0, 0.01f, 0})});
    case Look::End:
      return {Disc(PadColours::End, 0.72f),
              SceneJson::Shape("Beacon", "Cone", {0.3f, 0.5f, 0.3f}, PadColours::End, {0, 0.3f, 0})};
    case Look::Teleporter:
      return {Disc(PadColours::Teleporter, 0.78f),
              SceneJson::Shape("Core", "Cylinder", {0.42f, 0.1f, 0.42f}, PadColours::TeleporterCore, {0, 0.06f, 0})};
    case Look::Jump:
      return {Disc(PadColours::Jump, 0.7f), Arrow(PadColours::Marker, Vector3(ahead.x, 0, ahead.z), 0.25f)};
    case Look::Boost:
      return {Disc(PadColours::Boost, 0.7f), Arrow(PadColours::Marker, ahead, 0.12f)};
    case Look::Stairs:
      // The Face node scales by TileSize, which cancels this division: the edge ends up at -0.43
      // times Climb in level units.
      return Json::array(
          {SceneJson::Shape("Edge", "Box", {0.96f, 0.04f, 0.1f}, palette.StepEdge, point.Climb * (-0.43f / TileSize))});
    // These faces give an empty array, which makes Tile leave out the Face node.
    case Look::Floor:
    case Look::Door:
    case Look::Bridge:
      break;
  }
  return Json::array();
}

std::string TileName(Vector3 p) {
  return "Tile " + LevelXml::Number(p.x) + "_" + LevelXml::Number(p.y) + "_" + LevelXml::Number(p.z);
}

Json Tile(const ModelPoint& point, const ScenePalette& palette) {
  const Vector3 p = point.Position;
  // Checkerboard by lattice steps: 2 along x and 1 along z make 3, odd, so FloorB. Rounding
  // absorbs float error, and comparing with 0 keeps negative sums right, as -3 % 2 is -1.
  const bool even = (std::lround((p.x + p.z) / TileSize) % 2) == 0;
  const std::string& tint = point.Face == Look::Stairs ? palette.Stairs : even ? palette.FloorA : palette.FloorB;
  // The node's origin is the middle of the top face, so collider and block both sink by half of
  // Depth: 0.5 thick, centred at -0.25. The collider spans the full TileSize and leaves no gap to
  // its neighbours.
  Json tile = {{"name", TileName(p)},
               {"layer", LevelScene::TileLayer},
               {"position", SceneJson::Vec(p)},
               {"components",
                {{{"type", "BoxCollider"},
                  {"Size", SceneJson::Vec({TileSize, SceneTiles::Depth, TileSize})},
                  {"Center", SceneJson::Vec({0, -SceneTiles::Depth / 2, 0})}}}}};
  // A bridge draws itself; its points only need something to tap.
  if (point.Face == Look::Bridge) return tile;
  // Slightly narrower than the collider, so a thin seam shows between tiles.
  constexpr float block = 0.96f * TileSize;
  Json children = Json::array(
      {SceneJson::Shape("Block", "Box", {block, SceneTiles::Depth, block}, tint, {0, -SceneTiles::Depth / 2, 0})});
  // The pad's symbol is drawn for a whole unit and shrunk to the lattice.
  Json symbol = Symbol(point, palette);
  if (!symbol.empty()) {
    children.push_back(
        {{"name", "Face"}, {"scale", SceneJson::Vec({TileSize, TileSize, TileSize})}, {"children", std::move(symbol)}});
  }
  tile["children"] = std::move(children);
  return tile;
}

}  // namespace

Json SceneTiles::Build(const LevelModel& model, const ScenePalette& palette) {
  Json tiles = Json::array();
  for (const ModelPoint& point : model.Points) tiles.push_back(Tile(point, palette));
  return {{"name", "Tiles"}, {"children", std::move(tiles)}};
}

}  // namespace padvinder::level_compiler
