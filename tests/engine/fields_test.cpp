// The field layer on its own: each kind of codec read from and written to JSON through a
// visitor, the way scene files and copies use it, and the messages of bad values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/world.h"

namespace engine {

enum class Weather { Sunny, Rainy, Windy };
// It has no EnumNames, so JSON must give its values as numbers; the string "B" is rejected below.
enum class Unnamed : std::uint8_t { A, B };

template <>
struct EnumNames<Weather> {
  // The position in the list is the enumerator's value, so the order must match the enum: "windy"
  // is at index 2, as is Weather::Windy.
  static constexpr const char* Names[] = {"sunny", "rainy", "windy"};
};

namespace {

struct Inner {
  int Count = 0;
  std::string Label;
  // One function serves reading, writing and listing; the visitor passed in decides which. The
  // strings are the JSON keys, so changing one changes the file format.
  void Fields(FieldVisitor& f) {
    f("Count", Count);
    f("Label", Label);
  }
};

}  // namespace

// The specialization has to stand in the engine namespace, not the unnamed one, and before
// Sample::Fields first needs the codec for a list of Inner.
template <>
struct FieldCodec<Inner> : RecordFieldCodec<Inner> {};

namespace {

// Every kind of field the layer knows.
struct Sample {
  int Number = 0;
  unsigned Unsigned = 0;
  float Ratio = 0;
  bool Flag = false;
  std::string Name;
  Vector3 Position;
  Quaternion Rotation;
  Color Tint;
  Weather Sky = Weather::Sunny;
  Unnamed Plain = Unnamed::A;
  std::vector<Weather> Forecast;
  std::vector<Inner> Items;
  GameObject* Target = nullptr;
  Ref<GameObject> Handle;
  // The order of these calls is the order in which the names are listed. A new field also changes
  // the count of 14 that two tests expect.
  void Fields(FieldVisitor& f) {
    f("Number", Number);
    f("Unsigned", Unsigned);
    f("Ratio", Ratio);
    f("Flag", Flag);
    f("Name", Name);
    f("Position", Position);
    f("Rotation", Rotation);
    f("Tint", Tint);
    f("Sky", Sky);
    f("Plain", Plain);
    f("Forecast", Forecast);
    f("Items", Items);
    f("Target", Target);
    f("Handle", Handle);
  }
};

// Resolves the paths "A" and "B" to two objects at the end of the read, as a scene load does.
class TwoObjects final : public FieldReadContext, public FieldWriteContext {
 public:
  TwoObjects() : _a(&_world.CreateObject("A")), _b(&_world.CreateObject("B")) {}

  // The path is queued, not looked up, so a reference field gets its object when Resolve runs and
  // not during the read.
  void ResolveObject(std::string path, std::function<void(GameObject*)> assign) override {
    _pending.emplace_back(std::move(path), std::move(assign));
  }
  // Sample has no field that needs resources, so a call here means a codec asked for something it
  // should not.
  Resources& GetResources() override { throw std::logic_error("no resources here"); }
  void Warn(const std::string&) override {}
  // The object is dereferenced, so a codec must write null references itself without calling this.
  Json PathOf(const GameObject* object) override { return object->Name(); }

  void Resolve() {
    // Any path other than "A" gives B. The queue is emptied afterwards so that a second call
    // cannot repeat old assignments.
    for (auto& [path, assign] : _pending) assign(path == "A" ? _a : _b);
    _pending.clear();
  }
  [[nodiscard]] GameObject* A() const { return _a; }
  [[nodiscard]] GameObject* B() const { return _b; }

