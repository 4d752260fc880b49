#pragma once
// The saved record of one collectible (a trophy of a level). `ID` is its identity in every
// comparison; `Name` may be absent in files written by other tools.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fields.h"
#include "platform/json_fwd.h"

namespace padvinder {

class CollectibleSerializable {
 public:
  CollectibleSerializable() = default;
  CollectibleSerializable(std::optional<std::string> name, std::int32_t id, bool owned)
      : Name(std::move(name)), ID(id), Owned(owned) {}

  bool operator==(const CollectibleSerializable&) const = default;

  static constexpr std::string_view RecordName = "CollectibleSerializable";
  template <class Self, class Visit>
  static void Members(Self& c, Visit&& visit) {
    visit("Name", c.Name);
    visit("ID", c.ID);
    visit("Owned", c.Owned);
  }

  std::optional<std::string> Name = "Default";
  std::int32_t ID = 1;
  bool Owned = true;
};

}  // namespace padvinder

// In scene files: {"Name": "Totem", "ID": 3, "Owned": false}; members left out keep their
// defaults, a null name is an absent one.
template <>
struct engine::FieldCodec<padvinder::CollectibleSerializable>
    : engine::WriteByValue<engine::FieldCodec<padvinder::CollectibleSerializable>, padvinder::CollectibleSerializable> {
  static void Read(padvinder::CollectibleSerializable& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::CollectibleSerializable& f, Json& out, FieldWriteContext& c);
};
