// The save record's JSON form as it was before the records listed their members once, kept to
// compare the new one against (delete it with legacy_comparison_test.cpp once that has run in a
// release).
#include "legacy_save_code.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <system_error>

#include "platform/json.h"

namespace padvinder::legacy {
namespace {

using Data = PlayerDataSerializable;
using engine::Json;

// --- writing ---

std::string Float(float f) {
  // JSON has no literal for NaN or the infinities, so they are written as quoted words, the same
  // three spellings ReadFloat accepts. A NaN's sign and payload are lost: it reads back as a plain
  // quiet NaN.
  if (std::isnan(f)) return "\"NaN\"";
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  if (f == 0.0f && std::signbit(f)) return "-0.0";  // "-0" would read back as the integer 0
  // Without a precision, to_chars gives the shortest text that reads back as the same float, so
  // 0.1f becomes 0.1. That always fits in 32 characters, which is why the error code is not looked
  // at. A whole value such as 1.0f becomes 1, which the parser takes for an integer; ReadFloat
  // allows for that.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  return std::string(buffer, end);
}

// An absent text becomes null, which keeps it apart from an empty one. The library does the
// quoting and escaping; with the replace handler, bytes that are not valid UTF-8 turn into U+FFFD,
// where the default handler would throw.
std::string Text(const std::optional<std::string>& text) {
  if (!text) return "null";
  return Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Color(const std::optional<SerializableColor>& c) {
  if (!c) return "null";
  return "{\"R\": " + Float(c->R) + ", \"G\": " + Float(c->G) + ", \"B\": " + Float(c->B) + "}";
}

const char* Bool(bool b) { return b ? "true" : "false"; }

// Collects the outer object as text, one member per line in the order of the calls. The opening
// brace is written by the first Member call, so Done gives a complete object only after at least
// one member.
class Out {
 public:
  // Takes a value that is already JSON text and appends it as it stands, with no quoting or
  // escaping. The overloads below win for the raw integer, bool and float. Another raw type needs
  // an overload of its own, because this template would match it exactly and skip the formatting.
  template <class T>
  void Member(const char* name, const T& value) {
    _text += _text.empty() ? "{\n" : ",\n";
    _text += "  \"";
    _text += name;
    _text += "\": ";
    _text += value;
  }
  void Member(const char* name, std::int32_t value) { Member(name, std::to_string(value)); }
  void Member(const char* name, bool value) { Member(name, std::string(Bool(value))); }
  void Member(const char* name, float value) { Member(name, Float(value)); }

  // An opening bracket, one entry per line, the closing one.
  static std::string Block(char open, const std::vector<std::string>& entries, char close) {
    std::string s(1, open);
    // The entries sit two spaces deeper than the member that holds them. Entries a and b between
    // square brackets give "[", "    a,", "    b" and "  ]" on four lines, while an empty list
    // stays "[]" on the member's own line.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      s += i == 0 ? "\n    " : ",\n    ";
      s += entries[i];
    }
    if (!entries.empty()) s += "\n  ";
    s += close;
    return s;
  }

  std::string Done() { return _text + "\n}\n"; }

 private:
  std::string _text;
};

// --- reading ---

struct JsonError {
  // Thrown by Fail and caught in ReadJson, which hands the text to the caller. It does not derive
  // from std::exception, so only a handler for this type or a catch-all stops it.
  std::string Text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw JsonError{where + ": " + what}; }

// A number written with a fraction or exponent is refused even when it is whole: 3.0 is a float to
// the parser. The type is tested before get is called, here and in the other readers, because the
// library's own type exception is not one ReadJson catches.
std::int32_t ReadInt32(const Json& j, const std::string& where) {
  if (!j.is_number_integer()) Fail(where, "expected an integer, found " + j.dump());
  // The parser keeps non-negative integers as unsigned and negative ones as signed, and each is
  // compared in its own type. Read as signed first, 18446744073709551615 would turn into -1 and
  // pass the range check.
  if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                             : (j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX)) {
    Fail(where, j.dump() + " does not fit in 32 bits");
  }
  return static_cast<std::int32_t>(j.get<std::int64_t>());
}

bool ReadBool(const Json& j, const std::string& where) {
  if (!j.is_boolean()) Fail(where, "expected true or false, found " + j.dump());
  return j.get<bool>();
}

// The float nearest the number's text. A double read from at most 15 significant digits
// prints back as those digits, so going through its shortest text rounds only once.
float ReadFloat(const Json& j, const std::string& where) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    Fail(where, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\", found " + j.dump());
  }
  // Float writes 2.0f as 2, so integers have to be accepted too. They are converted straight from
  // 64 bits to float, which rounds once.
  if (j.is_number_integer()) {
    return j.is_number_unsigned() ? static_cast<float>(j.get<std::uint64_t>())
                                  : static_cast<float>(j.get<std::int64_t>());
  }
  if (!j.is_number_float()) Fail(where, "expected a number, found " + j.dump());
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, j.get<double>()).ptr;
  float f = 0.0f;
  const auto [ptr, ec] = std::from_chars(buffer, end, f);
  // For a value such as 1e300, from_chars reports the range error and leaves f at 0, so the result
  // must not be used without this check.
  if (ec == std::errc::result_out_of_range) Fail(where, j.dump() + " is out of the range of a float");
  if (ec != std::errc() || ptr != end) Fail(where, "cannot read " + j.dump() + " as a float");
  return f;
}

