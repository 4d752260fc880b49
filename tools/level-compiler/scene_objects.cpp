/*
 * Turns the level objects of the model into scene JSON. Build passes them to Object in order,
 * which adds the tile scale to what Unscaled returns, unless the kind does its own sizing.
 * Unscaled chooses by kind: checkpoints and info points are written out directly, the others are
 * template instances with a patch laid over them. Platforms and blocks share Pair, which a block
 * reaches through Light.
 */
#include "level-compiler/scene_objects.h"

#include <algorithm>
#include <stdexcept>

#include "level-compiler/level_scene.h"
#include "level-compiler/scene_json.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;
using engine::Vector3;
using Kind = LevelObject::Kind;

// How far a lever stands from the point the avatar pulls it from.
constexpr float LeverOffset = 0.38f * TileSize;

// Objects are drawn for whole-unit tiles and shrunk to the lattice.
Json Shrunk() { return SceneJson::Vec({TileSize, TileSize, TileSize}); }

Json Cells(const std::vector<Vector3>& cells) {
  Json list = Json::array();
  for (const Vector3 cell : cells) list.push_back(SceneJson::Vec(cell));
  return list;
}

// The component that doors, levers, bridges, light objects and both halves of a pair start from.
// Callers add or replace fields on the returned copy, so a key renamed here must also be renamed
// there.
Json Actionable(const LevelObject& object) {
  return {{"type", "ActionableBehavior"},
          {"IdMask", ActionableIds::IdName(object.IdMask)},
          {"Position", SceneJson::Vec(object.Position)},
          {"ChildGridpoints", Cells(object.Cells)}};
}

// The position is a separate argument because a lever is drawn away from its object's own point. A
// zero Facing writes no rotation at all.
Json Placed(const LevelObject& object, Vector3 position, Json components) {
  Json patch = {{"name", object.Name}, {"position", SceneJson::Vec(position)}, {"components", std::move(components)}};
  if (object.Facing != Vector3::zero) patch["rotation"] = SceneJson::Vec({0, SceneJson::Yaw(object.Facing), 0});
  return patch;
}

// A door stands across its passage: turned when the passage runs along x.
Vector3 DoorFacing(const LevelModel& model, Vector3 cell) {
  const ModelPoint* point = model.PointAt(cell);
  // One neighbour along x is enough, even when others lie along z. For a cell at (2, 0, 1) a
  // neighbour at (3, 0, 1) counts, so the door faces +x and gets a yaw of 90. A cell without a
  // point keeps +z, a yaw of 0.
  const bool alongX = point != nullptr && std::any_of(point->Neighbours.begin(), point->Neighbours.end(),
                                                      [cell](Vector3 n) { return n.z == cell.z && n.x != cell.x; });
  return alongX ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
}

Json Volume(const LevelObject& object, const char* tag, Json collider, Json children) {
  return {{"name", object.Name},
          {"tag", tag},
          {"layer", LevelScene::VolumeLayer},
          {"position", SceneJson::Vec(object.Position)},
          {"components", Json::array({std::move(collider)})},
          {"children", std::move(children)}};
}

