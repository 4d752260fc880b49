/*
 * Keeps credentials in the desktop's secret service through libsecret's blocking calls. Get, Set
 * and Remove first pass through Available, whose first answer is kept in _state, and do nothing
 * when no service was found. A call that fails later is logged and leaves that state as it is, so
 * the next call tries the service again.
 */
#include "backends/http/secret_credential_store.h"

#include <libsecret/secret.h>

#include "platform/log.h"

namespace engine::http {
namespace {

// Static because callers get a pointer to it. Items are told apart by the one string attribute
// "key"; the entry with a null name ends the attribute list.
const SecretSchema* Schema() {
  static const SecretSchema schema = {"nl.padvinder.Credentials",
                                      SECRET_SCHEMA_NONE,
                                      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

// Logs a failed call of the store (the message names the call, never a value) and frees it.
void Report(const char* what, GError* error) {
  if (!error) return;
  Log::Warning(std::string("[Credentials] ") + what + ": " + error->message);
  g_error_free(error);
}

}  // namespace

bool SecretCredentialStore::Available() {
  if (_state != State::Unknown) return _state == State::Available;
  GError* error = nullptr;
  // A bus alone is not enough: something must answer for the service's name.
  gchar* probe = secret_password_lookup_sync(Schema(), nullptr, &error, "key", "", nullptr);
  secret_password_free(probe);
  // The error decides, not the value: a lookup that finds no item returns null without an error,
  // and that still proves a service answered.
  _state = error ? State::Absent : State::Available;
  if (error) {
    Log::Info(std::string("[Credentials] no Secret Service answers (") + error->message +
              "): nothing is remembered in this run");
    g_error_free(error);
  }
  return _state == State::Available;
}

std::optional<std::string> SecretCredentialStore::Get(std::string_view key) {
  if (!Available()) return std::nullopt;
  GError* error = nullptr;
  const std::string name(key);
  gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
  Report("lookup failed", error);
  // Null means either no such item or a failed lookup; the caller cannot tell them apart, only the
  // log does.
  if (!value) return std::nullopt;
  std::string text(value);
  secret_password_free(value);
  return text;
}

void SecretCredentialStore::Set(std::string_view key, std::string_view value) {
  if (!Available()) return;
  GError* error = nullptr;
  // libsecret takes zero-terminated strings, which a string_view does not promise, hence the
  // copies.
  const std::string name(key);
  const std::string secret(value);
  // An item already stored under the same key is replaced. The label is only for people to read;
  // lookups go by the attribute, whose name and value pairs end with the last null.
  secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, ("Padvinder " + name).c_str(), secret.c_str(),
                             nullptr, &error, "key", name.c_str(), nullptr);
  Report("store failed", error);
}

void SecretCredentialStore::Remove(std::string_view key) {
  if (!Available()) return;
  GError* error = nullptr;
  const std::string name(key);
  secret_password_clear_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
  Report("clear failed", error);
}

}  // namespace engine::http
