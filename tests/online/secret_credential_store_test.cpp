// The credential store on the desktop's Secret Service: a real gnome-keyring in a private D-Bus
// session (tests/online/keyring_session.sh starts it), and none answering.

#include "backends/http/secret_credential_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"

namespace padvinder {
namespace {

TEST(SecretCredentialStoreTest, RemembersInTheKeyringAcrossStores) {
  if (std::getenv("PADVINDER_KEYRING_SESSION") == nullptr) {
    GTEST_SKIP() << "runs inside keyring_session.sh (the test online_keyring)";
  }
  {
    engine::http::SecretCredentialStore store;
    store.Set("UserName", "kim");
    store.Set("PassWord", "ge heim");
  }
  engine::http::SecretCredentialStore later;
  EXPECT_EQ(later.Get("UserName"), "kim");
  EXPECT_EQ(later.Get("PassWord"), "ge heim");
  later.Remove("PassWord");
  EXPECT_EQ(later.Get("PassWord"), std::nullopt);
  EXPECT_EQ(later.Get("UserName"), "kim");
  later.Remove("UserName");
}

TEST(SecretCredentialStoreTest, RemembersNothingWhenNoSecretServiceAnswers) {
  if (std::getenv("PADVINDER_KEYRING_SESSION") != nullptr) GTEST_SKIP() << "a keyring answers here";
  // A bus that is not there, and no display to start one from.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/padvinder-bus", 1);
  unsetenv("DISPLAY");
  engine::LogCapture log;
  engine::http::SecretCredentialStore store;
  store.Set("UserName", "kim");
  EXPECT_EQ(store.Get("UserName"), std::nullopt);
  store.Remove("UserName");
  int lines = 0;
  for (const std::string& text : log.Texts()) lines += text.find("no Secret Service answers") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one log line for the run";
  for (const std::string& text : log.Texts()) EXPECT_EQ(text.find("kim"), std::string::npos) << text;
}

}  // namespace
}  // namespace padvinder
