#include "level-compiler/scene_dialogues.h"

#include <filesystem>

#include "level-compiler/scene_json.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;

// Seconds a finished line stays before the next one is typed.
constexpr float LineStays = 1.2f;

// Panels opened by the panel before them carry the one info bit no trigger point reaches.
constexpr ID ChainedPanelId = ID::ID_Info05;

// The voice clips tools/make-voices.sh speaks: Voices/<scene>/<panel>_<n>, in the content folder
// beside the sources. A line without its clip is typed without voice.
Json Lines(const LevelModel& model, const DialoguePanelSource& panel) {
  const std::filesystem::path content = std::filesystem::path(model.File).parent_path().parent_path();
  Json lines = Json::array();
  for (std::size_t i = 0; i < panel.Lines.size(); ++i) {
    Json line = {{"TextToDisplay", panel.Lines[i]}, {"DelayBeforeErase", SceneJson::Number(LineStays)}};
    const std::string voice = "Voices/" + model.Scene + "/" + panel.Name + "_" + std::to_string(i + 1);
    if (std::filesystem::exists(content / (voice + ".ogg"))) line["Sound"] = voice;
    lines.push_back(std::move(line));
  }
  return lines;
}

Json Panel(const LevelModel& model, const DialoguePanelSource& panel, TemplateLibrary& templates) {
  const char* type = !panel.Next.empty() ? "TriggerAnotherOnClick" : panel.EndLevel ? "EndLevel" : "Simple";
  Json behaviour = {{"type", "DialogueBehavior"},
                    {"Character", panel.Speaker},
                    {"Type", type},
                    {"AutoStart", panel.Opener == ID::ID_Info00},
                    {"Dialogue", Lines(model, panel)},
                    {"NextDialogue", panel.Next.empty() ? Json(nullptr) : Json("./" + panel.Next)}};
  Json actionable = {{"type", "ActionableBehavior"},
                     {"IdMask", ActionableIds::IdName(panel.Opener != ID{} ? panel.Opener : ChainedPanelId)},
                     {"LinkedGridPoint", SceneJson::Vec(panel.LinkedGridPoint)}};
  return templates.Instance("DialoguePanel", {{"name", panel.Name}, {"components", {actionable, behaviour}}},
                            panel.Name);
}

}  // namespace

Json SceneDialogues::Build(const LevelModel& model, TemplateLibrary& templates) {
  if (model.Dialogues.empty()) return nullptr;
  Json panels = Json::array();
  Json chains = Json::array();
  for (const DialoguePanelSource& panel : model.Dialogues) {
    panels.push_back(Panel(model, panel, templates));
    if (panel.Opener == ID{}) continue;
    Json chain = Json::array();
    for (const DialoguePanelSource* at = &panel; at != nullptr;) {
      chain.push_back("./" + at->Name);
      const DialoguePanelSource* next = nullptr;
      for (const DialoguePanelSource& other : model.Dialogues) {
        if (other.Name == at->Next) next = &other;
      }
      at = next;
    }
    chains.push_back({{"Dialogues", std::move(chain)}});
  }
  return {{"template", "Templates/DialogueCanvas"},
          {"components", {{{"type", "DialogueController"}, {"Tuto", std::move(chains)}}}},
          {"children", std::move(panels)}};
}

}  // namespace padvinder::level_compiler
