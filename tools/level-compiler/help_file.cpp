/*
 * Writes the model's help entries as JSON, an object whose "Steps" array keeps the order of the
 * entries.
 */
#include "level-compiler/help_file.h"

#include "level-compiler/scene_json.h"

namespace padvinder::level_compiler {

engine::Json HelpFile::Build(const LevelModel& model) {
  engine::Json steps = engine::Json::array();
  for (const HelpEntry& entry : model.Help) {
    engine::Json step = {{"Name", entry.Name},
                         {"Step", entry.Step},
                         {"Position", SceneJson::Vec(entry.Position)},
                         {"Id", ActionableIds::IdName(entry.Id)},
                         {"Enabled", entry.Enabled},
                         {"SendHelp", entry.SendHelp}};
    // The key is left out when the entry has no such identifier, so a reader must cope with its
    // absence.
    if (entry.HelpID != ID{}) step["HelpID"] = ActionableIds::IdName(entry.HelpID);
    steps.push_back(std::move(step));
  }
  return {{"Steps", std::move(steps)}};
}

}  // namespace padvinder::level_compiler
