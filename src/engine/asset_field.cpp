/*
 * Turns asset references in JSON into resource paths and back, with null standing for no asset,
 * and decides whether a failed load ends the reading or only warns.
 */
#include "platform/asset_field.h"

#include "platform/json.h"
#include "platform/resources.h"

namespace engine::detail {

std::optional<std::string> AssetPath(const Json& j) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) throw FieldError("expected a resource path or null");
  return j.get<std::string>();
}

void AssetNotLoaded(FieldReadContext& c, const std::string& path, std::string error, bool optional) {
  const std::string file = c.GetResources().FileName(path);
  // The file name is added only when the loader's own text lacks it, so a message does not name it
  // twice.
  if (error.find(file) == std::string::npos) error += " (" + file + ")";
  if (!optional) throw FieldError(error);
  c.Warn(error + "; going on without it");
}

void WriteAssetPath(const std::optional<std::string>& path, Json& out) { out = path ? Json(*path) : Json(nullptr); }

}  // namespace engine::detail
