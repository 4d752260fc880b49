#pragma once
// Fields that hold a shared asset by resource path (an animation controller, a sound): any type
// with `static std::shared_ptr<const T> Load(Resources&, std::string_view path, std::string*
// error)` and `Path()`. A JSON null is no asset; a missing or malformed one is a load error,
// unless the type declares `static constexpr bool Optional = true` (a sound, a help file):
// then it is logged and the field holds no asset, so the scene goes on without it.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "platform/json.h"
#include "platform/resources.h"

namespace engine {

template <class T>
concept SharedAsset = requires(Resources& resources, std::string_view path, std::string* error, const T& asset) {
  { T::Load(resources, path, error) } -> std::same_as<std::shared_ptr<const T>>;
  { asset.Path() } -> std::convertible_to<std::string>;
};

template <class T>
concept OptionalAsset = requires {
  requires T::Optional;
};

template <SharedAsset T>
struct FieldCodec<std::shared_ptr<const T>> {
  static void Read(std::shared_ptr<const T>& f, const Json& j, FieldReadContext& c) {
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError("expected a resource path or null");
    std::string error;
    f = T::Load(c.GetResources(), j.get<std::string>(), &error);
    if (f != nullptr) return;
    const std::string file = c.GetResources().FileName(j.get<std::string>());
    if (error.find(file) == std::string::npos) error += " (" + file + ")";
    if constexpr (OptionalAsset<T>) {
      c.Warn(error + "; going on without it");
    } else {
      throw FieldError(error);
    }
  }
  static Json Write(const std::shared_ptr<const T>& f, FieldWriteContext&) {
    return f != nullptr ? Json(f->Path()) : Json(nullptr);
  }
};

}  // namespace engine
