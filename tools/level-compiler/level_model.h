#pragma once
// A compiled level: its grid points as the level file lists them, the objects the scene places,
// the help steps and the autoplayer's solution. Built from a level source by LevelModelBuilder;
// the writers and the validator read it.

#include <optional>
#include <string>
#include <vector>

#include "grid/actionable_ids.h"
#include "grid/grid_point.h"
#include "platform/math.h"

namespace padvinder::level_compiler {

using ID = ActionableIds::ID;
using PointType = GridPoint::PointTypeName;

// Grid points stand this far apart: the half-unit lattice. A map's column c lies at x = c × TileSize.
constexpr float TileSize = 0.5f;

struct ModelPoint {
  engine::Vector3 Position;
  PointType Type = PointType::walkable;
  bool Enabled = true;
  // A trigger's bits.
  ID IdMask{};
  // A pad's destination (teleporter, jump) or the point that gives its direction (boost).
  engine::Vector3 Link;
  // The way a stairs point climbs (one lattice step ahead), and what it looks like.
  engine::Vector3 Climb;
  enum class Look {
    Floor,
    Stairs,
    Trigger,
    Lever,
    Stop,
    End,
    Teleporter,
    Jump,
    Boost,
    Bridge,
    Door
  } Face = Look::Floor;
  // The points that can be entered from this one, in search order.
  std::vector<engine::Vector3> Neighbours;
};

struct LevelObject {
  enum class Kind {
    Door,
    Lever,
    Platform,
    Bridge,
    Pickup,
    Trophy,
    Checkpoint,
    Enemy,
    Info,
    Caster,
    Prism,
    Receiver,
    Block
  };
  Kind What = Kind::Pickup;
  std::string Name;
  engine::Vector3 Position;
  ID IdMask{};
  // Platform: the far stop; patrolling enemy: the other end of its round.
  engine::Vector3 Other;
  // Where it faces (a unit step on the grid); zero for no particular way.
  engine::Vector3 Facing;
  // Lever type, enemy behaviour ("Idle", "Patrol", "Sleeping"), trophy name.
  std::string Setting;
  // Door starts open; trophy record number.
  bool Open = false;
  int Number = 0;
  // The grid points that follow the object's state.
  std::vector<engine::Vector3> Cells;
};

struct HelpEntry {
  std::string Name;
  int Step = 0;
  engine::Vector3 Position;
  ID Id{};
  bool Enabled = true;
  bool SendHelp = true;
  ID HelpID{};
  int Line = 0;
};

struct SolutionStep {
  enum class Kind { Tap, TapObject, Wait, Idle };
  Kind What = Kind::Idle;
  // Tap: the grid point; tap on an object: where the object sends the avatar.
  engine::Vector3 Position;
  // Tap on an object: its path in the scene, from the level root ("Lever_l").
  std::string Object;
  double Seconds = 0;
  int Line = 0;
};

// One dialogue panel or tutorial panel: who speaks which lines, and what opens it: an info
// point's identifier (the first panel of a chain) or the panel before it.
struct DialoguePanelSource {
  std::string Name;
  // A tutorial panel: its lines are the sentences of one text, tapped through.
  bool Tutorial = false;
  // "Player", "Buck", "Jim", "Drone" or "Lankey".
  std::string Speaker;
  // The info point that opens it; none for a panel opened by the one before it.
  ID Opener{};
  // The info point's place, where the camera looks while it is open.
  engine::Vector3 LinkedGridPoint;
  // The panel opened when this one closes; empty at the end of a chain.
  std::string Next;
  // Closing it ends the level.
  bool EndLevel = false;
  std::vector<std::string> Lines;
  // The source line of each of Lines.
  std::vector<int> LineNumbers;
  int Line = 0;
};

class LevelModel {
 public:
  std::string File;
  std::string Scene;
  std::string World;
  std::string Title;
  std::string Idea;
  std::string Music;
  engine::Vector3 PlayerStart;
  // Zero: the level has no drone.
  engine::Vector3 DroneStart;
  // The level ends on the end cinematic and its credits (the last level), from this line.
  int EndingCinematicLine = 0;
  // The level shows the first-time hints (the hand: look around, then tap), from this line.
  int HintLine = 0;

  std::vector<ModelPoint> Points;
  std::vector<LevelObject> Objects;
  std::vector<HelpEntry> Help;
  std::vector<SolutionStep> Solution;
  std::vector<DialoguePanelSource> Dialogues;

  [[nodiscard]] const ModelPoint* PointAt(engine::Vector3 position) const;
  [[nodiscard]] const LevelObject* ObjectNamed(const std::string& name) const;
};

}  // namespace padvinder::level_compiler
