#pragma once
// A level's help asset: the ordered steps of its solution, at content/Help/<scene>.json.
//
//   {
//     "Steps": [
//       {"Name": "Open the gate", "Step": 1, "Position": [3, 0, 2], "Id": "ID_3",
//        "Enabled": true, "SendHelp": true, "HelpID": "ID_Info01"},
//       {"Name": "Reach the end", "Step": 2, "Position": [6, 1, 2], "Id": "ID_EndLevel"}
//     ]
//   }
//
// Per step: "Step" (integer, its number in log lines), "Position" ([x, y, z], the grid position
// the drone shows), "Id" (the actionable's identifier, by name: "ID_3", "ID_Info00", or several
// joined by commas) are required; "Name" (text, ""), "Enabled" (the state the actionable must
// reach, true), "SendHelp" (send the drone for this step, false) and "HelpID" (a hint
// actionable switched on when the drone is sent, by name; none) are optional. Any other key, an
// "Id" of no bit, or a value of the wrong kind makes the whole asset fail to load, the error
// naming the file and the step. Steps complete strictly in list order.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/help_step.h"
#include "platform/asset_field.h"
#include "platform/json.h"
#include "platform/resources.h"

namespace padvinder {

class HelpSteps {
 public:
  // A level whose help file is missing or junk plays without help (logged), rather than not at all.
  static constexpr bool Optional = true;

  HelpSteps(std::string path, std::vector<HelpStep> steps) : Steps(std::move(steps)), _path(std::move(path)) {}

  // nullptr, with the reason in `error`, when the asset is missing or malformed.
  [[nodiscard]] static std::shared_ptr<const HelpSteps> Load(engine::Resources& resources, std::string_view path,
                                                             std::string* error = nullptr);
  [[nodiscard]] static std::shared_ptr<const HelpSteps> Parse(const engine::Json& asset, std::string path,
                                                              std::string* error = nullptr);

  // The resource path it was loaded from ("Help/01_Orion_03").
  [[nodiscard]] const std::string& Path() const { return _path; }

  std::vector<HelpStep> Steps;

 private:
  std::string _path;
};

}  // namespace padvinder
