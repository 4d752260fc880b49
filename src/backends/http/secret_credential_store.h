#pragma once
// The credential store on libsecret: the desktop's Secret Service (GNOME Keyring, KWallet),
// in its default collection, one item per key under the schema "nl.padvinder.Credentials".
// The service is looked for at the first use; when none answers, that is logged once and
// nothing is remembered for the run.

#include <memory>
#include <string>

#include "platform/credential_store.h"

namespace engine::http {

class SecretCredentialStore final : public CredentialStore {
 public:
  [[nodiscard]] std::optional<std::string> Get(std::string_view key) override;
  void Set(std::string_view key, std::string_view value) override;
  void Remove(std::string_view key) override;

 private:
  // Whether a Secret Service answers (asked once).
  bool Available();

  enum class State { Unknown, Available, Absent };
  State _state = State::Unknown;
};

}  // namespace engine::http
