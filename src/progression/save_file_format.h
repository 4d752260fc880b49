#pragma once
// The save file's bytes: the player record as one [MS-NRBF] object graph, laid out the way the
// .NET BinaryFormatter writes these classes, so that the .NET game's own classes read our files
// and we read theirs.
//
// The graph: a stream header; the library record of the game's classes; the record as a class
// with member types; enumerations as class records with the one member "value__"; each colour,
// the collectible list and both dictionaries as records later in the stream, referenced from
// their members; the runtime's generic list (_items, _size, _version) and dictionary (Version,
// Comparer, HashSize and, when it holds entries, KeyValuePairs of key/value records); absent
// values as null references; a string that occurs twice written once and referenced.
//
// Decoding binds the graph to these classes only: class and member names, member types and
// enumeration ranges are checked, the library name and the collection classes' own names are
// not. Anything else is refused with a message that says where.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/player_data_serializable.h"

namespace padvinder {

class SaveFileFormat {
 public:
  // The name of the library the game's classes live in (a build setting); it is written with
  // version 0.0.0.0, neutral culture and no public key token.
  static const std::string_view LibraryName;

  [[nodiscard]] static std::string Encode(const PlayerDataSerializable& data);

  struct Decoded {
    std::optional<PlayerDataSerializable> Data;
    std::string Error;  // why the bytes are no save; empty when Data is set
    // What was read leniently (a null collection as an empty one), for the log.
    std::vector<std::string> Warnings;
  };
  [[nodiscard]] static Decoded Decode(std::string_view bytes);

  // Longer inputs are no save file (a full one is a few kilobytes).
  static constexpr std::size_t MaxBytes = 4u << 20;
};

}  // namespace padvinder
