/*
 * Reads a level source in one pass, line by line. Rows starting with '|' go to the most recently
 * opened map, a 'map' line opens the next one, and other lines are kept as words with their line
 * number for later messages.
 */
#include "level-compiler/level_source.h"

#include <charconv>
#include <sstream>

#include "level-compiler/source_error.h"

namespace padvinder::level_compiler {
namespace {

std::vector<std::string> Words(std::string_view line) {
  // Without a '#', find gives npos and substr keeps the whole line.
  const std::size_t comment = line.find('#');
  std::istringstream in(std::string(line.substr(0, comment)));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

LevelSource LevelSource::Parse(std::string_view text, const std::string& file) {
  LevelSource source;
  source.File = file;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the line is split, so blanks and '#' in a row survive.
    if (line.starts_with('|')) {
      if (source.Maps.empty()) throw SourceError(file, number, "a map row before any 'map' line");
      source.Maps.back().Rows.push_back(line.substr(1));
      continue;
    }
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words[0] != "map") {
      source.Lines.push_back({number, std::move(words)});
      continue;
    }
    SourceMap map;
    map.Line = number;
    const std::string& height = words.size() == 2 ? words[1] : std::string();
    const auto parsed = std::from_chars(height.data(), height.data() + height.size(), map.Height);
    // The end pointer test rejects trailing text such as "1.5x". Doubling checks the step: 1.5
    // gives 3 and passes, 1.3 gives 2.6 against 2 and fails.
    if (height.empty() || parsed.ec != std::errc() || parsed.ptr != height.data() + height.size() ||
        map.Height * 2 != static_cast<float>(static_cast<int>(map.Height * 2))) {
      throw SourceError(file, number, "'map' takes one height in steps of 0.5, e.g. 'map 1.5'");
    }
    source.Maps.push_back(std::move(map));
  }
  return source;
}

}  // namespace padvinder::level_compiler
