// The online settings exist from the game's start-up, before the first scene, read from the
// shipped defaults and the player's file over them; the game's components only read them.

#include "app/online_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/world_start.h"
#include "fake_http_client.h"
#include "online/online_settings.h"
#include "online/zorvan_api.h"
#include "platform/game_object.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

struct SettingsCase {
  const char* Name;
  // The player's file in the configuration folder; none when empty.
  std::string PlayerFile;
  std::string Address;
};

class OnlineSetupTest : public testing::TestWithParam<SettingsCase> {
 protected:
  OnlineSetupTest() { setenv("XDG_CONFIG_HOME", _config.Path().c_str(), 1); }
  ~OnlineSetupTest() override { unsetenv("XDG_CONFIG_HOME"); }

  testing_support::TempDir _config;
  testing_support::TempDir _data;
};

TEST_P(OnlineSetupTest, TheSettingsAreThereBeforeTheFirstScene) {
  if (!GetParam().PlayerFile.empty()) _config.Write("padvinder/online.json", GetParam().PlayerFile);
  AppOptions options;
  options.Headless = true;
  options.ContentDir = testing_support::ProjectContent();
  options.DataDir = _data.Path();
  const std::unique_ptr<engine::World> world = StartWorld(options);
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->ActiveSceneName(), "") << "no scene has started";
  const OnlineSettings* settings = world->FindService<OnlineSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->ServiceAddress, GetParam().Address);
  EXPECT_EQ(&InstalledOnlineSettings(*world), settings);
  EXPECT_EQ(settings->CaFile, _data.Path() / "zorvan-service" / "cert.pem") << "relative: from the data directory";
}

INSTANTIATE_TEST_SUITE_P(Files, OnlineSetupTest,
                         testing::Values(SettingsCase{"Shipped", "", "https://127.0.0.1:8443"},
                                         SettingsCase{"PlayersFile", R"({"ServiceAddress": "https://127.0.0.1:9000/"})",
                                                      "https://127.0.0.1:9000"},
                                         SettingsCase{"BrokenFile", R"({"ServiceAddres": "x"})",
                                                      "https://127.0.0.1:8443"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A world whose start-up installed no settings has no service; asking through a component
// does not make them.
class NoSettingsTest : public testing_support::WorldFixture {
 protected:
  ~NoSettingsTest() override { ZorvanAPI::ZorvanApi::ForgetSession(); }
};

TEST_F(NoSettingsTest, TheWebClientSendsToNoServiceAndMakesNoSettings) {
  testing_online::FakeHttpClient::Shared net;
  World().Service<engine::HttpTransfers>().SetClient(std::make_unique<testing_online::FakeHttpClient>(net));
  auto& api = World().CreateObject("ZorvanAPIManager").AddComponent<ZorvanAPI::ZorvanApi>();
  api.Login("kim", "geheim", nullptr, nullptr);
  Step(2);
  ASSERT_EQ(net.Sent.size(), 1U);
  EXPECT_EQ(net.Sent[0].Url, "/zorvan_com/login");
  EXPECT_EQ(World().FindService<OnlineSettings>(), nullptr);
}

}  // namespace
}  // namespace padvinder
