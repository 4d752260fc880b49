#include "level-compiler/scene_dialogues.h"

#include <algorithm>
#include <filesystem>

#include "level-compiler/scene_json.h"
#include "level-compiler/source_error.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;

// Seconds a finished line stays before the next one is typed.
constexpr float LineStays = 1.2f;

// Panels opened by the panel before them carry the one info bit no trigger point reaches.
constexpr ID ChainedPanelId = ID::ID_Info05;

// Seconds after a tutorial panel opens before its first sentence is spoken.
constexpr float FirstSentenceDelay = 0.3f;

// The voice clip tools/make-voices.sh speaks for line `i` of a panel: Voices/<scene>/<panel>_<n>,
// in the content folder beside the sources. A line without its clip is refused: the game would
// type it without voice.
std::string Voice(const LevelModel& model, const DialoguePanelSource& panel, std::size_t i) {
  const std::filesystem::path content = std::filesystem::path(model.File).parent_path().parent_path();
  const std::string voice = "Voices/" + model.Scene + "/" + panel.Name + "_" + std::to_string(i + 1);
  if (!std::filesystem::exists(content / (voice + ".ogg"))) {
    throw SourceError(model.File, panel.LineNumbers[i],
                      "no voice clip " + voice + ".ogg for this line (run tools/make-voices.sh)");
  }
  return voice;
}

const char* Type(const DialoguePanelSource& panel) {
  return !panel.Next.empty() ? "TriggerAnotherOnClick" : panel.EndLevel ? "EndLevel" : "Simple";
}

Json Actionable(const DialoguePanelSource& panel) {
  return {{"type", "ActionableBehavior"},
          {"IdMask", ActionableIds::IdName(panel.Opener != ID{} ? panel.Opener : ChainedPanelId)},
          {"LinkedGridPoint", SceneJson::Vec(panel.LinkedGridPoint)}};
}

// A dialogue panel types its lines one after the other, each with its clip.
Json DialoguePanel(const LevelModel& model, const DialoguePanelSource& panel) {
  Json lines = Json::array();
  for (std::size_t i = 0; i < panel.Lines.size(); ++i) {
    lines.push_back({{"TextToDisplay", panel.Lines[i]},
                     {"DelayBeforeErase", SceneJson::Number(LineStays)},
                     {"Sound", Voice(model, panel, i)}});
  }
  return {
      {"type", "DialogueBehavior"},   {"Character", panel.Speaker},
      {"Type", Type(panel)},          {"AutoStart", panel.Opener == ID::ID_Info00},
      {"Dialogue", std::move(lines)}, {"NextDialogue", panel.Next.empty() ? Json(nullptr) : Json("./" + panel.Next)}};
}

// A tutorial panel types one text whose sentences are its lines, tapped through, each sentence
// with its clip.
Json TutoPanel(const LevelModel& model, const DialoguePanelSource& panel) {
  std::string text;
  Json clips = Json::array();
  for (std::size_t i = 0; i < panel.Lines.size(); ++i) {
    text += (i > 0 ? "\\" : "") + panel.Lines[i];
    clips.push_back({{"Sound", Voice(model, panel, i)}, {"Delay", SceneJson::Number(i == 0 ? FirstSentenceDelay : 0)}});
  }
  return {{"type", "TutoBehavior"},
          {"Character", panel.Speaker},
          {"Type", Type(panel)},
          {"AutoStart", panel.Opener == ID::ID_Info00},
          {"Texts", Json::array({text})},
          {"DialoguesClips", std::move(clips)},
          {"actionable", panel.Next.empty() ? Json(nullptr) : Json("./" + panel.Next)}};
}

Json Panel(const LevelModel& model, const DialoguePanelSource& panel, TemplateLibrary& templates) {
  Json behaviour = panel.Tutorial ? TutoPanel(model, panel) : DialoguePanel(model, panel);
  return templates.Instance(panel.Tutorial ? "TutoPanel" : "DialoguePanel",
                            {{"name", panel.Name}, {"components", {Actionable(panel), std::move(behaviour)}}},
                            panel.Name);
}

// The chains of one kind of panel, each from its first panel on.
Json Chains(const LevelModel& model, bool tutorial) {
  Json chains = Json::array();
  for (const DialoguePanelSource& panel : model.Dialogues) {
    if (panel.Opener == ID{} || panel.Tutorial != tutorial) continue;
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
  return chains;
}

}  // namespace

Json SceneDialogues::Build(const LevelModel& model, TemplateLibrary& templates) {
  if (model.Dialogues.empty()) return nullptr;
  Json panels = Json::array();
  for (const DialoguePanelSource& panel : model.Dialogues) panels.push_back(Panel(model, panel, templates));
  Json controller = {{"type", "DialogueController"}, {"Tuto", Chains(model, false)}};
  // The skip button skips dialogues; a level of tutorial panels only shows none.
  const bool anyDialogue = std::any_of(model.Dialogues.begin(), model.Dialogues.end(),
                                       [](const DialoguePanelSource& panel) { return !panel.Tutorial; });
  if (!anyDialogue) controller["SkipDialogueButton"] = nullptr;
  return {{"template", "Templates/DialogueCanvas"},
          {"components", {std::move(controller), {{"type", "DialogueManager"}, {"Tuto", Chains(model, true)}}}},
          {"children", std::move(panels)}};
}

Json SceneDialogues::ControllerFields(const LevelModel& model) {
  Json fields = Json::object();
  if (!model.Dialogues.empty()) fields["ManagerDialogue"] = CanvasName;
  if (model.HintLine != 0) fields["HintTemplate"] = HintTemplate;
  return fields;
}

}  // namespace padvinder::level_compiler
