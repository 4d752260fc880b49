/*
 * Converts collectible records between JSON and their C++ form. Read takes only an object with the
 * three known members and throws FieldError for other input, while WriteTo puts out all three
 * members.
 */
#include "progression/collectible_serializable.h"

#include <cstdint>

#include "platform/json.h"

void engine::FieldCodec<padvinder::CollectibleSerializable>::Read(padvinder::CollectibleSerializable& f, const Json& j,
                                                                  FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected an object with Name, ID and Owned");
  for (const auto& [key, value] : j.items()) {
    if (key == "Name") {
      if (value.is_null()) {
        f.Name.reset();
      } else {
        std::string name;
        FieldCodec<std::string>::Read(name, value, c);
        f.Name = std::move(name);
      }
    } else if (key == "ID") {
      // The type test runs before the value is fetched, and the range is compared in 64 bits, so
      // 2147483648 is refused instead of wrapping when narrowed.
      if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
          value.get<std::int64_t>() > INT32_MAX) {
        throw FieldError("ID: expected a 32-bit integer");
      }
      f.ID = value.get<std::int32_t>();
    } else if (key == "Owned") {
      FieldCodec<bool>::Read(f.Owned, value, c);
    } else {
      throw FieldError("unknown member '" + key + "'");
    }
  }
}

void engine::FieldCodec<padvinder::CollectibleSerializable>::WriteTo(const padvinder::CollectibleSerializable& f,
                                                                     Json& out, FieldWriteContext&) {
  out = Json::object();
  // Null stands for an absent name. Leaving the member out would make a new record read back as
  // "Default".
  out["Name"] = f.Name ? Json(*f.Name) : Json(nullptr);
  out["ID"] = f.ID;
  out["Owned"] = f.Owned;
}
