#pragma once
// Stored preferences: small typed values by key, kept across runs. Every change is written to
// the preferences file at once (crash-safely), so nothing is lost when the game is killed.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  // No file: values live in memory only (tests, tools).
  Preferences() = default;
  // Reads `file` if it exists; an unreadable file is logged and set aside, never overwritten blind.
  explicit Preferences(std::filesystem::path file);

  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  using Value = std::variant<int, float, std::string>;
  void Set(std::string_view key, Value value);
  void Save() const;

  std::filesystem::path _file;
  std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
