#include "platform/fields.h"

#include <algorithm>
#include <array>

namespace engine {

void detail::RejectUnknownFields(const Json& j, const std::vector<std::string>& names) {
  for (const auto& item : j.items()) {
    if (std::find(names.begin(), names.end(), item.key()) == names.end()) {
      throw FieldError("unknown field '" + item.key() + "'");
    }
  }
}

void detail::ReadFloats(const Json& j, float* out, std::size_t count, std::size_t minimum) {
  if (!j.is_array() || j.size() < minimum || j.size() > count) {
    throw FieldError("expected a list of " + std::to_string(count) + " numbers");
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw FieldError("expected a list of numbers");
    out[i] = j[i].get<float>();
  }
}

void FieldCodec<Quaternion>::Read(Quaternion& f, const Json& j, FieldReadContext&) {
  float v[4] = {0, 0, 0, 1};
  detail::ReadFloats(j, v, 4, 3);
  f = j.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]).Normalized();
}

void FieldCodec<Color>::Read(Color& f, const Json& j, FieldReadContext&) {
  if (j.is_string()) {
    if (!Color::FromHex(j.get<std::string>().c_str(), f)) throw FieldError("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  float v[4] = {0, 0, 0, 1};
  detail::ReadFloats(j, v, 4, 3);
  f = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& f, const Json& j, FieldReadContext&) {
  if (!j.is_object()) throw FieldError("expected a curve object");
  const auto ends = [](const Json& e) {
    float v[4];
    detail::ReadFloats(e, v, 4, 4);
    return std::array<float, 4>{v[0], v[1], v[2], v[3]};
  };
  if (const auto it = j.find("linear"); it != j.end()) {
    const auto e = ends(*it);
    f = AnimationCurve::Linear(e[0], e[1], e[2], e[3]);
  } else if (const auto ease = j.find("easeInOut"); ease != j.end()) {
    const auto e = ends(*ease);
    f = AnimationCurve::EaseInOut(e[0], e[1], e[2], e[3]);
  } else if (const auto keys = j.find("keys"); keys != j.end() && keys->is_array()) {
    std::vector<Keyframe> frames;
    for (const Json& k : *keys) {
      float v[4] = {0, 0, 0, 0};
      detail::ReadFloats(k, v, 4, 2);
      frames.push_back({v[0], v[1], v[2], v[3]});
    }
    f = AnimationCurve(std::move(frames));
  } else {
    throw FieldError("a curve needs \"linear\", \"easeInOut\" or \"keys\"");
  }
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& f, FieldWriteContext&) {
  Json keys = Json::array();
  for (const Keyframe& k : f.Keys()) keys.push_back({k.Time, k.Value, k.InTangent, k.OutTangent});
  return {{"keys", keys}};
}

}  // namespace engine