Json Checkpoint(const LevelObject& object) {
  // Sizes are for a whole-unit tile, since Object scales the result. The trigger is 1 high with
  // its centre at 0.5, so it starts at the floor.
  return Volume(object, "Checkpoint",
                {{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", {0.8, 1, 0.8}}, {"Center", {0, 0.5, 0}}},
                {SceneJson::Shape("Pole", "Cylinder", {0.06f, 1.1f, 0.06f}, PadColours::Marker, {0.38f, 0.55f, 0.38f}),
                 SceneJson::Shape("Flag", "Box", {0.04f, 0.26f, 0.36f}, PadColours::Checkpoint, {0.38f, 0.95f, 0.2f})});
}

// The sign of an info point; the Tuto actionable under its identifier is the dialogue panel
// it opens (scene_dialogues.h).
Json Info(const LevelObject& object, const ScenePalette& palette) {
  return {{"name", object.Name},
          {"position", SceneJson::Vec(object.Position)},
          {"children",
           {SceneJson::Shape("Sign", "Cylinder", {0.08f, 0.8f, 0.08f}, PadColours::Marker, {0.4f, 0.4f, 0.4f}),
            SceneJson::Shape("Light", "Sphere", {0.22f, 0.22f, 0.22f}, palette.Accent, {0.4f, 0.9f, 0.4f})}}};
}

}  // namespace

// The model, the templates and the palette are kept by reference and must outlive this object; the
// path is its own string.
SceneObjects::SceneObjects(const LevelModel& model, TemplateLibrary& templates, const ScenePalette& palette,
                           std::string levelPath)
    : _model(model), _templates(templates), _palette(palette), _levelPath(std::move(levelPath)) {}

Json SceneObjects::Build() {
  Json objects = Json::array();
  for (const LevelObject& object : _model.Objects) objects.push_back(Object(object));
  return objects;
}

Json SceneObjects::Object(const LevelObject& object) {
  Json placed = Unscaled(object);
  // A pair stays at the level's origin and a bridge's deck spans its points: they shrink inside.
  if (object.What != Kind::Platform && object.What != Kind::Block && object.What != Kind::Bridge) {
    // Scaling the root leaves its own position alone, which is why positions, LeverOffset
    // included, are already in lattice units.
    placed["scale"] = Shrunk();
  }
  return placed;
}

Json SceneObjects::Unscaled(const LevelObject& object) {
  switch (object.What) {
    case Kind::Door: {
      Json actionable = Actionable(object);
      actionable["DefaultState"] = object.Open;
      actionable["State"] = object.Open;
      // A copy, because the model's object is const and its own Facing is not what turns a door.
      LevelObject facing = object;
      facing.Facing = DoorFacing(_model, object.Position);
      return _templates.Instance("Door", Placed(facing, object.Position, Json::array({actionable})), At(object));
    }
    case Kind::Lever: {
      Json actionable = Actionable(object);
      actionable["leverType"] = object.Setting;
      // The lever is drawn 0.38 of a tile along Facing, while its actionable keeps the object's
      // own Position, the point it is pulled from.
      return _templates.Instance(
          "Lever", Placed(object, object.Position + object.Facing * LeverOffset, Json::array({actionable})),
          At(object));
    }
    case Kind::Platform:
      return Pair(object, true, Json());
    case Kind::Bridge:
      return Bridge(object);
    case Kind::Pickup: {
      // The gem takes the pickups' colour, the same in every world.
      Json gem = {{"components", {{{"type", "MeshRenderer"}, {"Tint", _palette.Pickup}}}}};
      Json patch = {
          {"name", object.Name}, {"position", SceneJson::Vec(object.Position)}, {"overrides", {{"Gem", gem}}}};
      return _templates.Instance("Pickup", patch, At(object));
    }
    case Kind::Trophy: {
      Json collectible = {
          {"type", "Collectible"},
          {"collectible",
           {{"Name", "Totem " + _model.Scene}, {"ID", LevelScene::LevelNumber(_model.Scene)}, {"Owned", false}}}};
      Json patch = Placed(object, object.Position, Json::array({collectible}));
      patch["layer"] = LevelScene::VolumeLayer;
      return _templates.Instance("Totem", patch, At(object));
    }
    case Kind::Checkpoint:
      return Checkpoint(object);
    case Kind::Enemy: {
      // Other is read for a patrol alone; with any other setting the end point is written as zero.
      Json ai = {{"type", "EnemyAI"},
                 {"StartBehaviour", object.Setting},
                 {"StartGridPoint", SceneJson::Vec(object.Position)},
                 {"EndGridPoint", SceneJson::Vec(object.Setting == "Patrol" ? object.Other : Vector3::zero)}};
      return _templates.Instance("Enemy", Placed(object, object.Position, Json::array({ai})), At(object));
    }
    case Kind::Info:
      return Info(object, _palette);
    case Kind::Caster:
    case Kind::Prism:
    case Kind::Receiver:
    case Kind::Block:
      return Light(object);
  }
  // Each case above returns, so this is reached just by a value that none of them names. A new
  // kind needs a case here and a decision about its scale in Object.
  throw std::runtime_error("an object of no known kind");
}

std::string SceneObjects::At(const LevelObject& object) const { return _levelPath + "/" + object.Name; }

// The halves' positions are their stops: the pair stays at the level's origin. Each half
// governs the grid points of its stop (none for a block's).
Json SceneObjects::Pair(const LevelObject& object, bool stops, Json movingPart) {
  // Both halves start from the same object and so share its IdMask. The first keeps Position, the
  // second is moved to Other.
  Json a = Actionable(object);
  a["ChildGridpoints"] = stops ? Cells({object.Position}) : Json::array();
  Json b = Actionable(object);
  b["Position"] = SceneJson::Vec(object.Other);
  b["ChildGridpoints"] = stops ? Cells({object.Other}) : Json::array();
  Json overrides = {{"PlatformA", {{"position", SceneJson::Vec(object.Position)}, {"components", Json::array({a})}}},
                    {"PlatformB", {{"position", SceneJson::Vec(object.Other)}, {"components", Json::array({b})}}}};
  // A platform passes null and gets an empty object here. A block passes its children, and the
  // scale is added beside them.
  if (movingPart.is_null()) movingPart = Json::object();
  movingPart["scale"] = Shrunk();
  overrides["PlatformA/MovingPart"] = std::move(movingPart);
  overrides["PlatformB/Stop"] = {{"scale", Shrunk()}};
  return _templates.Instance("PlatformPair", {{"name", object.Name}, {"overrides", std::move(overrides)}}, At(object));
}

Json SceneObjects::Bridge(const LevelObject& object) {
  // Needs at least one cell, as the first one seeds both corners. The height stays that of this
  // cell, so the deck is level whatever the others hold.
  Vector3 low = object.Cells.front();
  Vector3 high = low;
  for (const Vector3 c : object.Cells) {
    low = Vector3(std::min(low.x, c.x), low.y, std::min(low.z, c.z));
    high = Vector3(std::max(high.x, c.x), high.y, std::max(high.z, c.z));
  }
  const Vector3 centre = (low + high) * 0.5f;
  // Cells are tile centres, so 0.48 of a tile is added at each end. Three cells in a row along x
  // span 2 tiles between centres, giving a deck 2.96 tiles long and 0.96 wide. This is the final
  // size, so Object must not shrink it again.
  const Vector3 size(high.x - low.x + 0.96f * TileSize, 0.15f, high.z - low.z + 0.96f * TileSize);
  Json patch = {{"name", object.Name},
                {"position", SceneJson::Vec(centre)},
                {"components", Json::array({Actionable(object)})},
                {"overrides",
                 {{"Deck",
                   {{"components",
                     {{{"type", "MeshRenderer"}, {"Size", SceneJson::Vec(size)}},
                      {{"type", "BoxCollider"}, {"Size", SceneJson::Vec(size)}}}}}}}}};
  return _templates.Instance("Bridge", patch, At(object));
}

Json SceneObjects::Light(const LevelObject& object) {
  if (object.What == Kind::Block) return Block(object);
  // Whatever is neither caster nor prism becomes a receiver, which holds because Unscaled sends
  // just four kinds here and blocks have already left.
  const char* name = object.What == Kind::Caster ? "LightCaster" : object.What == Kind::Prism ? "Prism" : "Receiver";
  return _templates.Instance(name, Placed(object, object.Position, Json::array({Actionable(object)})), At(object));
}

// A stone in a beam rides the moving part of a pair that carries no grid points.
Json SceneObjects::Block(const LevelObject& object) {
  // The path has to match the place where Pair hangs the children, under the first half's
  // MovingPart. The stone's own patch is empty: its name and stops go on the pair, and its
  // shrinking comes from the MovingPart's scale.
  const std::string stone = At(object) + "/PlatformA/MovingPart/ColliderBlock";
  return Pair(object, false,
              {{"children", Json::array({_templates.Instance("ColliderBlock", Json::object(), stone)})}});
}

}  // namespace padvinder::level_compiler
