/*
 * Sends each message, made printable, to a single destination: the innermost LogCapture if there
 * is one, otherwise the sink when the level reaches the minimum. All of this lives in one shared
 * state. Captures nest by remembering the one before them, so they must be destroyed in the
 * reverse order of their creation.
 */
#include "platform/log.h"

#include <cstdio>

namespace engine {
namespace {

constexpr std::size_t MaxLineBytes = 4000;

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
  // Reads the first byte unchecked, so `text` must not be empty.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    // 0xC0 and 0xC1 are left out because they could only start overlong encodings; from 0xF5 on, a
    // lead byte would lie beyond the Unicode range.
    length = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
  }
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// One line of text as it is written: control characters and bytes that are not UTF-8 (from a
// junk file quoted in a message) as \xNN, and cut short past MaxLineBytes.
std::string Printable(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < MaxLineBytes) {
    const std::size_t length = Utf8Length(text.substr(i));
    const auto byte = static_cast<unsigned char>(text[i]);
    if (length == 0 || (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      // One byte becomes four characters: 0x1B has the halves 1 and 11 and is written as \x1b.
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  // Counts bytes of the input not yet consumed, not of the escaped output. The limit is tested
  // before each append, so a line can end slightly above it.
  if (i < text.size()) out += " [" + std::to_string(text.size() - i) + " more bytes cut]";
  return out;
}

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
};

struct LogState {
  std::unique_ptr<LogSink> sink = std::make_unique<StderrSink>();
  LogLevel minimum = LogLevel::Info;
  LogCapture* capture = nullptr;
};

LogState& State() {
  // Created on first use, so logging also works from the initializers of other static objects.
  static LogState state;
  return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  const std::string line = Printable(text);
  // A capture receives every level, even those below the minimum, and the sink sees nothing
  // meanwhile.
  if (s.capture != nullptr) {
    s.capture->Add(level, line);
    return;
  }
  if (level >= s.minimum && s.sink) s.sink->Write(level, line);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

// A null sink is allowed and silences output, since Write tests it before use.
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
  // Only a whole line counts as a match, and it is compared in its escaped form as Write stored
  // it.
  for (const LogLine& line : _lines) n += line.Text == text ? 1 : 0;
  return n;
}

}  // namespace engine
