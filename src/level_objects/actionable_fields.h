#pragma once
// How scene files write identifier masks: as level files do ("ID_0, ID_2", "ID_EndLevel" or a
// number).

#include "grid/actionable_ids.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"

template <>
struct engine::FieldCodec<padvinder::ActionableIds::ID>
    : engine::WriteByValue<engine::FieldCodec<padvinder::ActionableIds::ID>, padvinder::ActionableIds::ID> {
  static void Read(padvinder::ActionableIds::ID& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::ActionableIds::ID& f, Json& out, FieldWriteContext& c);
};
