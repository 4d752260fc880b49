#pragma once
// Credentials kept across runs in the platform's protected store (a backend: the desktop's
// Secret Service). Without a store nothing is remembered: reads find nothing and writes are
// dropped. Never a clear-text file.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class World;

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  [[nodiscard]] virtual std::optional<std::string> Get(std::string_view key) = 0;
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual void Remove(std::string_view key) = 0;
};

// A world's credential store. A service of the world.
class Credentials {
 public:
  explicit Credentials(World& /*world*/) {}

  void SetStore(std::unique_ptr<CredentialStore> store) { _store = std::move(store); }
  [[nodiscard]] bool Remembers() const { return _store != nullptr; }

  [[nodiscard]] std::optional<std::string> Get(std::string_view key) const {
    return _store ? _store->Get(key) : std::nullopt;
  }
  void Set(std::string_view key, std::string_view value) {
    if (_store) _store->Set(key, value);
  }
  void Remove(std::string_view key) {
    if (_store) _store->Remove(key);
  }

 private:
  std::unique_ptr<CredentialStore> _store;
};

}  // namespace engine
