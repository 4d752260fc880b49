#include "platform/log.h"

#include <cstdio>

namespace engine {
namespace {

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
};

struct LogState {
  std::unique_ptr<LogSink> sink = std::make_unique<StderrSink>();
  LogLevel minimum = LogLevel::Info;
  LogCapture* capture = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.capture != nullptr) {
    s.capture->Add(level, text);
    return;
  }
  if (level >= s.minimum && s.sink) s.sink->Write(level, text);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetSink(std::unique_ptr<LogSink> sink) { State().sink = std::move(sink); }
void SetMinimumLevel(LogLevel level) { State().minimum = level; }

}  // namespace Log

LogCapture::LogCapture() : _outer(State().capture) { State().capture = this; }

LogCapture::~LogCapture() { State().capture = _outer; }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(_lines.size());
  for (const LogLine& line : _lines) texts.push_back(line.Text);
  return texts;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogLine& line : _lines) n += line.Text == text ? 1 : 0;
  return n;
}

}  // namespace engine
