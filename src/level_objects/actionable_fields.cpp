/*
 * Converts an identifier mask to and from scene data: reading takes a number or names, while
 * writing gives only the number, so names read from a scene are written back as a number.
 */
#include "level_objects/actionable_fields.h"

#include <cstdint>
#include <string>

#include "platform/json.h"

void engine::FieldCodec<padvinder::ActionableIds::ID>::Read(padvinder::ActionableIds::ID& f, const Json& j,
                                                            FieldReadContext& /*c*/) {
  using padvinder::ActionableIds;
  // The number is taken as it stands, with no check that its bits belong to known identifiers.
  if (j.is_number_integer()) {
    f = static_cast<ActionableIds::ID>(j.get<std::int32_t>());
    return;
  }
  if (!j.is_string()) throw FieldError("expected identifier names or a number");
  const auto id = ActionableIds::ParseId(j.get<std::string>());
  if (!id) throw FieldError("unknown identifier '" + j.get<std::string>() + "'");
  f = *id;
}

void engine::FieldCodec<padvinder::ActionableIds::ID>::WriteTo(const padvinder::ActionableIds::ID& f, Json& out,
                                                               FieldWriteContext& /*c*/) {
  out = static_cast<std::int32_t>(f);
}
