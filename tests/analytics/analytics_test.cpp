// The analytics wrappers: the events and log lines they give, one instance each, and the local
// record of events (bounded), posted to a collector only when one is named.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "analytics/adobe_analytics.h"
#include "analytics/event_collector_sink.h"
#include "analytics/event_file_sink.h"
#include "analytics/firebase_events.h"
#include "platform/analytics_sink.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using Recorded = std::vector<engine::AnalyticsEvent>;

// Checks which events and log lines the analytics wrappers give, and how two sinks keep or pass on
// what they receive. The fixture adds a RecordingSink to the world's Analytics service before a
// test creates its wrapper, so the events end up in one vector that tests read through Events. The
// file sink and the collector sink are driven directly with Send, one over a temporary directory
// and the other over a client that only stores requests.
class RecordingSink final : public engine::AnalyticsSink {
 public:
  explicit RecordingSink(std::shared_ptr<Recorded> events) : _events(std::move(events)) {}
  void Send(const engine::AnalyticsEvent& event) override { _events->push_back(event); }

 private:
  std::shared_ptr<Recorded> _events;
};

class AnalyticsTest : public testing_support::WorldFixture {
 protected:
  // The default initializer of _recorded has run before this body, so the sink gets a real vector.
  AnalyticsTest() { World().Service<engine::Analytics>().AddSink(std::make_unique<RecordingSink>(_recorded)); }

 private:
  // Shared with the sink: the world's objects still report while the world goes, after this
  // fixture's own members are gone.
  std::shared_ptr<Recorded> _recorded = std::make_shared<Recorded>();

 protected:
  // Has to stay below _recorded: members are initialized in the order of declaration, and this
  // reference is bound through that pointer.
  Recorded& Events = *_recorded;
};

TEST_F(AnalyticsTest, EachOperationSendsOneEventAndLogsIt) {
  FirebaseEvents& firebase = World().CreateObject("Firebase").AddComponent<FirebaseEvents>();
  // The instance is set as soon as the component is added, without a Step.
  ASSERT_EQ(FirebaseEvents::Instance(), &firebase);
  firebase.AddTotem("Totem Orion 1");
  firebase.GenderChoice(PlayerDataSerializable::PlayerSex::Female);
  firebase.ColorChoice(FirebaseEvents::ColorType::Hair, engine::Color(1, 0.5f, 0, 1));
  // The page path drops the world's number and lowers the case of its name: "02_Kalambi_04"
  // becomes /spelen/wereld/kalambi/04.
  firebase.GoToMenu(FirebaseEvents::LevelPagePath("02_Kalambi_04"));
  ASSERT_EQ(Events.size(), 4u);
  EXPECT_EQ(Events[0].Name, "custom_progress");
  EXPECT_EQ(Events[0].Parameters, (FirebaseEvents::Parameters{{"totem_found", "Totem Orion 1"}}));
  EXPECT_EQ(Events[1].Parameters, (FirebaseEvents::Parameters{{"geslacht", "meisje"}}));
  EXPECT_EQ(Events[2].Parameters,
            (FirebaseEvents::Parameters{{"karakter_haarkleur", "RGBA(1.000, 0.500, 0.000, 1.000)"}}));
  EXPECT_EQ(Events[3].Parameters, (FirebaseEvents::Parameters{{"pages", "/spelen/wereld/kalambi/04"}}));
  EXPECT_TRUE(Log.Contains("FireEvent: custom_progress totem_found Totem Orion 1"));
  // For a page, the event and its parameter are both named "pages", so the word stands twice in
  // the log line.
  EXPECT_TRUE(Log.Contains("FireEvent: pages pages /spelen/wereld/kalambi/04"));
}

TEST_F(AnalyticsTest, WithoutAWrapperThereIsNoInstanceToSendThrough) {
  // Code that sends through Instance() has to expect null as long as no component was added.
  EXPECT_EQ(FirebaseEvents::Instance(), nullptr);
  EXPECT_TRUE(Events.empty());
}

TEST_F(AnalyticsTest, BasicInfoHasItsNineParametersInOrder) {
  FirebaseEvents& firebase = World().CreateObject("Firebase").AddComponent<FirebaseEvents>();
  firebase.LogEventWithBasicInfo("level_start", "levels", "01_Orion_01");
  ASSERT_EQ(Events.size(), 1u);
  std::vector<std::string> names;
  // Only the names are compared, as values such as the timestamp and the device differ from run to
  // run.
  for (const auto& [name, value] : Events[0].Parameters) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"environment", "item_category", "item_description", "timestamp", "app_version",
                                      "platform", "device_model", "operating_system", "screen_resolution"}));
  // Index 3 is the timestamp: 4 digits for the year, 2 each for month, day, hour, minute and
  // second, and 4 for the fraction make 18.
  EXPECT_EQ(Events[0].Parameters[3].second.size(), 18u) << "yyyyMMddHHmmssffff";
}