std::optional<std::string> ReadOptionalString(const Json& j, const std::string& where) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) Fail(where, "expected a string or null, found " + j.dump());
  return j.get<std::string>();
}

template <class E>
E ReadEnum(const Json& j, const std::string& where) {
  // The list of names is put together even when the value is good, since both messages below show
  // it. The value must be one of the names as text; a number is refused.
  std::string names;
  for (const char* n : engine::EnumNames<E>::Names) names += std::string(names.empty() ? "" : ", ") + n;
  if (!j.is_string()) Fail(where, "expected one of " + names + ", found " + j.dump());
  const auto value = EnumFromName<E>(j.get<std::string>());
  if (!value) Fail(where, "unknown value " + j.dump() + " (expected one of " + names + ")");
  return *value;
}

// An object with exactly the members `names`.
void RequireMembers(const Json& j, std::span<const std::string_view> names, const std::string& where) {
  // Checks both ways: every listed name is present, then every key present is listed. Callers rely
  // on the first half, because looking up a missing key with [] in a constant Json is undefined
  // behaviour. A colour with only R and G fails with: the member "B" is missing.
  if (!j.is_object()) Fail(where, "expected an object, found " + j.dump());
  for (const std::string_view n : names) {
    if (!j.contains(n)) Fail(where, "the member \"" + std::string(n) + "\" is missing");
  }
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const std::string_view n : names) known = known || key == n;
    if (!known) Fail(where, "unknown member \"" + key + "\"");
  }
}

// Null means no colour, but an object must have all three channels; there is no partly filled
// colour. The channel is added to the place, so a message can name HairColor.G.
std::optional<SerializableColor> ReadColor(const Json& j, const std::string& where) {
  if (j.is_null()) return std::nullopt;
  static constexpr std::string_view Channels[] = {"R", "G", "B"};
  RequireMembers(j, Channels, where);
  return SerializableColor(ReadFloat(j["R"], where + ".R"), ReadFloat(j["G"], where + ".G"),
                           ReadFloat(j["B"], where + ".B"));
}

