/*
 * Turns a parsed level source into a LevelModel in passes whose order matters. Spot definitions
 * come first, then the maps become cells, the cells become grid points and objects, and only then
 * are the other lines read, since they name places on the maps. A last pass resolves pad links,
 * joins neighbours and checks what needs the whole level. Cells and model points share one
 * numbering, so one position index serves both. The first fault throws a SourceError with its
 * line, and no model is returned.
 */
#include "level-compiler/level_model_builder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>

#include "level-compiler/dialogue_builder.h"
#include "level-compiler/source_error.h"

namespace padvinder::level_compiler {
namespace {

using engine::Vector3;
using Look = ModelPoint::Look;
using Kind = LevelObject::Kind;

constexpr Vector3 Up{0, 0.5f, 0};
// The bit light casters and prisms carry: levels keep it for them.
constexpr ID LightId = ID::ID_24;
// The level the game ends on, by its name as the game recognises it.
constexpr const char* LastLevel = "Tisti_06";
// The order in which a point lists its neighbours: the search prefers the first.
constexpr Vector3 Steps[] = {{TileSize, 0, 0}, {-TileSize, 0, 0}, {0, 0, TileSize}, {0, 0, -TileSize}};
// A jump needs more room than this (the jump's height and time grow with the log of its length).
constexpr float ShortestJump = 1;

// Gives a step of length 1. Rows are counted from the bottom of the map, so ^ points to +z.
// Callers that need the next lattice point multiply by TileSize.
std::optional<Vector3> Direction(const std::string& word) {
  if (word == "^") return Vector3(0, 0, 1);
  if (word == "v") return Vector3(0, 0, -1);
  if (word == "<") return Vector3(-1, 0, 0);
  if (word == ">") return Vector3(1, 0, 0);
  return std::nullopt;
}

// A map's column, height and row (counted from the bottom) as a point of the lattice.
Vector3 Lattice(float column, float height, float row) { return {column * TileSize, height, row * TileSize}; }

// v is left out because on a map it means stairs that climb towards -z; capitals are left to the
// legend.
bool IsSpotSymbol(char c) { return (c >= 'a' && c <= 'z' && c != 'v') || (c >= '0' && c <= '9'); }

struct Cell {
  char Symbol;
  Vector3 Position;
  int Line;
};

class Builder {
 public:
  // _model is declared before _dialogues, so it already exists when the dialogue builder gets it.
  explicit Builder(const LevelSource& source) : _source(source), _dialogues(source, _model) {
    _model.File = source.File;
  }

  // AddPoint needs the spots to look symbols up and the complete index to check a boost's
  // direction, while ReadLine needs the finished points. The model is moved out at the end, so a
  // Builder serves for one run.
  LevelModel Run() {
    ReadSpots();
    ReadMaps();
    for (const Cell& cell : _cells) AddPoint(cell);
    for (const SourceLine& line : _source.Lines) ReadLine(line);
    Finish();
    return std::move(_model);
  }

 private:
  // Being noreturn, it lets callers use an optional right after the check without an else.
  [[noreturn]] void Fail(int line, const std::string& what) const { throw SourceError(_source.File, line, what); }

  void Need(const SourceLine& line, std::size_t min, std::size_t max, const char* form) const {
    if (line.Words.size() < min || line.Words.size() > max) Fail(line.Number, std::string("expected '") + form + "'");
  }

  ID Ids(const std::string& word, int line) const {
    const auto id = ActionableIds::ParseId(word);
    // The empty mask is refused because it stands for none in the model: a stop that has it counts
    // as belonging to no platform.
    if (!id || *id == ID{}) Fail(line, "'" + word + "' is no identifier (ID_0 ... ID_24, ID_EndLevel, ID_Info00 ...)");
    return *id;
  }

  Vector3 Dir(const std::string& word, int line) const {
    const auto dir = Direction(word);
    if (!dir) Fail(line, "'" + word + "' is no direction (^ v < >)");
    return *dir;
  }

