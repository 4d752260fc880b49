#pragma once
// The rules of a template instance in a scene file, on plain JSON: the scene builder expands every
// instance it meets with them, and the level compiler writes its templates out in full with them.
//
// An instance is { "template": "Templates/Door", <object keys>, "overrides": { "<path>": <change> } }.
// Keys beside "template" change the template's root, "overrides" change objects inside it by path
// from its root ("." for the root). In a change, placement keys (name, tag, layer, active,
// position, rotation, scale) replace the template's; a component whose type the object already
// has merges its fields into the first one of that type, others are added; children are appended.
//
// References inside a template start at its root ("./Hinge"). Where the instance does not stand
// at the object that "./" paths start from (a scene root, a copy), they are rewritten to start
// there: every text "." or "./..." in a component field, at any depth of the field's value, is
// such a reference. The instance's own keys are written as any other object at that place is.

#include <stdexcept>
#include <string>

#include "platform/json.h"

namespace engine {

// A template or an instance that does not expand: `Where` is the place inside the instance
// ("Templates/Rig/Start"), `What` the problem.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string where, std::string what)
      : std::runtime_error(where + ": " + what), Where(std::move(where)), What(std::move(what)) {}
  std::string Where;
  std::string What;
};

class TemplateExpansion {
 public:
  // The template's object tree with the instance applied. `place` is the instance's path from the
  // object that "./" references start at (empty: it is that object); `label` names the instance
  // in errors. Throws TemplateError.
  [[nodiscard]] static Json Expand(const Json& templateObject, const Json& instance, const std::string& place,
                                   const std::string& label);
  // Every reference to the template's own objects in `object` and below it made to start `place`
  // further up (see above); nothing changes for an empty `place`.
  static void Rebase(Json& object, const std::string& place);
  // Applies one change to an object, as an instance changes its template's objects.
  static void Apply(Json& object, const Json& change, const std::string& where);
};

}  // namespace engine