// Returns a full record or throws at the first bad value. RequireMembers must come first, and each
// name looked up below must be in its list, as the lookups themselves do not test for a missing
// key.
Data ReadRecord(const Json& j) {
  RequireMembers(j, engine::MemberNamesOf<PlayerDataSerializable>(), "the record");
  Data d;
  d.Name = ReadOptionalString(j["Name"], "Name");
  d.Rank = ReadEnum<Data::PlayerRank>(j["Rank"], "Rank");
  d.Sex = ReadEnum<Data::PlayerSex>(j["Sex"], "Sex");
  d.Score = ReadInt32(j["Score"], "Score");
  d.HairColor = ReadColor(j["HairColor"], "HairColor");
  d.HairColorID = ReadInt32(j["HairColorID"], "HairColorID");
  d.SkinColor = ReadColor(j["SkinColor"], "SkinColor");
  d.SkinColorID = ReadInt32(j["SkinColorID"], "SkinColorID");
  d.HairGirlColor = ReadColor(j["HairGirlColor"], "HairGirlColor");
  d.HairGirlColorID = ReadInt32(j["HairGirlColorID"], "HairGirlColorID");
  d.SkinGirlColor = ReadColor(j["SkinGirlColor"], "SkinGirlColor");
  d.SkinGirlColorID = ReadInt32(j["SkinGirlColorID"], "SkinGirlColorID");
  d.FirstStart = ReadBool(j["FirstStart"], "FirstStart");
  d.DoneAllLevels = ReadBool(j["DoneAllLevels"], "DoneAllLevels");
  d.InvertXControls = ReadBool(j["InvertXControls"], "InvertXControls");
  d.InvertYControls = ReadBool(j["InvertYControls"], "InvertYControls");
  d.ARMode = ReadBool(j["ARMode"], "ARMode");
  d.OrionUnlockedLevels = ReadInt32(j["OrionUnlockedLevels"], "OrionUnlockedLevels");
  d.KalambiUnlockedLevels = ReadInt32(j["KalambiUnlockedLevels"], "KalambiUnlockedLevels");
  d.TistiUnlockedLevels = ReadInt32(j["TistiUnlockedLevels"], "TistiUnlockedLevels");
  d.CurrentLevel = ReadInt32(j["CurrentLevel"], "CurrentLevel");
  d.NewOrionLevelUnlock = ReadBool(j["NewOrionLevelUnlock"], "NewOrionLevelUnlock");
  d.NewKalambiLevelUnlock = ReadBool(j["NewKalambiLevelUnlock"], "NewKalambiLevelUnlock");
  d.NewTistiLevelUnlock = ReadBool(j["NewTistiLevelUnlock"], "NewTistiLevelUnlock");
  d.CameraSensitivity = ReadFloat(j["CameraSensitivity"], "CameraSensitivity");
  d.Volume = ReadFloat(j["Volume"], "Volume");

  const Json& collectibles = j["Collectibles"];
  if (!collectibles.is_array()) Fail("Collectibles", "expected a list, found " + collectibles.dump());
  // List order is kept. The index goes into the place, so a bad flag in the third entry is
  // reported at Collectibles[2].Owned.
  for (std::size_t i = 0; i < collectibles.size(); ++i) {
    const std::string where = "Collectibles[" + std::to_string(i) + "]";
    const Json& c = collectibles[i];
    static constexpr std::string_view CollectibleMembers[] = {"Name", "ID", "Owned"};
    RequireMembers(c, CollectibleMembers, where);
    d.Collectibles.emplace_back(ReadOptionalString(c["Name"], where + ".Name"), ReadInt32(c["ID"], where + ".ID"),
                                ReadBool(c["Owned"], where + ".Owned"));
  }

  const Json& worlds = j["WorldDico"];
  if (!worlds.is_object()) Fail("WorldDico", "expected an object keyed by world name, found " + worlds.dump());
  for (const auto& [key, value] : worlds.items()) {
    const std::string where = "WorldDico." + key;
    // Keys arrive as plain strings; wrapping one in a Json lets ReadEnum check it and quote it in
    // its message like any other value.
    d.WorldDico[ReadEnum<Data::WorldsName>(Json(key), where)] = ReadInt32(value, where);
  }

  const Json& scores = j["ScoreDico"];
  if (!scores.is_object()) Fail("ScoreDico", "expected an object keyed by level name, found " + scores.dump());
  // Level names are not checked against a list: any key is accepted, and only its score has to be
  // a 32-bit integer.
  for (const auto& [key, value] : scores.items()) d.ScoreDico[key] = ReadInt32(value, "ScoreDico." + key);
  return d;
}

}  // namespace