  double Number(const std::string& word, int line) const {
    double value = 0;
    const auto parsed = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so 2.5 is accepted and 2.5s is refused, as is a negative
    // number.
    if (parsed.ec != std::errc() || parsed.ptr != word.data() + word.size() || value < 0) {
      Fail(line, "'" + word + "' is no number of seconds");
    }
    return value;
  }

  // A character that occurs once on the maps, or x,y,z naming a point.
  Vector3 Target(const std::string& word, int line) const {
    // Legend characters count too: with a single E on the maps, 'tap E' names the end point. A
    // word of another length goes to Place, which sends only single characters back here, so the
    // two cannot call each other in a loop.
    if (word.size() == 1) {
      const auto found = _occurrences.find(word[0]);
      if (found == _occurrences.end()) Fail(line, "'" + word + "' is on no map");
      if (found->second.size() != 1) Fail(line, "'" + word + "' is on the maps more than once; name one point");
      return _cells[found->second.front()].Position;
    }
    const Vector3 v = Place(word, line);
    if (Point(v) == nullptr) Fail(line, "no grid point at " + word);
    return v;
  }

  // Use it only after AddPoint has run for the cells: the index is filled earlier and holds
  // numbers of points that do not exist yet. From then on Points no longer grows, so the pointer
  // stays good.
  ModelPoint* Point(Vector3 position) {
    const auto found = _index.find(position);
    return found != _index.end() ? &_model.Points[found->second] : nullptr;
  }
  const ModelPoint* Point(Vector3 position) const {
    const auto found = _index.find(position);
    return found != _index.end() ? &_model.Points[found->second] : nullptr;
  }

  void ReadSpots() {
    for (const SourceLine& line : _source.Lines) {
      if (line.Words[0] != "spot") continue;
      Need(line, 3, 6, "spot CHARACTER KIND ...");
      const std::string& symbol = line.Words[1];
      if (symbol.size() != 1 || !IsSpotSymbol(symbol[0])) {
        Fail(line.Number, "a spot is one of a-z (not v) or 0-9, not '" + symbol + "'");
      }
      // The pointer into the source's lines stays good because the source is only read, and it
      // gives later messages the line of the spot.
      if (!_spots.emplace(symbol[0], &line).second) Fail(line.Number, "spot '" + symbol + "' is defined twice");
    }
  }

  void ReadMaps() {
    if (_source.Maps.empty()) Fail(1, "a level needs at least one 'map'");
    // This count turns the rows of each map into z, so the same row of two maps lies at the same
    // z.
    const std::size_t rows = _source.Maps.front().Rows.size();
    for (const SourceMap& map : _source.Maps) {
      if (map.Rows.size() != rows || rows == 0) {
        Fail(map.Line, "every map needs the same number of rows (" + std::to_string(rows) + ")");
      }
      for (std::size_t r = 0; r < rows; ++r) {
        const std::string& row = map.Rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
          if (row[c] == ' ' || row[c] == '-') continue;
          // With 5 rows, the character at column 3 of the top row (r = 0) lies at x = 3 × 0.5 =
          // 1.5 and z = 4 × 0.5 = 2; the height is taken as given, without scaling.
          const Vector3 at = Lattice(static_cast<float>(c), map.Height, static_cast<float>(rows - 1 - r));
          const int line = map.Line + 1 + static_cast<int>(r);
          // Two maps may share a height as long as they do not both fill the same place; blanks
          // and dashes make no cell.
          if (_index.contains(at)) Fail(line, "two maps of the same height");
          // The cell's number is also the number of its point, because Run adds exactly one point
          // per cell in this order. Skipping a point in AddPoint would shift the lookups after it.
          _index.emplace(at, _cells.size());
          _occurrences[row[c]].push_back(_cells.size());
          _cells.push_back({row[c], at, line});
        }
      }
    }
  }

