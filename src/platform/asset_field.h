#pragma once
// Fields that hold a shared asset by resource path (an animation controller, a sound): any type
// with `static std::shared_ptr<const T> Load(Resources&, std::string_view path, std::string*
// error)` and `Path()`. A JSON null is no asset; a missing or malformed one is a load error,
// unless the type declares `static constexpr bool Optional = true` (a sound, a help file):
// then it is logged and the field holds no asset, so the scene goes on without it.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "platform/json_fwd.h"

namespace engine {

class Resources;

template <class T>
concept SharedAsset = requires(Resources& resources, std::string_view path, std::string* error, const T& asset) {
  { T::Load(resources, path, error) } -> std::same_as<std::shared_ptr<const T>>;
  { asset.Path() } -> std::convertible_to<std::string>;
};

template <class T>
concept OptionalAsset = requires {
  requires T::Optional;
};

namespace detail {
// The resource path an asset field holds; nothing for null.
[[nodiscard]] std::optional<std::string> AssetPath(const Json& j);
// The asset at `path` did not load, for `error`: a load error, or for an optional one a warning.
void AssetNotLoaded(FieldReadContext& c, const std::string& path, std::string error, bool optional);
void WriteAssetPath(const std::optional<std::string>& path, Json& out);
}  // namespace detail

template <SharedAsset T>
struct FieldCodec<std::shared_ptr<const T>>
    : WriteByValue<FieldCodec<std::shared_ptr<const T>>, std::shared_ptr<const T>> {
  static void Read(std::shared_ptr<const T>& f, const Json& j, FieldReadContext& c) {
    const std::optional<std::string> path = detail::AssetPath(j);
    if (!path) {
      f = nullptr;
      return;
    }
    std::string error;
    f = T::Load(c.GetResources(), *path, &error);
    if (f == nullptr) detail::AssetNotLoaded(c, *path, std::move(error), OptionalAsset<T>);
  }
  static void WriteTo(const std::shared_ptr<const T>& f, Json& out, FieldWriteContext&) {
    detail::WriteAssetPath(f != nullptr ? std::optional<std::string>(f->Path()) : std::nullopt, out);
  }
};

}  // namespace engine
