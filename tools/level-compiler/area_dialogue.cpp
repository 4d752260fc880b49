#include "level-compiler/area_dialogue.h"

#include <array>

namespace padvinder::level_compiler {
namespace {

constexpr const char* Scene = "08_AreaSelect_Tisti";

struct PanelText {
  const char* Name;
  const char* Speaker;
  const char* Next;
  std::array<const char*, 2> Lines;
};

// Opened by the manager on the first visit; the second panel follows the first.
constexpr std::array<PanelText, 2> Panels{{
    {"TistiArea_01",
     "Buck",
     "TistiArea_02",
     {"Welkom in Tisti, padvinder! Brr, wat is het hier koud.",
      "Lankey heeft overal bewakers gezet. Wees voorzichtig!"}},
    {"TistiArea_02", "Jim", "", {"Tik op een vlak om een level te kiezen.", "Tik er nog een keer op, en we gaan!"}},
}};

std::string Voice(const PanelText& panel, std::size_t i) {
  return std::string("Voices/") + Scene + "/" + panel.Name + "_" + std::to_string(i + 1);
}

}  // namespace

LevelModel AreaDialogue::Model(const std::string& world, const std::filesystem::path& content) {
  LevelModel model;
  model.Scene = std::string("08_AreaSelect_") + world;
  model.World = world;
  // The dialogue canvas finds the voices beside the level sources' folder.
  model.File = (content / "LevelSources" / (model.Scene + ".level")).string();
  if (world != "Tisti") return model;
  for (const PanelText& text : Panels) {
    DialoguePanelSource panel;
    panel.Name = text.Name;
    panel.Speaker = text.Speaker;
    panel.Next = text.Next;
    // Not opened by an info point (there is no level): the manager opens the first panel.
    if (panel.Name == Panels.front().Name) panel.Opener = ID::ID_Info01;
    for (const char* line : text.Lines) {
      panel.Lines.emplace_back(line);
      panel.LineNumbers.push_back(0);
    }
    model.Dialogues.push_back(std::move(panel));
  }
  return model;
}

std::vector<AreaDialogue::Line> AreaDialogue::Lines() {
  std::vector<Line> lines;
  for (const PanelText& panel : Panels) {
    for (std::size_t i = 0; i < panel.Lines.size(); ++i)
      lines.push_back({Voice(panel, i), panel.Speaker, panel.Lines[i]});
  }
  return lines;
}

}  // namespace padvinder::level_compiler