  // S, D, P, T and C stand on ordinary walkable points: they set a start or add an object and
  // leave the point's defaults.
  void AddPoint(const Cell& cell) {
    ModelPoint point;
    point.Position = cell.Position;
    switch (cell.Symbol) {
      case 'S':
        _model.PlayerStart = cell.Position;
        _starts++;
        break;
      case 'D':
        _model.DroneStart = cell.Position;
        break;
      case 'P':
        AddObject(Kind::Pickup, cell.Position, cell.Line);
        break;
      case 'T':
        AddObject(Kind::Trophy, cell.Position, cell.Line);
        break;
      case 'C':
        AddObject(Kind::Checkpoint, cell.Position, cell.Line);
        break;
      case 'E':
        point.Type = PointType::trigger;
        point.IdMask = ID::ID_EndLevel;
        point.Face = Look::End;
        break;
      case '.':
        break;
      default:
        // One of ^ v < > makes a stairs point; Climb is one lattice step, for > (0.5, 0, 0).
        if (const auto climb = Direction(std::string(1, cell.Symbol))) {
          point.Type = PointType::stairs;
          point.Climb = *climb * TileSize;
          point.Face = Look::Stairs;
        } else {
          SpotPoint(cell, point);
        }
    }
    _model.Points.push_back(point);
  }

  void SpotPoint(const Cell& cell, ModelPoint& point) {
    const auto found = _spots.find(cell.Symbol);
    if (found == _spots.end()) {
      Fail(cell.Line, std::string("'") + cell.Symbol + "' is neither in the legend nor a defined spot");
    }
    const SourceLine& line = *found->second;
    const std::string& kind = line.Words[2];
    const auto arg = [&line](std::size_t i) { return line.Words.size() > i ? line.Words[i] : std::string(); };
    if (kind == "floor") return;
    if (kind == "trigger" || kind == "lever") {
      Need(line, 4, kind == "lever" ? 6 : 4, "spot c trigger IDS | spot c lever IDS [TYPE] [DIR]");
      point.Type = PointType::trigger;
      point.IdMask = Ids(arg(3), line.Number);
      point.Face = kind == "lever" ? Look::Lever : Look::Trigger;
      if (kind == "lever") AddLever(cell, line);
      return;
    }
    if (kind == "teleporter" || kind == "jump") {
      Need(line, 4, 4, "spot c teleporter|jump TARGET");
      point.Type = kind == "jump" ? PointType::jump : PointType::teleporter;
      point.Face = kind == "jump" ? Look::Jump : Look::Teleporter;
      // The target may be a point that has not been added yet, so the word is kept and
      // ResolveLinks looks it up once all points exist.
      _links.push_back({cell.Position, arg(3), line.Number});
      return;
    }
    if (kind == "boost") {
      Need(line, 4, 4, "spot c boost DIR");
      point.Type = PointType::boost;
      point.Face = Look::Boost;
      point.Link = cell.Position + Dir(arg(3), line.Number) * TileSize;
      // Asks the index rather than Point(), since the neighbour may still be waiting to be added.
      if (!_index.contains(point.Link))
        Fail(line.Number, "the boost arrow points off the map: no point beside it that way");
      return;
    }
    if (kind == "stop") {
      Need(line, 3, 3, "spot c stop");
      // The mask stays empty until a platform line claims the stop; Finish refuses a stop that was
      // not claimed.
      point.Type = PointType::trigger;
      point.Face = Look::Stop;
      return;
    }
    if (kind == "door" || kind == "bridge") {
      Need(line, 4, kind == "door" ? 5 : 4, "spot c door IDS [open] | spot c bridge IDS");
      // A bridge line has exactly four words, so arg(4) is empty and a bridge starts disabled, as
      // does a door without 'open'.
      const bool open = arg(4) == "open";
      if (!arg(4).empty() && !open) Fail(line.Number, "a door is 'open' or closed (nothing)");
      point.Enabled = open;
      point.Face = kind == "door" ? Look::Door : Look::Bridge;
      AddGoverned(kind == "door" ? Kind::Door : Kind::Bridge, cell, Ids(arg(3), line.Number), open);
      return;
    }
    Fail(line.Number, "unknown spot kind '" + kind + "'");
  }

