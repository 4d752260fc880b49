/*
 * Collects a level's dialogue lines into the shared model one at a time, then ties the finished
 * chains to the level's info points. Read is tried on each source line: it appends spoken text to
 * the newest panel, records the hint line or hands a panel heading to ReadPanel, and returns false
 * for a line of another kind. So the order of the source matters: text belongs to the panel above
 * it, and a panel can only follow one already read. Finish needs the model's objects to be
 * complete, since it looks up info points that may be declared after their dialogue. Faults leave
 * through Fail as a SourceError with the line to blame.
 */
#include "level-compiler/dialogue_builder.h"

#include <algorithm>
#include <array>

#include "level-compiler/source_error.h"

namespace padvinder::level_compiler {
namespace {

// The error text in ReadPanel spells these names out again, so a change here needs one there too.
constexpr std::array<const char*, 5> Speakers = {"Player", "Buck", "Jim", "Drone", "Lankey"};

bool IsInfoId(ID id) {
  return id == ID::ID_Info00 || id == ID::ID_Info01 || id == ID::ID_Info02 || id == ID::ID_Info03 ||
         id == ID::ID_Info04 || id == ID::ID_Info05;
}

}  // namespace

void DialogueBuilder::Fail(int line, const std::string& what) const { throw SourceError(_source.File, line, what); }

DialoguePanelSource* DialogueBuilder::Named(const std::string& name) {
  const auto found = std::find_if(_model.Dialogues.begin(), _model.Dialogues.end(),
                                  [&name](const DialoguePanelSource& d) { return d.Name == name; });
  return found != _model.Dialogues.end() ? &*found : nullptr;
}

bool DialogueBuilder::Read(const SourceLine& line) {
  // The line must hold at least one word, as the first is read without a check.
  const std::vector<std::string>& words = line.Words;
  if (words[0] == "say") {
    if (_model.Dialogues.empty()) Fail(line.Number, "'say' before any 'dialogue' or 'tuto'");
    if (words.size() < 2) Fail(line.Number, "expected 'say TEXT'");
    std::string text;
    // The words are joined by single spaces: "say Go left" gives "Go left".
    for (std::size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    // A tutorial text's sentences are separated by a backslash: a sentence holds none.
    if (_model.Dialogues.back().Tutorial && text.find('\\') != std::string::npos) {
      Fail(line.Number, "a tutorial sentence holds no '\\' (each 'say' is one sentence)");
    }
    _model.Dialogues.back().Lines.push_back(text);
    // Kept in step with Lines, so that each text can be traced to its source line by the same
    // index.
    _model.Dialogues.back().LineNumbers.push_back(line.Number);
    return true;
  }
  if (words[0] == "hint") {
    if (words.size() != 1) Fail(line.Number, "expected 'hint'");
    if (_model.HintLine != 0) Fail(line.Number, "a second 'hint' line");
    // The line number doubles as the flag: zero means no hint line has been read.
    _model.HintLine = line.Number;
    return true;
  }
  if (words[0] != "dialogue" && words[0] != "tuto") return false;
  ReadPanel(line);
  return true;
}

void DialogueBuilder::CheckLastHasLines() const {
  // The emptiness test must come first, as back() on an empty vector is undefined.
  if (!_model.Dialogues.empty() && _model.Dialogues.back().Lines.empty()) {
    Fail(_model.Dialogues.back().Line, "dialogue '" + _model.Dialogues.back().Name + "' has no 'say' line");
  }
}

void DialogueBuilder::ReadPanel(const SourceLine& line) {
  const std::vector<std::string>& words = line.Words;
  // The optional last word is taken off the count, which then tells the two forms apart: "dialogue
  // A Jim ID_Info01 endlevel" has five words and counts 4, "dialogue B Buck after A endlevel" has
  // six and counts 5.
  const bool endLevel = words.back() == "endlevel";
  const std::size_t count = words.size() - (endLevel ? 1 : 0);
  if (count != 4 && count != 5) {
    Fail(line.Number, "expected '" + words[0] + " NAME SPEAKER ID_InfoNN [endlevel]' or '" + words[0] +
                          " NAME SPEAKER after NAME2 [endlevel]'");
  }
  DialoguePanelSource panel;
  panel.Name = words[1];
  panel.Speaker = words[2];
  panel.Tutorial = words[0] == "tuto";
  panel.EndLevel = endLevel;
  panel.Line = line.Number;
  // The panel is not in the model yet, so this finds only earlier ones; for the same reason a
  // panel naming itself after "after" is refused below, and chains cannot loop.
  if (Named(panel.Name) != nullptr) Fail(line.Number, "a second dialogue named '" + panel.Name + "'");
  if (std::find(Speakers.begin(), Speakers.end(), panel.Speaker) == Speakers.end()) {
    Fail(line.Number, "'" + panel.Speaker + "' is no speaker (Player, Buck, Jim, Drone, Lankey)");
  }
  if (count == 5) {
    if (words[3] != "after") Fail(line.Number, "expected 'after NAME2'");
    DialoguePanelSource* previous = Named(words[4]);
    if (previous == nullptr) Fail(line.Number, "no dialogue '" + words[4] + "' before this one");
    // One successor at most keeps each chain a single line without branches.
    if (!previous->Next.empty()) Fail(line.Number, "dialogue '" + words[4] + "' is already followed by one");
    if (previous->EndLevel) Fail(line.Number, "dialogue '" + words[4] + "' ends the level");
    if (previous->Tutorial != panel.Tutorial) {
      Fail(line.Number, "a chain holds dialogue panels or tutorial panels, not both ('" + words[4] + "')");
    }
    // Must be written before the push_back below, which may move the panels and leave this pointer
    // dangling.
    previous->Next = panel.Name;
  } else {
    const std::optional<ID> id = ActionableIds::ParseId(words[3]);
    if (!id || !IsInfoId(*id)) Fail(line.Number, "'" + words[3] + "' is no info identifier (ID_Info00 ... ID_Info05)");
    panel.Opener = *id;
  }
  // The last panel gets no more text once a new one is added, so this is the moment to check it;
  // Finish does the same for the final one.
  CheckLastHasLines();
  _model.Dialogues.push_back(panel);
}

void DialogueBuilder::Finish() {
  CheckLastHasLines();
  for (DialoguePanelSource& panel : _model.Dialogues) {
    // Panels that follow another carry no opener; only the head of a chain is linked to an info
    // point.
    if (panel.Opener == ID{}) continue;
    const auto info = std::find_if(_model.Objects.begin(), _model.Objects.end(), [&panel](const LevelObject& o) {
      return o.What == LevelObject::Kind::Info && o.IdMask == panel.Opener;
    });
    if (info == _model.Objects.end()) {
      Fail(panel.Line,
           "no 'info " + ActionableIds::IdName(panel.Opener) + " T' line opens dialogue '" + panel.Name + "'");
    }
    // Compared by address, so that the panel does not count as its own rival.
    const bool taken = std::any_of(_model.Dialogues.begin(), _model.Dialogues.end(), [&panel](const auto& other) {
      return &other != &panel && other.Opener == panel.Opener;
    });
    if (taken) Fail(panel.Line, "a second chain opened by " + ActionableIds::IdName(panel.Opener));
    panel.LinkedGridPoint = info->Position;
  }
  // The reverse check: the loop above proved that each opener has its info point, this one that
  // each info point has its opener.
  for (const LevelObject& object : _model.Objects) {
    if (object.What != LevelObject::Kind::Info) continue;
    const bool opened = std::any_of(_model.Dialogues.begin(), _model.Dialogues.end(),
                                    [&object](const DialoguePanelSource& d) { return d.Opener == object.IdMask; });
    if (!opened) {
      const auto line = std::find_if(_source.Lines.begin(), _source.Lines.end(), [&object](const SourceLine& l) {
        return l.Words[0] == "info" && l.Words.size() > 1 && l.Words[1] == ActionableIds::IdName(object.IdMask);
      });
      Fail(line != _source.Lines.end() ? line->Number : 1,
           "info " + ActionableIds::IdName(object.IdMask) + " opens no dialogue: a player could never go on");
    }
  }
}

}  // namespace padvinder::level_compiler