 private:
  // Declared before the two pointers because members are initialized in this order, and both
  // pointers come from objects created in the world.
  World _world;
  GameObject* _a;
  GameObject* _b;
  std::vector<std::pair<std::string, std::function<void(GameObject*)>>> _pending;
};

Sample Read(const Json& in, TwoObjects& context) {
  Sample sample;
  auto visitor = FieldVisitor::Reader(in, context);
  sample.Fields(visitor);
  // Resolved while the sample is still alive here, since the queued assignments fill in its Target
  // and Handle.
  context.Resolve();
  return sample;
}

// The sample is not const because the same Fields function also reads, and so binds its members as
// mutable references.
Json Write(Sample& sample, TwoObjects& context) {
  Json out = Json::object();
  auto visitor = FieldVisitor::Writer(out, context);
  sample.Fields(visitor);
  return out;
}

TEST(FieldsTest, ReadsEveryKindOfField) {
  TwoObjects context;
  const Sample s = Read(Json::parse(R"({
    "Number": -3, "Unsigned": 7, "Ratio": 0.5, "Flag": true, "Name": "Zorvan",
    "Position": [1, 2, 3], "Rotation": [0, 0, 0, 1], "Tint": "#FF000080",
    "Sky": "windy", "Plain": 1, "Forecast": ["rainy", 0, "windy"],
    "Items": [{"Count": 2, "Label": "x"}, {}], "Target": "B", "Handle": "A"})"),
                        context);
  EXPECT_EQ(s.Number, -3);
  EXPECT_EQ(s.Unsigned, 7u);
  EXPECT_EQ(s.Ratio, 0.5f);
  EXPECT_TRUE(s.Flag);
  EXPECT_EQ(s.Name, "Zorvan");
  EXPECT_EQ(s.Position.z, 3);
  EXPECT_EQ(s.Rotation.w, 1);
  EXPECT_EQ(s.Tint.r, 1);
  // The alpha digits 80 are hexadecimal for 128, on a scale where 255 is 1.
  EXPECT_NEAR(s.Tint.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(s.Sky, Weather::Windy);
  EXPECT_EQ(s.Plain, Unnamed::B);
  // Names and numbers may be mixed in one list: the 0 in the middle reads as Sunny.
  EXPECT_EQ(s.Forecast, (std::vector<Weather>{Weather::Rainy, Weather::Sunny, Weather::Windy}));
  ASSERT_EQ(s.Items.size(), 2u);
  EXPECT_EQ(s.Items[0].Count, 2);
  EXPECT_EQ(s.Items[0].Label, "x");
  // The second item is an empty object, so its fields keep their defaults; missing keys are no
  // error.
  EXPECT_EQ(s.Items[1].Count, 0);
  EXPECT_EQ(s.Target, context.B());
  EXPECT_EQ(s.Handle.Get(), context.A());
}

TEST(FieldsTest, WritesWhatItReads) {
  TwoObjects context;
  // The input is already in the form the writer produces: enums as numbers and the colour as four
  // numbers, not a hex string. Fractions such as 0.5 and 0.25 are exact in a float, so they
  // survive the round trip; 0.1 would not compare equal.
  const Json in = Json::parse(R"({
    "Number": -3, "Unsigned": 7, "Ratio": 0.5, "Flag": true, "Name": "Zorvan",
    "Position": [1.0, 2.0, 3.0], "Rotation": [0.0, 0.0, 0.0, 1.0], "Tint": [1.0, 0.5, 0.25, 1.0],
    "Sky": 2, "Plain": 1, "Forecast": [1, 0], "Items": [{"Count": 2, "Label": "x"}],
    "Target": null, "Handle": "A"})");
  Sample sample = Read(in, context);
  const Json out = Write(sample, context);
  EXPECT_EQ(out, in) << out.dump();
  // Signed and unsigned numbers keep their kind, as the save and copy code expect.
  EXPECT_TRUE(out["Number"].is_number_integer() && !out["Number"].is_number_unsigned());
  EXPECT_TRUE(out["Unsigned"].is_number_unsigned());
  EXPECT_TRUE(out["Plain"].is_number_unsigned());
  // Keys in declaration order of the visitor, nothing else.
  EXPECT_EQ(out.size(), 14u);
}

TEST(FieldsTest, ListsTheNamesInOrder) {
  Sample sample;
  auto lister = FieldVisitor::Lister();
  sample.Fields(lister);
  ASSERT_EQ(lister.Names().size(), 14u);
  EXPECT_EQ(lister.Names().front(), "Number");
  EXPECT_EQ(lister.Names().back(), "Handle");
}

TEST(FieldsTest, BadValuesNameTheFieldAndItem) {
  // Each pair holds an input and the exact message expected. Messages nest from the outside in:
  // field, item counted from 0, then the inner field, as in "field 'Items': item 0: field 'Count':
  // ...".
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"Number": "3"})", "field 'Number': expected a number"},
      {R"({"Flag": 1})", "field 'Flag': expected true or false"},
      {R"({"Name": 3})", "field 'Name': expected a string"},
      {R"({"Position": [1, 2]})", "field 'Position': expected a list of 3 numbers"},
      {R"({"Position": [1, "2", 3]})", "field 'Position': expected a list of numbers"},
      {R"({"Tint": "#GG0000"})", "field 'Tint': expected \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"Sky": "foggy"})", "field 'Sky': unknown value 'foggy'"},
      {R"({"Sky": 1.5})", "field 'Sky': expected an enumeration value"},
      {R"({"Plain": "B"})", "field 'Plain': expected an enumeration value"},
      {R"({"Forecast": "rainy"})", "field 'Forecast': expected a list"},
      {R"({"Forecast": ["rainy", "foggy"]})", "field 'Forecast': item 1: unknown value 'foggy'"},
      {R"({"Items": [{}, {"Count": 1, "Colour": 2}]})", "field 'Items': item 1: unknown field 'Colour'"},
      {R"({"Items": [3]})", "field 'Items': item 0: expected an object of fields"},
      {R"({"Items": [{"Count": true}]})", "field 'Items': item 0: field 'Count': expected a number"},
      {R"({"Target": 3})", "field 'Target': expected an object path or null"},
      {R"({"Handle": []})", "field 'Handle': expected an object path or null"},
  };
  for (const auto& [text, message] : cases) {
    // A fresh context for each case, because a read that throws never reaches Resolve and could
    // leave queued references behind.
    TwoObjects context;
    try {
      Read(Json::parse(text), context);
      // Reached when the read did not throw, so a bad value that is accepted fails the test too.
      ADD_FAILURE() << text << " was read";
    } catch (const FieldError& e) {
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
}

TEST(FieldsTest, NullReferencesClearTheField) {
  TwoObjects context;
  Sample sample;
  sample.Target = context.A();
  sample.Handle = context.B();
  const Json in = Json::parse(R"({"Target": null, "Handle": null})");
  // Resolve is not called here, so the null values must clear both fields during the read itself
  // and not wait in the queue.
  auto visitor = FieldVisitor::Reader(in, context);
  sample.Fields(visitor);
  EXPECT_EQ(sample.Target, nullptr);
  EXPECT_EQ(sample.Handle.Get(), nullptr);
}

TEST(FieldsTest, ByValueWriteMatchesWriteInPlace) {
  TwoObjects context;
  // Here the codecs are called directly and return their JSON, without a visitor or a field name.
  EXPECT_EQ(FieldCodec<Vector3>::Write(Vector3(1, 2, 3), context), Json::array({1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(FieldCodec<GameObject*>::Write(context.B(), context), Json("B"));
  EXPECT_EQ(FieldCodec<GameObject*>::Write(nullptr, context), Json(nullptr));
  EXPECT_EQ(FieldCodec<Weather>::Write(Weather::Rainy, context), Json(1));
}

}  // namespace
}  // namespace engine