  // Numbers objects per kind from 1, so the second pickup is Pickup_2; callers with a name of
  // their own overwrite it. The returned reference is good only until the next AddObject, which
  // may move the vector's elements.
  LevelObject& AddObject(Kind kind, Vector3 position, int /*line*/) {
    static const std::map<Kind, const char*> prefixes = {{Kind::Door, "Door"},
                                                         {Kind::Lever, "Lever"},
                                                         {Kind::Platform, "Platform"},
                                                         {Kind::Bridge, "Bridge"},
                                                         {Kind::Pickup, "Pickup"},
                                                         {Kind::Trophy, "Trophy"},
                                                         {Kind::Checkpoint, "Checkpoint"},
                                                         {Kind::Enemy, "Enemy"},
                                                         {Kind::Info, "Info"},
                                                         {Kind::Caster, "Caster"},
                                                         {Kind::Prism, "Prism"},
                                                         {Kind::Receiver, "Receiver"},
                                                         {Kind::Block, "ColliderBlock"}};
    LevelObject object;
    object.What = kind;
    object.Position = position;
    object.Name = std::string(prefixes.at(kind)) + "_" + std::to_string(++_counts[kind]);
    _model.Objects.push_back(object);
    return _model.Objects.back();
  }

  void AddLever(const Cell& cell, const SourceLine& line) {
    LevelObject& lever = AddObject(Kind::Lever, cell.Position, line.Number);
    lever.Name = std::string("Lever_") + cell.Symbol;
    lever.IdMask = Ids(line.Words[3], line.Number);
    lever.Setting = "SwitchDisabled";
    lever.Facing = Vector3(0, 0, 1);
    // Type and direction may come in either order; a word that is no known type has to be a
    // direction, or Dir fails.
    for (std::size_t i = 4; i < line.Words.size(); ++i) {
      const std::string& word = line.Words[i];
      if (word == "SwitchEnabled" || word == "SwitchDisabled" || word == "SingleUse") {
        lever.Setting = word;
      } else {
        lever.Facing = Dir(word, line.Number);
      }
    }
    // A lever is named by its spot alone, so a second point would give two objects the same name.
    if (_occurrences[cell.Symbol].size() != 1) Fail(line.Number, "a lever stands on one point");
  }

  // Doors: one per point, each named after its spot; bridges: one per spot over all its points.
  void AddGoverned(Kind kind, const Cell& cell, ID ids, bool open) {
    const std::string base = std::string(kind == Kind::Door ? "Door_" : "Bridge_") + cell.Symbol;
    // The prefix finds both Door_a and Door_a_2, so a third point of spot a sees two and becomes
    // Door_a_3. A spot is a single character, so its prefix does not match the doors of another
    // spot.
    const std::size_t seen = std::count_if(_model.Objects.begin(), _model.Objects.end(), [&](const LevelObject& o) {
      return o.What == kind && o.Name.starts_with(base);
    });
    if (kind == Kind::Bridge && seen > 0) {
      for (LevelObject& o : _model.Objects) {
        if (o.Name == base) o.Cells.push_back(cell.Position);
      }
      return;
    }
    LevelObject& object = AddObject(kind, cell.Position, cell.Line);
    object.Name = seen == 0 ? base : base + "_" + std::to_string(seen + 1);
    object.IdMask = ids;
    object.Open = open;
    object.Cells = {cell.Position};
  }

