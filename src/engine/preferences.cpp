/*
 * Keeps typed key-value settings in memory and mirrors them to a JSON file. The constructor loads
 * the file once; getters then read memory only, while each change rewrites the whole file through
 * Save. Each value is stored with a type tag, so it comes back as the same type. An empty file
 * path means memory only, and Save then does nothing.
 */
#include "platform/preferences.h"

#include <chrono>
#include <stdexcept>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(_file, ec);
  // A missing file is a normal first run: the store starts empty and the first change creates the
  // file.
  if (status.type() == std::filesystem::file_type::not_found) return;
  std::string error;
  const auto text = Files::ReadBounded(_file, Files::MaxPreferencesBytes, &error);
  if (!text && status.type() != std::filesystem::file_type::regular) {
    // A fifo, a device or a folder: neither read nor replaced.
    Log::Error("Preferences not read: " + error + "; they are kept in memory for this run");
    // Clearing the path is what turns Save into a no-op for the rest of the run.
    _file.clear();
    return;
  }
  std::optional<Json> doc = text ? ParseJson(*text, &error) : std::nullopt;
  try {
    // A regular file that could not be read or parsed joins the same recovery as one with
    // malformed entries. An entry with an unknown type tag is skipped instead, and is gone after
    // the next save.
    if (!doc) throw std::runtime_error(error);
    for (const auto& [key, entry] : doc->items()) {
      const std::string type = entry.at("type").get<std::string>();
      const Json& value = entry.at("value");
      if (type == "int")
        _values[key] = value.get<int>();
      else if (type == "float")
        _values[key] = value.get<float>();
      else if (type == "string")
        _values[key] = value.get<std::string>();
    }
  } catch (const std::exception& e) {
    // Keep the unreadable file for inspection instead of writing over it.
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    std::filesystem::path aside = _file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::filesystem::rename(_file, aside, ec);
    // Entries read before the fault are dropped too, so a half-loaded set is never used.
    _values.clear();
    Log::Error("Preferences file " + _file.string() + " is unreadable (" + e.what() + "), kept as " + aside.string());
  }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  // A key stored under another type gives the fallback; nothing is converted, so GetInt on a
  // stored float 3 does not return 3.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return std::string(fallback);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it == _values.end()) return;
  _values.erase(it);
  Save();
}

void Preferences::DeleteAll() {
  _values.clear();
  Save();
}

void Preferences::Set(std::string_view key, Value value) {
  const auto it = _values.find(key);
  // Setting the same value again skips the disk write. Type counts as well: int 1 and float 1
  // differ.
  if (it != _values.end() && it->second == value) return;
  _values.insert_or_assign(std::string(key), std::move(value));
  Save();
}

void Preferences::Save() const {
  if (_file.empty()) return;
  Json doc = Json::object();
  for (const auto& [key, value] : _values) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = {{"type", "int"}, {"value", *i}};
    else if (const float* f = std::get_if<float>(&value))
      doc[key] = {{"type", "float"}, {"value", *f}};
    else
      doc[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
  }
  std::string error;
  if (_file.has_parent_path()) Files::EnsureDirectory(_file.parent_path());
  // A failed write is only logged; the values in memory stay as set, and the next change tries
  // again.
  if (!Files::WriteAtomic(_file, doc.dump(2), &error)) Log::Error("Preferences not saved: " + error);
}

}  // namespace engine