TEST_F(AnalyticsTest, ASecondAdobeObjectDestroysItselfAfterHandingOverTheContext) {
  AdobeAnalytics& first = World().CreateObject("Adobe").AddComponent<AdobeAnalytics>();
  Step();
  // Drops what the first object sent, so that the count below covers the second one alone.
  Events.clear();
  World().CreateObject("Adobe2").AddComponent<AdobeAnalytics>();
  Step();
  EXPECT_EQ(AdobeAnalytics::INSTANCE.Get(), &first);
  ASSERT_EQ(Events.size(), 1u) << "only the context, no second lifecycle";
  EXPECT_EQ(Events[0].Name, "set_application");
  // The second object is gone after its step, and INSTANCE still points to the first.
  EXPECT_EQ(World().FindObjectsOfType<AdobeAnalytics>().size(), 1u);
}

TEST_F(AnalyticsTest, TheAdobeUserIdentifierIsTheSameFixedTextEverywhere) {
  World().CreateObject("Adobe").AddComponent<AdobeAnalytics>();
  Step();
  const auto it =
      std::find_if(Events.begin(), Events.end(), [](const auto& e) { return e.Name == "set_user_identifier"; });
  ASSERT_NE(it, Events.end());
  const std::string& id = it->Parameters.at(0).second;
  // 40 lower-case hex digits and the 8 characters of "-staging" make 48.
  EXPECT_EQ(id.size(), 48u);
  EXPECT_TRUE(id.ends_with("-staging"));
  EXPECT_EQ(id.substr(0, 40).find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(EventFileSinkTest, KeepsTheNewestLinesWithinItsLimitAcrossRuns) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / EventFileSink::FileName;
  {
    // The inner scope ends the first sink before the second opens the same file, as two runs of
    // the program would.
    EventFileSink sink(file, 400);
    // The names and paths alone come to more than 20 characters an event, so twenty events cannot
    // fit in 400 bytes and old lines have to go.
    for (int i = 0; i < 20; ++i) sink.Send({"firebase", "pages", {{"pages", "/p" + std::to_string(i)}}});
  }
  EventFileSink later(file, 400);
  later.Send({"firebase", "pages", {{"pages", "/last"}}});
  const std::optional<std::string> text = engine::Files::ReadAll(file);
  ASSERT_TRUE(text);
  EXPECT_LE(text->size(), 400u);
  // A line of the first run is still there, so the second sink added to the file instead of
  // starting it anew.
  EXPECT_NE(text->find("/p19"), std::string::npos);
  EXPECT_NE(text->find("/last"), std::string::npos);
  EXPECT_EQ(text->find("\"/p0\""), std::string::npos) << "the oldest went first";
  // The file ends with a whole line, so the next one can be appended directly.
  EXPECT_EQ(text->back(), '\n');
}

class CountingClient final : public engine::HttpClient {
 public:
  explicit CountingClient(std::vector<engine::HttpRequest>& sent) : _sent(sent) {}
  // Keeps the request and drops the completion callback, so the sender never gets an answer.
  void Start(engine::HttpRequest request, engine::HttpDone) override { _sent.push_back(std::move(request)); }
  void Poll() override {}
  [[nodiscard]] int InFlight() const override { return 0; }

 private:
  std::vector<engine::HttpRequest>& _sent;
};

TEST_F(AnalyticsTest, TheCollectorGetsBatchesOfEventLines) {
  std::vector<engine::HttpRequest> sent;
  World().Service<engine::HttpTransfers>().SetClient(std::make_unique<CountingClient>(sent));
  EventCollectorSink sink(World(), "https://127.0.0.1:1/analytics/collect");
  // One event more than a batch: the full batch leaves during the loop and a single event stays
  // behind.
  for (std::size_t i = 0; i < EventCollectorSink::BatchSize + 1; ++i)
    sink.Send({"firebase", "pages", {{"pages", "/"}}});
  ASSERT_EQ(sent.size(), 1u) << "a full batch goes at once";
  EXPECT_EQ(sent[0].Url, "https://127.0.0.1:1/analytics/collect");
  // Each event is one line ending in a newline, so a batch is 20 lines. The number is written out,
  // and a change of BatchSize has to be made here too.
  EXPECT_EQ(std::count(sent[0].Body.begin(), sent[0].Body.end(), '\n'), 20);
  // No further event is sent, so only the passing of BatchSeconds can release the one left over.
  StepSeconds(EventCollectorSink::BatchSeconds + 0.5);
  EXPECT_EQ(sent.size(), 2u) << "the rest goes after its time";
}

}  // namespace
}  // namespace padvinder