  void ReadLine(const SourceLine& line) {
    const std::string& key = line.Words[0];
    const auto arg = [&line](std::size_t i) { return line.Words.size() > i ? line.Words[i] : std::string(); };
    const auto rest = [&line]() {
      std::string text;
      for (std::size_t i = 1; i < line.Words.size(); ++i) text += (i > 1 ? " " : "") + line.Words[i];
      return text;
    };
    if (key == "spot") return;
    if (key == "scene" || key == "world" || key == "music") {
      Need(line, 2, 2, "scene|world|music NAME");
      (key == "scene" ? _model.Scene : key == "world" ? _model.World : _model.Music) = arg(1);
    } else if (key == "title" || key == "idea") {
      (key == "title" ? _model.Title : _model.Idea) = rest();
    } else if (key == "platform") {
      Need(line, 4, 4, "platform IDS STOP STOP");
      AddPlatform(Ids(arg(1), line.Number), Stop(arg(2), line.Number), Stop(arg(3), line.Number));
    } else if (key == "pickup" || key == "trophy" || key == "checkpoint") {
      Need(line, 2, 2, "pickup|trophy|checkpoint TARGET");
      AddObject(key == "pickup"   ? Kind::Pickup
                : key == "trophy" ? Kind::Trophy
                                  : Kind::Checkpoint,
                Target(arg(1), line.Number), line.Number);
    } else if (key == "info") {
      Need(line, 3, 3, "info IDS TARGET");
      LevelObject& info = AddObject(Kind::Info, Target(arg(2), line.Number), line.Number);
      info.IdMask = Ids(arg(1), line.Number);
    } else if (key == "enemy") {
      AddEnemy(line);
    } else if (key == "caster" || key == "prism" || key == "receiver" || key == "block") {
      AddLight(line);
    } else if (key == "ending") {
      Need(line, 2, 2, "ending cinematic");
      if (arg(1) != "cinematic") Fail(line.Number, "'ending' takes 'cinematic'");
      _model.EndingCinematicLine = line.Number;
    } else if (key == "help") {
      AddHelp(line);
    } else if (key == "tap" || key == "tapobject" || key == "wait" || key == "idle") {
      AddStep(line);
    } else if (!_dialogues.Read(line)) {
      // The dialogue builder is asked last, so a keyword handled above does not reach it; a line
      // that it does not take either is unknown.
      Fail(line.Number, "unknown line '" + key + "'");
    }
  }

  Vector3 Stop(const std::string& word, int line) {
    const Vector3 at = Target(word, line);
    ModelPoint* point = Point(at);
    if (point->Face != Look::Stop) Fail(line, "'" + word + "' is no platform stop ('spot " + word + " stop')");
    if (point->IdMask != ID{}) Fail(line, "stop '" + word + "' belongs to two platforms");
    return at;
  }

  void AddPlatform(ID ids, Vector3 from, Vector3 to) {
    LevelObject& platform = AddObject(Kind::Platform, from, 0);
    platform.IdMask = ids;
    platform.Other = to;
    platform.Cells = {from, to};
    Point(from)->IdMask = ids;
    Point(to)->IdMask = ids;
    // The deck is at its first stop; the other one waits for it.
    Point(to)->Enabled = false;
  }

  void AddEnemy(const SourceLine& line) {
    Need(line, 5, 5, "enemy NAME TARGET guard|sleep DIR | enemy NAME TARGET patrol TARGET");
    LevelObject& enemy = AddObject(Kind::Enemy, Target(line.Words[2], line.Number), line.Number);
    enemy.Name = line.Words[1];
    const std::string& behaviour = line.Words[3];
    if (behaviour == "patrol") {
      enemy.Setting = "Patrol";
      enemy.Other = Target(line.Words[4], line.Number);
      // The facing is the unit vector to the other end: from (1, 0, 1) to (3, 0, 1) the way is (2,
      // 0, 0) and the facing (1, 0, 0). Equal ends would divide by zero, so such an enemy faces
      // +z.
      const Vector3 way = enemy.Other - enemy.Position;
      enemy.Facing = way.Magnitude() > 0 ? way / way.Magnitude() : Vector3(0, 0, 1);
    } else if (behaviour == "guard" || behaviour == "sleep") {
      enemy.Setting = behaviour == "guard" ? "Idle" : "Sleeping";
      enemy.Facing = Dir(line.Words[4], line.Number);
    } else {
      Fail(line.Number, "an enemy guards, patrols or sleeps, not '" + behaviour + "'");
    }
  }

