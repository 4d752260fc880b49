#pragma once
// Scene-file fields of a plain record that declares its own fields the way components do, with
// a Fields(FieldVisitor&) member: a JSON object of those fields, an unknown name being an error.

#include <functional>
#include <set>
#include <string>

#include "platform/fields.h"
#include "platform/json.h"

namespace padvinder {

template <class Record>
struct RecordFieldCodec {
  static void Read(Record& f, const engine::Json& j, engine::FieldReadContext& c) {
    if (!j.is_object()) throw engine::FieldError("expected an object of fields");
    auto visitor = engine::FieldVisitor::Reader(j, c);
    f.Fields(visitor);
    const std::set<std::string, std::less<>> known(visitor.Names().begin(), visitor.Names().end());
    for (const auto& item : j.items()) {
      if (!known.contains(item.key())) throw engine::FieldError("unknown field '" + item.key() + "'");
    }
  }
  static engine::Json Write(const Record& f, engine::FieldWriteContext& c) {
    engine::Json out = engine::Json::object();
    auto visitor = engine::FieldVisitor::Writer(out, c);
    // A writer only reads the fields it visits.
    const_cast<Record&>(f).Fields(visitor);
    return out;
  }
};

}  // namespace padvinder
