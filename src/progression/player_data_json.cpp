/*
 * Turns the player record into JSON text and back, with both directions driven by the same member
 * visitor, so names and order come from the record type rather than from lists kept here. Writing
 * picks a Value overload by each member's type and recurses through nested records, lists and
 * dictionaries. Reading mirrors this with Read overloads that fill an output argument and carry
 * `where`, the path of the value, for messages. The first mismatch throws a JsonError through all
 * levels, and PlayerDataJson::Read catches it and returns its text as the error.
 */
#include "progression/player_data_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/json.h"

namespace padvinder {
namespace {

using Data = PlayerDataSerializable;
using engine::Json;

// --- writing ---

std::string Float(float f) {
  // JSON has no literal for these three values, so they are written as strings, which ReadFloat
  // accepts under exactly these spellings.
  if (std::isnan(f)) return "\"NaN\"";
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  if (f == 0.0f && std::signbit(f)) return "-0.0";  // "-0" would read back as the integer 0
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float: 0.1f
  // becomes 0.1, and 1.0f becomes 1, which ReadFloat then meets as an integer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  return std::string(buffer, end);
}

std::string Text(const std::optional<std::string>& text) {
  // An absent string becomes null and an empty one becomes "", so the two stay distinct when read
  // back.
  if (!text) return "null";
  // The `replace` handler puts a replacement character in place of invalid UTF-8, where the
  // default handler would throw.
  return Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An opening bracket, one entry per line, the closing one.
std::string Block(char open, const std::vector<std::string>& entries, char close) {
  std::string s(1, open);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries sit four spaces deep and the closing bracket two, to fit a member that Write has
    // indented by two. An empty list stays on one line, as [].
    s += i == 0 ? "\n    " : ",\n    ";
    s += entries[i];
  }
  if (!entries.empty()) s += "\n  ";
  s += close;
  return s;
}

std::string Value(const std::optional<std::string>& text) { return Text(text); }
std::string Value(const std::string& text) { return Text(text); }
std::string Value(std::int32_t value) { return std::to_string(value); }
std::string Value(bool value) { return value ? "true" : "false"; }
std::string Value(float value) { return Float(value); }
template <class E>
requires std::is_enum_v<E> std::string Value(E value) { return "\"" + EnumName(value) + "\""; }

// Declared ahead of Members, whose call to Value finds by ordinary lookup only the overloads
// declared before it. For an optional string, the plain overload above is preferred to this
// template.
template <class R>
std::string Value(const std::optional<R>& record);
template <class T>
std::string Value(const std::vector<T>& list);
template <class K, class Compare>
std::string Value(const std::map<K, std::int32_t, Compare>& dico);

// A record's members as "Name": value, after `open` and apart by `between`, then `close`.
template <engine::MemberRecord R>
std::string Members(const R& record, std::string_view open, std::string_view between, std::string_view close) {
  std::string s;
  engine::VisitMembers(record, [&](std::string_view name, const auto& member) {
    s += s.empty() ? open : between;
    s += '"';
    s += name;
    s += "\": ";
    s += Value(member);
  });
  return s += close;
}

// A nested record on one line: {"R": 1, "G": 0.5, "B": 0}.
template <engine::MemberRecord R>
std::string Value(const R& record) {
  return Members(record, "{", ", ", "}");
}

template <class R>
std::string Value(const std::optional<R>& record) {
  return record ? Value(*record) : "null";
}

template <class T>
std::string Value(const std::vector<T>& list) {
  std::vector<std::string> entries;
  for (const T& item : list) entries.push_back(Value(item));
  return Block('[', entries, ']');
}

// Dictionaries as objects keyed by the key's text (a world's name, a level's).
template <class K, class Compare>
std::string Value(const std::map<K, std::int32_t, Compare>& dico) {
  std::vector<std::string> entries;
  // Value(key) supplies the quotes, and for text keys the escapes too. The entries follow the
  // map's order, so equal maps give equal text.
  for (const auto& [key, value] : dico) entries.push_back(Value(key) + ": " + std::to_string(value));
  return Block('{', entries, '}');
}

// --- reading ---

struct JsonError {
  std::string Text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw JsonError{where + ": " + what}; }

std::int32_t ReadInt32(const Json& j, const std::string& where) {
  if (!j.is_number_integer()) Fail(where, "expected an integer, found " + j.dump());
  // Non-negative numbers are stored unsigned and are compared as such first: 18446744073709551615
  // fetched as a signed value would turn into -1 and pass the range check. A number written with a
  // fraction, such as 1.0, has already been refused as not an integer.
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
  if (j.is_number_integer()) {
    return j.is_number_unsigned() ? static_cast<float>(j.get<std::uint64_t>())
                                  : static_cast<float>(j.get<std::int64_t>());
  }
  if (!j.is_number_float()) Fail(where, "expected a number, found " + j.dump());
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, j.get<double>()).ptr;
  float f = 0.0f;
  const auto [ptr, ec] = std::from_chars(buffer, end, f);
  // The value was a valid double but has no float near it, as with 1e39.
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
  // Gathered before the checks because both messages list the accepted names.
  std::string names;
  for (const char* n : engine::EnumNames<E>::Names) names += std::string(names.empty() ? "" : ", ") + n;
  if (!j.is_string()) Fail(where, "expected one of " + names + ", found " + j.dump());
  const auto value = EnumFromName<E>(j.get<std::string>());
  if (!value) Fail(where, "unknown value " + j.dump() + " (expected one of " + names + ")");
  return *value;
}

// An object with exactly the members `names`.
void RequireMembers(const Json& j, std::span<const std::string_view> names, const std::string& where) {
  // The match is strict both ways. Missing members are looked for first, so a misspelt name is
  // reported as the absence of the right one, not as an unknown member.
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

void Read(const Json& j, const std::string& where, std::optional<std::string>& out) {
  out = ReadOptionalString(j, where);
}
void Read(const Json& j, const std::string& where, std::int32_t& out) { out = ReadInt32(j, where); }
void Read(const Json& j, const std::string& where, bool& out) { out = ReadBool(j, where); }
void Read(const Json& j, const std::string& where, float& out) { out = ReadFloat(j, where); }
template <class E>
requires std::is_enum_v<E>
void Read(const Json& j, const std::string& where, E& out) { out = ReadEnum<E>(j, where); }

template <engine::MemberRecord R>
void Read(const Json& j, const std::string& where, R& out);
template <class R>
void Read(const Json& j, const std::string& where, std::optional<R>& out);
template <class T>
void Read(const Json& j, const std::string& where, std::vector<T>& out);
template <class K, class Compare>
void Read(const Json& j, const std::string& where, std::map<K, std::int32_t, Compare>& out);

// A record's members, each under its name; `prefix` leads each member's place in a message.
template <engine::MemberRecord R>
void ReadMembers(const Json& j, const std::string& where, const std::string& prefix, R& out) {
  // Has to come first: it guarantees that `j` is an object holding every visited name, so the
  // result of find below can be dereferenced unchecked.
  RequireMembers(j, engine::MemberNamesOf<R>(), where);
  engine::VisitMembers(
      out, [&](std::string_view name, auto& member) { Read(*j.find(name), prefix + std::string(name), member); });
}

template <engine::MemberRecord R>
void Read(const Json& j, const std::string& where, R& out) {
  ReadMembers(j, where, where + ".", out);
}

template <class R>
void Read(const Json& j, const std::string& where, std::optional<R>& out) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  // The record is created in place with its defaults, then filled through the reference that
  // emplace returns.
  Read(j, where, out.emplace());
}

template <class T>
void Read(const Json& j, const std::string& where, std::vector<T>& out) {
  if (!j.is_array()) Fail(where, "expected a list, found " + j.dump());
  // Each element is added first and read in place. Its index joins the path, so a fault in the
  // third entry of a list is reported under its name followed by [2]. Entries are appended, which
  // relies on `out` starting empty.
  for (std::size_t i = 0; i < j.size(); ++i) Read(j[i], where + "[" + std::to_string(i) + "]", out.emplace_back());
}

// What the keys of a dictionary name, for a message.
std::string_view KeyedBy(const std::map<Data::WorldsName, std::int32_t>&) { return "world name"; }
std::string_view KeyedBy(const std::map<std::string, std::int32_t, std::less<>>&) { return "level name"; }

// A text key is taken as it is, whatever it says; an enum key is wrapped as a JSON string so that
// ReadEnum can check it and list the accepted names.
void ReadKey(const std::string& key, const std::string&, std::string& out) { out = key; }
template <class E>
requires std::is_enum_v<E>
void ReadKey(const std::string& key, const std::string& where, E& out) { out = ReadEnum<E>(Json(key), where); }

template <class K, class Compare>
void Read(const Json& j, const std::string& where, std::map<K, std::int32_t, Compare>& out) {
  if (!j.is_object()) {
    Fail(where, "expected an object keyed by " + std::string(KeyedBy(out)) + ", found " + j.dump());
  }
  for (const auto& [key, value] : j.items()) {
    const std::string at = where + "." + key;
    const std::int32_t number = ReadInt32(value, at);  // the value is checked before the key
    K k{};
    ReadKey(key, at, k);
    out[k] = number;
  }
}

}  // namespace

// The record's members one a line.
std::string PlayerDataJson::Write(const PlayerDataSerializable& d) { return Members(d, "{\n  ", ",\n  ", "\n}\n"); }

PlayerDataJson::Parsed PlayerDataJson::Read(std::string_view text) {
  Parsed result;
  // On a syntax error the parser's own message is already in result.Error, so the early return
  // needs nothing more.
  const std::optional<Json> j = engine::ParseJson(text, &result.Error);
  if (!j) return result;
  try {
    Data d;
    // Complaints about the object as a whole are placed at "the record", while the empty prefix
    // lets a member's path start with its bare name.
    ReadMembers(*j, "the record", "", d);
    // Reached only when every member has been read, so a failure halfway never hands out a partly
    // filled record.
    result.Data = std::move(d);
  } catch (const JsonError& e) {
    result.Error = e.Text;
  }
  return result;
}

}  // namespace padvinder