  // caster NAME T DIR | prism NAME T DIR | receiver NAME T IDS | block NAME FROM TO IDS
  void AddLight(const SourceLine& line) {
    const std::string& key = line.Words[0];
    const bool block = key == "block";
    Need(line, block ? 5 : 4, block ? 5 : 4,
         "caster|prism NAME TARGET DIR | receiver NAME TARGET IDS | block NAME FROM TO IDS");
    const Kind kind = key == "caster"  ? Kind::Caster
                      : key == "prism" ? Kind::Prism
                      : block          ? Kind::Block
                                       : Kind::Receiver;
    LevelObject& object =
        AddObject(kind, block ? Place(line.Words[2], line.Number) : Target(line.Words[2], line.Number), line.Number);
    object.Name = line.Words[1];
    if (kind == Kind::Receiver) object.IdMask = Ids(line.Words[3], line.Number);
    if (kind == Kind::Caster || kind == Kind::Prism) {
      object.Facing = Dir(line.Words[3], line.Number);
      object.IdMask = LightId;
    }
    if (block) {
      object.Other = Place(line.Words[3], line.Number);
      object.IdMask = Ids(line.Words[4], line.Number);
    }
  }

  // A target, or any x,y,z counted as on the maps (column, height, row): blocks may stand off
  // the grid.
  Vector3 Place(const std::string& word, int line) const {
    if (word.size() == 1) return Target(word, line);
    Vector3 v;
    const char* p = word.data();
    const char* end = word.data() + word.size();
    for (int axis = 0; axis < 3; ++axis) {
      // A comma must stand directly before the second and third number, and p++ steps over it. The
      // word 3,0.5,2 becomes (1.5, 0.5, 1), as column and row are scaled and the height is not.
      if (axis > 0 && (p == end || *p++ != ',')) Fail(line, "'" + word + "' is no place (x,y,z)");
      const auto parsed = std::from_chars(p, end, v[axis]);
      if (parsed.ec != std::errc()) Fail(line, "'" + word + "' is no place (x,y,z)");
      p = parsed.ptr;
    }
    if (p != end) Fail(line, "'" + word + "' is no place (x,y,z)");
    return Lattice(v.x, v.y, v.z);
  }

  void AddHelp(const SourceLine& line) {
    Need(line, 5, 8, "help NAME IDS on|off TARGET [quiet] [hint IDS]");
    HelpEntry entry;
    entry.Name = line.Words[1];
    // Steps are numbered from 1 in the order of the help lines, so moving a line renumbers them.
    entry.Step = static_cast<int>(_model.Help.size()) + 1;
    entry.Id = Ids(line.Words[2], line.Number);
    if (line.Words[3] != "on" && line.Words[3] != "off") Fail(line.Number, "a help step waits for 'on' or 'off'");
    entry.Enabled = line.Words[3] == "on";
    entry.Position = Target(line.Words[4], line.Number);
    entry.Line = line.Number;
    for (std::size_t i = 5; i < line.Words.size(); ++i) {
      if (line.Words[i] == "quiet") {
        entry.SendHelp = false;
      } else if (line.Words[i] == "hint" && i + 1 < line.Words.size()) {
        // The increment takes the next word as the hint's identifier and keeps the loop from
        // reading it as an option. A hint with no word after it ends in the failure below.
        entry.HelpID = Ids(line.Words[++i], line.Number);
      } else {
        Fail(line.Number, "unknown help option '" + line.Words[i] + "'");
      }
    }
    _model.Help.push_back(entry);
  }

