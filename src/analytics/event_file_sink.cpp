/*
 * Holds the event log in memory as a queue of lines and rewrites the file from it at each event
 * that fits. _bytes counts each line plus its newline, so it equals the size of the text written.
 */
#include "analytics/event_file_sink.h"

#include "analytics/event_line.h"
#include "platform/files.h"
#include "platform/log.h"

namespace padvinder {

EventFileSink::EventFileSink(std::filesystem::path file, std::size_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {
  if (!engine::Files::IsRegularFile(_file)) return;
  const std::optional<std::string> text = engine::Files::ReadBounded(_file, _maxBytes);
  if (!text) return;  // too long or unreadable: started afresh at the next event
  std::size_t start = 0;
  while (start < text->size()) {
    // A last line without a newline ends at the text's size; empty lines are skipped.
    const std::size_t end = std::min(text->find('\n', start), text->size());
    if (end > start) {
      _lines.push_back(text->substr(start, end - start));
      _bytes += end - start + 1;
    }
    start = end + 1;
  }
}

void EventFileSink::Send(const engine::AnalyticsEvent& event) {
  std::string line = EventLine(event);
  // Without this check an oversized line would push out all older lines and then itself.
  if (line.size() + 1 > _maxBytes) return;
  _bytes += line.size() + 1;
  _lines.push_back(std::move(line));
  while (_bytes > _maxBytes) {
    _bytes -= _lines.front().size() + 1;
    _lines.pop_front();
  }
  std::string text;
  text.reserve(_bytes);
  for (const std::string& kept : _lines) text += kept + "\n";
  std::string error;
  if (!engine::Files::WriteAtomic(_file, text, &error)) engine::Log::Warning("[Analytics] " + error);
}

}  // namespace padvinder