// The calls fix the order of the members in the text, so moving one changes the output even though
// ReadJson would read the same record. Strings, enumerations, colours and blocks are passed as
// finished JSON text, the rest as raw values.
std::string WriteJson(const PlayerDataSerializable& d) {
  Out o;
  o.Member("Name", Text(d.Name));
  o.Member("Rank", "\"" + std::string(EnumName(d.Rank)) + "\"");
  o.Member("Sex", "\"" + std::string(EnumName(d.Sex)) + "\"");
  o.Member("Score", d.Score);
  o.Member("HairColor", Color(d.HairColor));
  o.Member("HairColorID", d.HairColorID);
  o.Member("SkinColor", Color(d.SkinColor));
  o.Member("SkinColorID", d.SkinColorID);
  o.Member("HairGirlColor", Color(d.HairGirlColor));
  o.Member("HairGirlColorID", d.HairGirlColorID);
  o.Member("SkinGirlColor", Color(d.SkinGirlColor));
  o.Member("SkinGirlColorID", d.SkinGirlColorID);
  o.Member("FirstStart", d.FirstStart);
  o.Member("DoneAllLevels", d.DoneAllLevels);
  o.Member("InvertXControls", d.InvertXControls);
  o.Member("InvertYControls", d.InvertYControls);
  o.Member("ARMode", d.ARMode);
  o.Member("OrionUnlockedLevels", d.OrionUnlockedLevels);
  o.Member("KalambiUnlockedLevels", d.KalambiUnlockedLevels);
  o.Member("TistiUnlockedLevels", d.TistiUnlockedLevels);
  o.Member("CurrentLevel", d.CurrentLevel);
  o.Member("NewOrionLevelUnlock", d.NewOrionLevelUnlock);
  o.Member("NewKalambiLevelUnlock", d.NewKalambiLevelUnlock);
  o.Member("NewTistiLevelUnlock", d.NewTistiLevelUnlock);
  o.Member("CameraSensitivity", d.CameraSensitivity);
  o.Member("Volume", d.Volume);
  // One vector serves all three collections. Block copies the entries into its result, so it can
  // be cleared for the next one.
  std::vector<std::string> entries;
  for (const CollectibleSerializable& c : d.Collectibles) {
    entries.push_back("{\"Name\": " + Text(c.Name) + ", \"ID\": " + std::to_string(c.ID) +
                      ", \"Owned\": " + Bool(c.Owned) + "}");
  }
  o.Member("Collectibles", Out::Block('[', entries, ']'));
  entries.clear();
  for (const auto& [world, count] : d.WorldDico) {
    entries.push_back("\"" + std::string(EnumName(world)) + "\": " + std::to_string(count));
  }
  o.Member("WorldDico", Out::Block('{', entries, '}'));
  entries.clear();
  // A level name is a free string and goes through Text for escaping. It converts to an optional
  // that holds a value, so the key cannot come out as null.
  for (const auto& [level, score] : d.ScoreDico) entries.push_back(Text(level) + ": " + std::to_string(score));
  o.Member("ScoreDico", Out::Block('{', entries, '}'));
  return o.Done();
}

PlayerDataJson::Parsed ReadJson(std::string_view text) {
  PlayerDataJson::Parsed result;
  const std::optional<Json> j = engine::ParseJson(text, &result.Error);
  if (!j) return result;
  // ReadRecord's result is assigned only when it returns, so after a failure Data is still as it
  // was constructed and Error tells why.
  try {
    result.Data = ReadRecord(*j);
  } catch (const JsonError& e) {
    result.Error = e.Text;
  }
  return result;
}

}  // namespace padvinder::legacy