  void AddStep(const SourceLine& line) {
    SolutionStep step;
    step.Line = line.Number;
    const std::string& key = line.Words[0];
    if (key == "idle") {
      Need(line, 1, 1, "idle");
    } else if (key == "wait") {
      Need(line, 2, 2, "wait SECONDS");
      step.What = SolutionStep::Kind::Wait;
      step.Seconds = Number(line.Words[1], line.Number);
    } else if (key == "tap") {
      Need(line, 2, 2, "tap TARGET");
      step.What = SolutionStep::Kind::Tap;
      step.Position = Target(line.Words[1], line.Number);
    } else {
      Need(line, 2, 2, "tapobject NAME");
      step.What = SolutionStep::Kind::TapObject;
      // Only the name is kept, as the object may be declared further down; Finish fills in
      // Position.
      step.Object = line.Words[1];
    }
    _model.Solution.push_back(step);
  }

  void ResolveLinks() {
    for (const PendingLink& link : _links) {
      const Vector3 to = Target(link.Word, link.Line);
      if (engine::Vector3KeyEqual{}(to, link.From)) Fail(link.Line, "a pad cannot lead to itself");
      // Two columns are 1.0 apart and refused, three are 1.5 apart and pass. Only jumps have this
      // limit; a teleporter may lead to the next point.
      if (Point(link.From)->Type == PointType::jump && (to - link.From).Magnitude() <= ShortestJump) {
        Fail(link.Line, "a jump needs more than 1 unit between its pads (3 columns or rows)");
      }
      Point(link.From)->Link = to;
    }
  }

  // Flat points join their level neighbours; stairs join the points below and above them and
  // the stairs beside them that climb the same way.
  void BuildNeighbours() {
    // The order of Steps becomes the order of Neighbours. Enabled is not looked at, so the points
    // of closed doors and of bridges are joined like the others.
    for (ModelPoint& point : _model.Points) {
      for (const Vector3 step : Steps) {
        for (const Vector3 candidate : Candidates(point, step)) {
          if (Point(candidate) != nullptr) point.Neighbours.push_back(candidate);
        }
      }
    }
    // Stairs at (1, 0.5, 0) climbing +x need (1.5, 1, 0) ahead and (0.5, 0, 0) behind. Testing the
    // finished list and not just the index also refuses a point that is there but cannot be
    // joined, such as stairs climbing another way.
    for (const ModelPoint& point : _model.Points) {
      if (point.Type != PointType::stairs) continue;
      const Vector3 up = point.Position + point.Climb + Up;
      const Vector3 down = point.Position - point.Climb - Up;
      if (!Joined(point, up) || !Joined(point, down)) {
        Fail(CellLine(point.Position), "stairs need a point half a step up ahead and half a step down behind");
      }
    }
  }

  [[nodiscard]] bool Joined(const ModelPoint& point, Vector3 to) const {
    return std::any_of(point.Neighbours.begin(), point.Neighbours.end(),
                       [to](Vector3 n) { return engine::Vector3KeyEqual{}(n, to); });
  }

  [[nodiscard]] bool IsStairs(Vector3 at, Vector3 climb) const {
    const ModelPoint* p = Point(at);
    return p != nullptr && p->Type == PointType::stairs && engine::Vector3KeyEqual{}(p->Climb, climb);
  }
  [[nodiscard]] bool IsFlat(Vector3 at) const {
    const ModelPoint* p = Point(at);
    return p != nullptr && p->Type != PointType::stairs;
  }

  // Reads only positions, types and climbs, so the order in which points are joined does not
  // matter. The rules mirror each other: a point that lists another is listed by it in turn. A
  // change to one branch needs the matching change in its counterpart.
  [[nodiscard]] std::vector<Vector3> Candidates(const ModelPoint& point, Vector3 step) const {
    const Vector3 at = point.Position;
    std::vector<Vector3> found;
    if (point.Type != PointType::stairs) {
      if (IsFlat(at + step)) found.push_back(at + step);
      // From a flat point (0, 0, 0) with a step to +x, this joins stairs at (0.5, 0.5, 0) climbing
      // +x. The next line joins stairs at (0.5, -0.5, 0) climbing -x, whose upper end is this
      // point.
      if (IsStairs(at + step + Up, step)) found.push_back(at + step + Up);
      if (IsStairs(at + step - Up, -step)) found.push_back(at + step - Up);
      return found;
    }
    const Vector3 climb = point.Climb;
    if (engine::Vector3KeyEqual{}(step, climb)) {
      if (IsFlat(at + step + Up) || IsStairs(at + step + Up, climb)) found.push_back(at + step + Up);
    } else if (engine::Vector3KeyEqual{}(step, -climb)) {
      if (IsFlat(at + step - Up) || IsStairs(at + step - Up, climb)) found.push_back(at + step - Up);
    } else if (IsStairs(at + step, climb)) {
      // Across the climb only stairs of the same height and direction are joined, so stairs cannot
      // be left sideways onto a flat point.
      found.push_back(at + step);
    }
    return found;
  }

