// The [MS-NRBF] reader on its own: what it accepts, and that it refuses everything else with a
// message, without crashing or hanging.

#include "progression/nrbf/nrbf_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "progression/nrbf/nrbf_writer.h"
#include "save_test_support.h"

namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberInfo;
using nrbf::NodeKind;
using nrbf::PrimitiveType;
using nrbf::ValueKind;

// `primitive` matters for BinaryType::Primitive, and `className` and `library` matter for
// BinaryType::Class; for other types the defaults just fill the fields. The same struct also
// describes the elements of an array, then without a name.
MemberInfo Member(const char* name, BinaryType type, PrimitiveType primitive = PrimitiveType::Int32,
                  std::string_view className = "", std::int32_t library = 0) {
  MemberInfo m;
  m.Name = name;
  m.Type = type;
  m.Primitive = primitive;
  m.ClassName = className;
  m.LibraryId = library;
  return m;
}

// A class "Box" of library 2 with one object member "Item" and one Int32 "N".
const ClassInfo& Box() {
  // Member order is the order in which a body must write the values: a record for Item, then four
  // raw bytes for N.
  static const ClassInfo box{"Box", false, 2, {Member("Item", BinaryType::Object), Member("N", BinaryType::Primitive)}};
  return box;
}

// A stream: header (root 1), library 2, then whatever `body` writes, then the end record.
std::string Stream(const std::function<void(nrbf::Writer&)>& body, bool end = true) {
  // The header names object 1 as the root, so a body that is to be read must write an object with
  // id 1. With `end` false the stream stays open, either to test just that or so that the caller
  // can append raw bytes.
  nrbf::Writer w;
  w.Header(1);
  w.Library(2, "Game");
  body(w);
  if (end) w.End();
  return w.Take();
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// Four bytes, low byte first: Int(-5) is FB FF FF FF.
std::string Int(std::int32_t v) {
  nrbf::Writer w;
  w.Int32(v);
  return w.Take();
}

// --- what it reads ---

TEST(NrbfReader, ReadsObjectsInlineAndThroughReferencesInAnyOrder) {
  // Root Box 1 holds Box 3 inline, which refers forward to the string 5; Box 3's own member
  // refers back to nothing (null).
  const std::string bytes = Stream([](nrbf::Writer& w) {
    // Box 3 stands where the Item of Box 1 is expected, so its two values come before the rest of
    // Box 1: the reference and 7 belong to Box 3, and 8 is the N of Box 1.
    w.BeginObject(1, Box());
    w.BeginObject(3, Box());  // inline, with a positive id
    w.Reference(5);
    w.Int32(7);
    w.Int32(8);
    w.String(5, "hallo");
  });
  const nrbf::ReadResult r = nrbf::Read(bytes);
  ASSERT_TRUE(r.Graph) << r.Error;
  const nrbf::Graph& g = *r.Graph;
  const nrbf::Node& root = g.RootNode();
  EXPECT_EQ(root.Id, 1);
  EXPECT_EQ(g.ClassOf(root).Name, "Box");
  EXPECT_EQ(g.Libraries.at(2), "Game");
  // Inline and referenced objects both end up as ValueKind::Object. Value::Node is an index into
  // Graph::Nodes, not an object id.
  ASSERT_EQ(g.ValuesOf(root)[0].Kind, ValueKind::Object);
  const nrbf::Node& inner = g.Nodes[g.ValuesOf(root)[0].Node];
  EXPECT_EQ(inner.Id, 3);
  EXPECT_EQ(nrbf::AsInt32(g.ValuesOf(inner)[1]), 7);
  EXPECT_EQ(nrbf::AsInt32(g.ValuesOf(root)[1]), 8);
  const nrbf::Node& text = g.Nodes[g.ValuesOf(inner)[0].Node];
  EXPECT_EQ(text.Kind, NodeKind::String);
  EXPECT_EQ(text.Text, "hallo");
}

TEST(NrbfReader, ReadsArraysWithRunsOfNullsAndReusedClassLayouts) {
  const MemberInfo element = Member("", BinaryType::Class, PrimitiveType::Int32, "Box", 2);
  const std::string bytes = Stream([&](nrbf::Writer& w) {
    // The entries must add up to the declared length: 1 Box + 1 null + 200 nulls + 1 Box + 397
    // nulls = 600. The runs of 1, 200 and 397 suit the format's three null records: a single null,
    // a count in one byte and a count in four.
    w.BeginArray(1, 600, element);
    w.BeginObject(-2, Box());
    w.Null();
    w.Int32(1);
    w.Nulls(1);
    w.Nulls(200);
    w.BeginObject(-3, Box());  // ClassWithId naming object -2's layout
    w.Null();
    w.Int32(2);
    w.Nulls(397);
  });
  const nrbf::ReadResult r = nrbf::Read(bytes);
  ASSERT_TRUE(r.Graph) << r.Error;
  const nrbf::Node& array = r.Graph->RootNode();
  EXPECT_EQ(array.Kind, NodeKind::Array);
  EXPECT_EQ(array.Length, 600);
  const auto entries = r.Graph->ValuesOf(array);
  // A run stays one entry with its NullCount, so 600 slots become five entries. An index into
  // ValuesOf is therefore not an array index: the second Box is entry 3 but slot 202.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[2].NullCount, 200u);
  EXPECT_EQ(entries[4].NullCount, 397u);
  EXPECT_EQ(r.Graph->ClassOf(r.Graph->Nodes[entries[3].Node]).Name, "Box");
  // Record type 1, the object's own id, then the id of the object whose layout it takes over. The
  // check looks at the written bytes, since a layout written out a second time would still give a
  // class named Box.
  EXPECT_NE(bytes.find(Byte(1) + Int(-3) + Int(-2)), std::string::npos) << "the second Box is a ClassWithId";
}

TEST(NrbfReader, SharedObjectsAreNoCycle) {
  const std::string bytes = Stream([](nrbf::Writer& w) {
    // Box 4 is pointed at three times, from Box 3 and from both slots of array 5, but no path
    // leads from it back to itself. A cycle check that merely remembered visited objects would
    // refuse this stream.
    w.BeginObject(1, Box());
    w.Reference(3);
    w.Int32(0);
    w.BeginObject(3, Box());
    w.Reference(4);
    w.Int32(0);
    w.BeginObject(4, Box());
    w.Null();
    w.Int32(0);
    w.BeginArray(5, 2, Member("", BinaryType::Object));
    w.Reference(4);
    w.Reference(4);
  });
  const nrbf::ReadResult r = nrbf::Read(bytes);
  EXPECT_TRUE(r.Graph) << r.Error;
}

// --- what it refuses ---

struct Refused {
  const char* Case;
  std::string Bytes;
  const char* Message;  // a part of the error
};

// Inputs come from the writer, from raw bytes, or from both joined. String lengths are stored in
// groups of seven bits, low group first, with the high bit set when another follows: FF 7F claims
// 127 + 127 * 128 = 16383 bytes where three remain.
std::vector<Refused> RefusedStreams() {
  const MemberInfo objects = Member("", BinaryType::Object);
  const ClassInfo flag{"Flag", false, 2, {Member("On", BinaryType::Primitive, PrimitiveType::Boolean)}};
  const ClassInfo decimal{"Money", false, 2, {Member("Sum", BinaryType::Primitive, PrimitiveType::Decimal)}};
  const ClassInfo stranger{"Stranger", false, 9, {}};
  std::string deep = Stream([](nrbf::Writer& w) {
    // Each BeginObject stands as the Item of the Box before it, so 40 Boxes open inside one
    // another, eight more than the limit of 32. The Int32s lie behind them in the stream.
    for (int i = 0; i < 40; ++i) w.BeginObject(i + 1, Box());
    for (int i = 0; i < 40; ++i) w.Int32(i);
  });
  nrbf::Writer headerOnly;
  // This header declares no library, so hand-made class records bring their own: Byte(12) + Int(2)
  // + Byte(1) + "G" is library 2 named G, and Byte(5) + Int(1) + Byte(1) + "C" opens a record for
  // object 1 of class C, up to its member count.
  headerOnly.Header(1);
  const std::string header = headerOnly.Take();
  return {
      {"empty", "", "the stream ends inside the stream header"},
      {"not a stream", "PK\x03\x04 a zip file", "not a .NET binary stream"},
      {"other version", Byte(0) + Int(1) + Int(-1) + Int(2) + Int(0), "unsupported format version 2.0"},
      {"no end record", Stream([](nrbf::Writer& w) { w.String(1, "x"); }, false),
       "the stream ends inside a record type"},
      {"bytes after the end", Stream([](nrbf::Writer& w) { w.String(1, "x"); }) + "junk",
       "4 bytes follow the end record"},
      {"unknown record type", header + Byte(99), "the unknown record type 99"},
      {"method call", header + Byte(21), "the record MethodCall (21)"},
      {"primitive array", header + Byte(15) + Int(1) + Int(3) + Byte(8), "the record ArraySinglePrimitive (15)"},
      {"classes without member types", header + Byte(2) + Int(1), "the record SystemClassWithMembers (2)"},
      {"root not in the stream", Stream([](nrbf::Writer& w) { w.String(7, "x"); }),
       "the root object 1 is not in the stream"},
      {"reference to nothing", Stream([](nrbf::Writer& w) {
         w.BeginObject(1, Box());
         // Forward references are allowed, so id 42 can be called missing only once the stream has
         // been read to its end. The Int32 completes the Box so that the reader gets there.
         w.Reference(42);
         w.Int32(0);
       }),
       "a reference to object 42, which the stream does not hold"},
      {"id used twice", Stream([](nrbf::Writer& w) {
         w.String(1, "a");
         w.String(1, "b");
       }),
       "object id 1 is used twice"},
      {"object contains itself", Stream([](nrbf::Writer& w) {
         w.BeginObject(1, Box());
         w.Reference(1);
         w.Int32(0);
       }),
       "contains itself (a cycle)"},
      {"cycle through two objects", Stream([](nrbf::Writer& w) {
         w.BeginObject(1, Box());
         // 1 refers to 3 and 3 back to 1. Neither refers to itself, so the check has to follow
         // chains.
         w.Reference(3);
         w.Int32(0);
         w.BeginObject(3, Box());
         w.Reference(1);
         w.Int32(0);
       }),
       "(a cycle)"},
      {"cycle through an array", Stream([&](nrbf::Writer& w) {
         w.BeginArray(1, 1, objects);
         w.Reference(1);
       }),
       "(a cycle)"},
      {"nested too deep", deep, "records nest more than 32 deep"},
      {"string longer than the stream", header + Byte(6) + Int(1) + Byte(0xFF) + Byte(0x7F) + "abc",
       "is more than the 3 bytes left"},
      {"string length of six bytes", header + Byte(6) + Int(1) + std::string(5, '\xFF') + Byte(1), "is out of range"},
      {"string not UTF-8", Stream([](nrbf::Writer& w) { w.String(1, "caf\xE9"); }), "is not valid UTF-8"},
      {"overlong UTF-8", Stream([](nrbf::Writer& w) { w.String(1, "\xC0\xAF"); }), "is not valid UTF-8"},
      {"surrogate in UTF-8", Stream([](nrbf::Writer& w) { w.String(1, "\xED\xA0\x80"); }), "is not valid UTF-8"},
      {"member count past the stream",
       header + Byte(12) + Int(2) + Byte(1) + "G" + Byte(5) + Int(1) + Byte(1) + "C" + Int(1000000),
       "the member count 1000000 is more than"},
      {"negative member count", header + Byte(12) + Int(2) + Byte(1) + "G" + Byte(5) + Int(1) + Byte(1) + "C" + Int(-1),
       "the member count is negative"},
      {"unknown member type",
       header + Byte(12) + Int(2) + Byte(1) + "G" + Byte(5) + Int(1) + Byte(1) + "C" + Int(1) + Byte(1) + "m" + Byte(9),
       "member m has the unknown binary type 9"},
      {"decimal member", Stream([&](nrbf::Writer& w) { w.BeginObject(1, decimal); }),
       "member Sum has the unsupported primitive type Decimal (5)"},
      {"boolean that is neither", Stream([&](nrbf::Writer& w) {
         w.BeginObject(1, flag);
         w.Int32(2);  // the first byte, 2, is the boolean
       }),
       "holds the boolean byte 2"},
      {"library not declared", Stream([&](nrbf::Writer& w) { w.BeginObject(1, stranger); }),
       "library 9 is used before it is declared"},
      {"library declared twice", Stream([](nrbf::Writer& w) { w.Library(2, "Again"); }), "library 2 is declared twice"},
      {"class id names no class", header + Byte(1) + Int(1) + Int(77), "which no earlier class record declares"},
      {"negative array length", header + Byte(7) + Int(1) + Byte(0) + Int(1) + Int(-5) + Byte(2),
       "negative array length -5"},
      {"two-dimensional array", header + Byte(7) + Int(1) + Byte(2) + Int(2) + Int(1) + Int(1) + Byte(2),
       "unsupported array shape 2"},
      {"single array of rank 2", header + Byte(7) + Int(1) + Byte(0) + Int(2) + Int(1) + Int(1) + Byte(2),
       "has rank 2"},
      {"array of primitives", header + Byte(7) + Int(1) + Byte(0) + Int(1) + Int(1) + Byte(0) + Byte(8) + Int(5),
       "unsupported array of primitive values"},
      {"run of nulls past the array", Stream([&](nrbf::Writer& w) {
         w.BeginArray(1, 3, objects);
         w.Null();
         w.Nulls(5);
       }),
       "a run of 5 nulls overruns an array of 3"},
      {"run of no nulls", Stream([&](nrbf::Writer& w) { w.BeginArray(1, 3, objects); }, false) + Byte(13) + Byte(0),
       "a run of 0 nulls"},
      {"run of nulls as a member value", Stream([](nrbf::Writer& w) {
         w.BeginObject(1, Box());
         // Item takes one value, while a run covers several slots, which a class record does not
         // have.
         w.Nulls(2);
         w.Int32(0);
       }),
       "a run of nulls stands outside an array"},
      {"end record as a value", Stream([](nrbf::Writer& w) { w.BeginObject(1, Box()); }, false) + Byte(11),
       "unexpected the record MessageEnd (11) as a value"},
      {"id zero", Stream([](nrbf::Writer& w) { w.String(0, "x"); }), "an object has the id 0"},
  };
}

TEST(NrbfReader, RefusesWithAMessage) {
  for (const Refused& c : RefusedStreams()) {
    SCOPED_TRACE(c.Case);
    const nrbf::ReadResult r = nrbf::Read(c.Bytes);
    // EXPECT and not ASSERT, so one failing case does not keep the later ones from running.
    EXPECT_FALSE(r.Graph);
    EXPECT_FALSE(r.Error.empty());
    EXPECT_NE(r.Error.find(c.Message), std::string::npos) << r.Error;
  }
}

TEST(NrbfReader, MessagesSayWhere) {
  // The header takes 17 bytes (a type byte and four Int32s) and the library record 10 (type, id,
  // length, "Game"). The string record adds its type byte and id, 5 more, so byte 32 is where the
  // string's length prefix stands, one before its text.
  const nrbf::ReadResult r = nrbf::Read(Stream([](nrbf::Writer& w) { w.String(1, "caf\xE9"); }));
  EXPECT_NE(r.Error.find("(at byte 32)"), std::string::npos) << r.Error;
}

TEST(NrbfReader, RefusesInputsLongerThanTheLimit) {
  nrbf::ReadLimits limits;
  limits.MaxBytes = 100;
  // The zeros are no valid stream either, yet the message must be about the size.
  const nrbf::ReadResult r = nrbf::Read(std::string(101, '\0'), limits);
  EXPECT_NE(r.Error.find("more than the 100 allowed"), std::string::npos) << r.Error;
}

// Huge counts in few bytes cost no memory: an array of two billion nulls is five bytes of runs.
TEST(NrbfReader, CountsDoNotBecomeAllocations) {
  const std::string bytes = Stream([](nrbf::Writer& w) {
    w.BeginArray(1, 2000000000, Member("", BinaryType::Object));
    w.Nulls(2000000000);
  });
  const nrbf::ReadResult r = nrbf::Read(bytes);
  ASSERT_TRUE(r.Graph) << r.Error;
  // Length is two billion while ValueCount is 1, so code that walks an array should go by its
  // entries and not by Length.
  EXPECT_EQ(r.Graph->RootNode().ValueCount, 1u);
}

// Every cut of a real save, and every byte of one changed, is read or refused, never a crash.
TEST(NrbfReader, SurvivesEveryPrefixAndEveryByteChange) {
  const std::string file = save_test::DotNet("full");
  // An empty file would let the loop below pass without reading a single prefix.
  ASSERT_FALSE(file.empty());
  // The end record is the last thing in the file, so a shorter piece lacks it and must be refused,
  // wherever the cut falls.
  for (std::size_t n = 0; n < file.size(); n += 3) {
    const nrbf::ReadResult r = nrbf::Read(std::string_view(file).substr(0, n));
    ASSERT_FALSE(r.Graph) << "a prefix of " << n << " bytes was read";
    ASSERT_FALSE(r.Error.empty());
  }
  const std::string small = save_test::DotNet("new_save");
  for (std::size_t i = 0; i < small.size(); ++i) {
    std::string bytes = small;
    // Even offsets get all bits inverted, odd ones just the lowest, which turns an id 2 into 3,
    // for example. Some changes still leave a readable stream, so a graph and an error are both
    // accepted.
    bytes[i] = static_cast<char>(bytes[i] ^ (i % 2 == 0 ? 0xFF : 0x01));
    const nrbf::ReadResult r = nrbf::Read(bytes);
    ASSERT_TRUE(r.Graph || !r.Error.empty());
  }
}

}  // namespace
