#pragma once
// The diagnostic log: information, warning and error lines, process-wide like the device log.
// Tests install a LogCapture to read what was written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Replaces the sink that lines go to when no capture is installed (stderr by default).
void SetSink(std::unique_ptr<LogSink> sink);
// Lines below this level are not written to the sink (captures still see every line).
void SetMinimumLevel(LogLevel level);
}  // namespace Log

// "True" / "False", as booleans are written in log lines.
[[nodiscard]] inline const char* BoolText(bool value) { return value ? "True" : "False"; }

// Collects every line written while it lives; nests, the innermost sees the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& Lines() const { return _lines; }
  [[nodiscard]] std::vector<std::string> Texts() const;
  [[nodiscard]] bool Contains(std::string_view text) const;
  [[nodiscard]] int Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

  void Add(LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); }

 private:
  LogCapture* _outer;
  std::vector<LogLine> _lines;
};

}  // namespace engine
