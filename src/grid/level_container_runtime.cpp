/*
 * Turns the text of a level file into a vector of owned grid points. LoadCustom walks the point
 * elements; for each one an ElementReader holds its class name and child nodes, ReadPoint builds
 * the matching point object, and ReadNeighbours then adds the neighbour positions. Nodes and
 * attributes are picked by index, with Place carrying the index and the wording for a fault. The
 * first fault throws LevelReadError out of LoadCustom, so a caller gets either the whole level or
 * no points.
 */
#include "grid/level_container_runtime.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "grid/enum_text.h"
#include "grid/grid_movement.h"
#include "grid/grid_trigger.h"
#include "grid/grid_walkable.h"
#include "grid/level_read_error.h"
#include "platform/log.h"
#include "platform/xml.h"

namespace padvinder {
namespace {

using engine::XmlNode;
using Type = GridPoint::PointTypeName;

// Plain decimals with few digits, the usual coordinates, without the general parser: an integer
// below 2^24 divided by an exact power of ten is one correctly rounded float division. (The
// number is handed back through `out`: an optional<float> returned goes through the stack.)
bool ParseShortDecimal(std::string_view text, float& out) {
  // Seven digits at most keep the mantissa at 9999999 or less, below 2^24 = 16777216, so the cast
  // to float is exact. "-12.5" gives mantissa 125 and fraction 1, and 125 / 10 negated is -12.5.
  // Leading zeros count as digits too, so "0.1234567" has eight and is left to the general parser.
  constexpr float Powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::uint32_t mantissa = 0;
  int digits = 0;
  // Stays -1 until the point is seen, then counts the digits after it; a second point fails the
  // digit test below.
  int fraction = -1;
  for (const char c : text) {
    if (c == '.' && fraction < 0) {
      fraction = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++digits > 7) return false;
    mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
    if (fraction >= 0) ++fraction;
  }
  if (digits == 0) return false;
  const float value = static_cast<float>(mantissa) / Powers[fraction < 0 ? 0 : fraction];
  out = negative ? -value : value;
  return true;
}

// A finite number; false, `out` untouched, for anything else.
bool ParseNumber(std::string_view text, float& out) {
  // A plain decimal has no white space or plus sign to take off first.
  if (ParseShortDecimal(text, out)) return true;
  text = EnumText::Trim(text);
  // from_chars takes no leading plus, so one is dropped here; "+-5" keeps its plus and is refused.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (ParseShortDecimal(text, out)) return true;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Non-finite coordinates could never be looked up again.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = EnumText::Trim(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Which node of a point element is read; described only when something is wrong with it.
struct Place {
  int Child;
  const char* Role;
  // Stays -1 for the child node itself; from 0 up it names an entry inside it, as in "neighbour 3
  // of child node 2 (neighbours)".
  int Neighbour = -1;

  [[nodiscard]] std::string Describe() const {
    std::string text = "child node " + std::to_string(Child) + " (" + Role + ")";
    if (Neighbour >= 0) text = "neighbour " + std::to_string(Neighbour) + " of " + text;
    return text;
  }
};

constexpr Place Info{0, "info"};
constexpr Place PositionNode{1, "position"};
constexpr Place Special{LevelContainerRuntime::SpecialPropertyIndex, "special property"};
constexpr Place Link{LevelContainerRuntime::SpecialPropertyIndex, "link"};

// Up to three attribute values of a node, read in one walk.
struct Values {
  // Text is declared before Count so that its views are constructed before this call writes into
  // them; the other way round they would be reset to empty afterwards.
  explicit Values(XmlNode node) : Count(node.Attributes(Text)) {}
  std::string_view Text[3];
  int Count;
};

// Reads one point element and names it in every fault.
class ElementReader {
 public:
  // An element without attributes is a GridPoint.
  ElementReader(XmlNode element, int index) : _index(index), _childCount(element.Children(_children)) {
    // Runs after the member initializers, so the attribute replaces the default class name instead
    // of being overwritten by it.
    element.Attributes({&_className, 1});
  }

  [[nodiscard]] std::string_view ClassName() const { return _className; }
  [[nodiscard]] int ChildCount() const { return _childCount; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw LevelReadError("point element " + std::to_string(_index) + ": " + what);
  }

  [[nodiscard]] XmlNode Child(Place place) const {
    if (place.Child >= _childCount) Fail("no " + place.Describe());
    return _children[place.Child];
  }

  // Attributes 0 to count - 1 of the node at `place`.
  [[nodiscard]] Values Require(XmlNode node, int count, Place place) const {
    Values values(node);
    // Count is also the index of the first missing attribute: with two values where three are
    // needed, the message names attribute 2.
    if (values.Count < count) Fail(place.Describe() + " has no attribute " + std::to_string(values.Count));
    return values;
  }

  [[nodiscard]] engine::Vector3 Position(XmlNode node, Place place) const {
    const Values values = Require(node, 3, place);
    engine::Vector3 v;
    for (int axis = 0; axis < 3; ++axis) {
      float number = 0;
      if (!ParseNumber(values.Text[axis], number)) {
        Fail(place.Describe() + " attribute " + std::to_string(axis) + " " + Quoted(values.Text[axis]) +
             " is not a number");
      }
      v[axis] = number;
    }
    return v;
  }

 private:
  int _index;
  XmlNode _children[4];
  int _childCount;
  std::string_view _className = "GridPoint";
};

XmlNode RequiredChild(XmlNode node, const char* what) {
  const XmlNode child = node.Child(0);
  if (!child) throw LevelReadError(std::string("no ") + what);
  return child;
}

std::unique_ptr<GridPoint> ReadPoint(const ElementReader& reader) {
  const Values info = reader.Require(reader.Child(Info), 1, Info);
  // An empty type attribute leaves the point walkable, while a non-empty one that does not parse
  // stops the load.
  Type type = Type::walkable;
  if (!info.Text[0].empty()) {
    const auto parsed = GridPoint::ParseType(info.Text[0]);
    if (!parsed) reader.Fail(Info.Describe() + " point type " + Quoted(info.Text[0]) + " does not parse");
    type = *parsed;
  }
  const engine::Vector3 position = reader.Position(reader.Child(PositionNode), PositionNode);

  // The long form keeps the flag and the mask in the info element, the short form attribute 0
  // of child 2.
  const bool longForm = info.Count >= 2;
  // Called only where needed, because it fails when child 2 or its attribute 0 is absent; a
  // long-form GridPoint may lack that node.
  const auto special = [&reader] { return reader.Require(reader.Child(Special), 1, Special).Text[0]; };
  bool enabled = true;
  if (longForm) {
    const auto parsed = ParseBool(info.Text[1]);
    if (!parsed) reader.Fail(Info.Describe() + " enabled flag " + Quoted(info.Text[1]) + " is not True or False");
    enabled = *parsed;
  } else {
    // Child 2 may hold a mask or a coordinate here, so only "false", in any letter case, disables
    // the point; text that is no flag, such as "0.5", leaves it enabled.
    enabled = ParseBool(special()).value_or(true);
  }

  const std::string_view className = reader.ClassName();
  // A plain GridPoint leaves before the flag is applied and before the neighbour list is created
  // below; a malformed long-form flag has still stopped the load by now.
  if (className == "GridPoint") return GridPoint::CreateGridPoint<GridPoint>(type, position);
  std::unique_ptr<GridPoint> point;
  if (className == "GridWalkable") {
    point = GridPoint::CreateGridPoint<GridWalkable>(type, position);
  } else if (className == "GridTrigger" || className == "GridLever") {
    auto trigger = GridPoint::CreateGridPoint<GridTrigger>(type, position);
    if (longForm && info.Count < 3) reader.Fail(Info.Describe() + " has no attribute 2");
    const std::string_view mask = longForm ? info.Text[2] : special();
    const auto id = ActionableIds::ParseId(mask);
    if (!id) reader.Fail("identifier mask " + Quoted(mask) + " does not parse");
    trigger->IdMask = *id;
    point = std::move(trigger);
  } else if (className == "GridMovement") {
    auto movement = GridPoint::CreateGridPoint<GridMovement>(type, position);
    movement->LinkedGridPoint = reader.Position(reader.Child(Link), Link);
    point = std::move(movement);
  } else {
    // LoadCustom skips the element, but only after its type, position and flag have passed the
    // checks above.
    return nullptr;
  }
  point->Enabled = enabled;
  // An empty list marks the point as one that can have neighbours: LoadCustom tests for it before
  // ReadNeighbours fills it.
  point->NeighbourPosList.emplace();
  return point;
}

// The positions are gathered in `scratch` first, so that the list is allocated once at its size.
void ReadNeighbours(const ElementReader& reader, GridPoint& point, std::vector<engine::Vector3>& scratch) {
  const int children = reader.ChildCount();
  const bool movement = reader.ClassName() == "GridMovement";
  // A GridMovement with four children has its list in child 3; with three, child 2 serves, the
  // node its link came from. Other classes use child 2. Below three children the list stays empty.
  const int listIndex = movement && children >= 4 ? 3 : (children >= 3 ? 2 : -1);
  if (listIndex < 0) return;
  Place place{listIndex, "neighbours", 0};
  const XmlNode neighbours = reader.Child(place);
  scratch.clear();
  for (XmlNode n = neighbours.Child(0); n; n = n.NextSibling(), ++place.Neighbour) {
    scratch.push_back(reader.Position(n, place));
  }
  point.NeighbourPosList->assign(scratch.begin(), scratch.end());
}

}  // namespace

std::vector<std::unique_ptr<GridPoint>> LevelContainerRuntime::LoadCustom(std::string_view str,
                                                                          bool loadNeighbours) const {
  engine::Log::Info("[Main-RUNTIME] ~~~~ LOAD ");
  std::string error;
  const auto document = engine::XmlDocument::Parse(str, error);
  if (!document) throw LevelReadError("not well-formed XML: " + error);
  const XmlNode root = RequiredChild(document->DocumentNode(), "root element");
  const XmlNode container = RequiredChild(root, "point container in the root element");

  std::vector<std::unique_ptr<GridPoint>> points;
  std::vector<engine::Vector3> neighbours;
  int index = 0;
  // The index also advances over skipped elements, so a fault names the element's zero-based place
  // in the container, not in the result.
  for (XmlNode element = container.Child(0); element; element = element.NextSibling(), ++index) {
    const ElementReader reader(element, index);
    auto point = ReadPoint(reader);
    if (!point) continue;
    if (loadNeighbours && point->NeighbourPosList) ReadNeighbours(reader, *point, neighbours);
    points.push_back(std::move(point));
  }
  return points;
}

}  // namespace padvinder
