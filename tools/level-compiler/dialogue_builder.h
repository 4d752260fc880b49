#pragma once
// The dialogue and tutorial lines of a level source:
//   dialogue NAME SPEAKER ID_InfoNN [endlevel]   the first panel of a chain, opened by the info
//                                                point of that identifier (ID_Info00: at the start)
//   dialogue NAME SPEAKER after NAME2 [endlevel] opened when panel NAME2 closes
//   tuto ...                                     the same for a tutorial panel
//   say TEXT                                     a line of the panel above (of a tutorial panel:
//                                                a sentence)
//   hint                                         the level shows the first-time hints
// SPEAKER: Player, Buck, Jim, Drone or Lankey. Every info point needs its chain, and every
// panel at least one line; panel names are distinct; a chain holds panels of one kind.

#include "level-compiler/level_model.h"
#include "level-compiler/level_source.h"

namespace padvinder::level_compiler {

class DialogueBuilder {
 public:
  DialogueBuilder(const LevelSource& source, LevelModel& model) : _source(source), _model(model) {}

  // Whether the line is a dialogue line; reads it if so. Throws SourceError on a fault.
  bool Read(const SourceLine& line);
  // Links the chains to their info points and checks them; after every line is read.
  void Finish();

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const;
  DialoguePanelSource* Named(const std::string& name);
  void ReadPanel(const SourceLine& line);
  void CheckLastHasLines() const;

  const LevelSource& _source;
  LevelModel& _model;
};

}  // namespace padvinder::level_compiler