  int CellLine(Vector3 at) const { return _cells[_index.at(at)].Line; }

  void Finish() {
    // Links and neighbours need the complete set of points, and a platform stop may be claimed by
    // any line, so these checks wait until the reading is done.
    ResolveLinks();
    BuildNeighbours();
    if (_model.Scene.empty()) Fail(1, "the level needs a 'scene' line");
    for (const char* world : {"Orion", "Kalambi", "Tisti"}) {
      // A scene name that contains one of these worlds must come with that world: Tisti_06 needs
      // 'world Tisti'. A name with none of the three is not checked.
      if (_model.Scene.find(world) != std::string::npos && _model.World != world) {
        Fail(1, std::string("scene ") + _model.Scene + " is in world " + world);
      }
    }
    // The game plays the end cinematic in the last level only, and there instead of ending.
    const bool last = _model.Scene.find(LastLevel) != std::string::npos;
    if (last && _model.EndingCinematicLine == 0) Fail(1, "the last level ends on 'ending cinematic'");
    if (!last && _model.EndingCinematicLine != 0) {
      Fail(_model.EndingCinematicLine, std::string("only the last level (") + LastLevel + ") has the ending");
    }
    // Waits until here because the world and music lines may come in either order.
    if (_model.Music.empty()) _model.Music = _model.World;
    if (_starts != 1) Fail(1, "the maps need exactly one avatar start 'S'");
    for (const ModelPoint& point : _model.Points) {
      if (point.Face == Look::Stop && point.IdMask == ID{}) Fail(CellLine(point.Position), "a stop of no platform");
    }
    for (const auto& [symbol, line] : _spots) {
      if (!_occurrences.contains(symbol)) Fail(line->Number, std::string("spot '") + symbol + "' is on no map");
    }
    // Objects from both the maps and the lines exist by now, so a tapped name can be turned into
    // its position.
    for (SolutionStep& step : _model.Solution) {
      if (step.What != SolutionStep::Kind::TapObject) continue;
      const LevelObject* object = _model.ObjectNamed(step.Object);
      if (object == nullptr) Fail(step.Line, "no object named '" + step.Object + "'");
      step.Position = object->Position;
    }
    _dialogues.Finish();
  }

  struct PendingLink {
    Vector3 From;
    std::string Word;
    int Line;
  };

  // Held by reference, and _spots points into its lines, so the source must outlive the builder,
  // as it does in Build.
  const LevelSource& _source;
  LevelModel _model;
  DialogueBuilder _dialogues;
  std::map<char, const SourceLine*> _spots;
  std::vector<Cell> _cells;
  // From a position to its number in both _cells and _model.Points.
  std::unordered_map<Vector3, std::size_t, engine::Vector3KeyHash, engine::Vector3KeyEqual> _index;
  // From a map character to the numbers of its cells, legend characters included; Target accepts a
  // character only if it has exactly one.
  std::map<char, std::vector<std::size_t>> _occurrences;
  std::vector<PendingLink> _links;
  std::map<Kind, int> _counts;
  int _starts = 0;
};

}  // namespace

LevelModel LevelModelBuilder::Build(const LevelSource& source) { return Builder(source).Run(); }

}  // namespace padvinder::level_compiler
