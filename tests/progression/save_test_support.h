#pragma once
// Helpers shared by the save-data tests: the committed fixture files, records made at random,
// and a comparison of records that tells floats apart by their bits (NaN, -0).

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "progression/player_data_serializable.h"

namespace save_test {

using padvinder::CollectibleSerializable;
using padvinder::PlayerDataSerializable;
using padvinder::SerializableColor;

inline std::filesystem::path Fixtures() { return PADVINDER_SAVE_FIXTURES; }

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file written by the .NET BinaryFormatter (dotnet/<name>.gd) or by our writer (ours/<name>.gd).
inline std::string DotNet(const std::string& name) { return ReadBytes(Fixtures() / "dotnet" / (name + ".gd")); }
inline std::string Ours(const std::string& name) { return ReadBytes(Fixtures() / "ours" / (name + ".gd")); }
// The record of dotnet/<name>.gd as .NET itself read it, as JSON.
inline std::string DotNetJson(const std::string& name) { return ReadBytes(Fixtures() / "dotnet" / (name + ".json")); }

inline std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// The same bits, or both NaN when `anyNaN` (JSON keeps no NaN payload).
inline bool SameFloat(float a, float b, bool anyNaN) { return Bits(a) == Bits(b) || (anyNaN && a != a && b != b); }

inline bool SameColor(const std::optional<SerializableColor>& a, const std::optional<SerializableColor>& b,
                      bool anyNaN) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (SameFloat(a->R, b->R, anyNaN) && SameFloat(a->G, b->G, anyNaN) && SameFloat(a->B, b->B, anyNaN));
}

// Equal member by member, floats by their bits (so -0 is not 0), NaNs by their bits too
// unless `anyNaN`.
inline bool SameRecord(const PlayerDataSerializable& a, const PlayerDataSerializable& b, bool anyNaN = false) {
  PlayerDataSerializable x = a;
  PlayerDataSerializable y = b;
  if (!SameColor(x.HairColor, y.HairColor, anyNaN) || !SameColor(x.SkinColor, y.SkinColor, anyNaN) ||
      !SameColor(x.HairGirlColor, y.HairGirlColor, anyNaN) || !SameColor(x.SkinGirlColor, y.SkinGirlColor, anyNaN) ||
      !SameFloat(x.CameraSensitivity, y.CameraSensitivity, anyNaN) || !SameFloat(x.Volume, y.Volume, anyNaN)) {
    return false;
  }
  x.HairColor = y.HairColor = std::nullopt;  // compared above (NaN is unequal to itself)
  x.SkinColor = y.SkinColor = std::nullopt;
  x.HairGirlColor = y.HairGirlColor = std::nullopt;
  x.SkinGirlColor = y.SkinGirlColor = std::nullopt;
  x.CameraSensitivity = y.CameraSensitivity = 0;
  x.Volume = y.Volume = 0;
  return x == y;
}

// A record with every member drawn at random: absent and present names and colours, text from
// several scripts, awkward floats, collectibles sharing names, any number of level scores.
class RandomRecords {
 public:
  explicit RandomRecords(std::uint32_t seed) : _rng(seed) {}

  PlayerDataSerializable Next() {
    PlayerDataSerializable d;
    d.Name = Chance(4) ? std::nullopt : std::optional<std::string>(Text());
    d.Rank = static_cast<PlayerDataSerializable::PlayerRank>(Int(0, 9));
    d.Sex = static_cast<PlayerDataSerializable::PlayerSex>(Int(0, 3));
    d.Score = Int32();
    d.HairColor = Color();
    d.HairColorID = Int32();
    d.SkinColor = Color();
    d.SkinColorID = Int32();
    d.HairGirlColor = Color();
    d.HairGirlColorID = Int32();
    d.SkinGirlColor = Color();
    d.SkinGirlColorID = Int32();
    d.FirstStart = Chance(2);
    d.DoneAllLevels = Chance(2);
    d.InvertXControls = Chance(2);
    d.InvertYControls = Chance(2);
    d.ARMode = Chance(2);
    d.OrionUnlockedLevels = Int(0, 6);
    d.KalambiUnlockedLevels = Int(0, 6);
    d.TistiUnlockedLevels = Int(0, 6);
    d.CurrentLevel = Int32();
    d.NewOrionLevelUnlock = Chance(2);
    d.NewKalambiLevelUnlock = Chance(2);
    d.NewTistiLevelUnlock = Chance(2);
    d.CameraSensitivity = Float();
    d.Volume = Float();
    const int collectibles = Int(0, 40);
    for (int i = 0; i < collectibles; ++i) {
      std::optional<std::string> name;
      if (!Chance(8)) name = Chance(2) && d.Name ? *d.Name : Text();
      d.Collectibles.emplace_back(name, Int32(), Chance(2));
    }
    for (const auto world : {PlayerDataSerializable::WorldsName::Orion, PlayerDataSerializable::WorldsName::Kalambi,
                             PlayerDataSerializable::WorldsName::Tisti}) {
      if (!Chance(3)) d.WorldDico[world] = Int(0, 6);
    }
    const int scores = Chance(3) ? 0 : Int(1, 60);
    for (int i = 0; i < scores; ++i)
      d.ScoreDico[Chance(2) ? Text() : "0" + std::to_string(Int(1, 3)) + "_Orion_0" + std::to_string(i)] = Int32();
    return d;
  }

 private:
  bool Chance(int oneIn) { return Int(1, oneIn) == 1; }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
  std::int32_t Int32() { return Chance(3) ? Int(-3, 1000) : static_cast<std::int32_t>(_rng()); }
  float Float() {
    switch (Int(0, 5)) {
      case 0:
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng);
      case 1:
        return static_cast<float>(Int(-200, 200));
      default: {
        const std::uint32_t bits = _rng();  // any pattern at all: NaNs, infinities, -0, subnormals
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
    }
  }
  std::optional<SerializableColor> Color() {
    if (Chance(3)) return std::nullopt;
    return SerializableColor(Float(), Float(), Float());
  }
  std::string Text() {
    static const char* const pieces[] = {"a", "Zoë", "ß", "Λ", "白", "🚀", " ", "\"", "\\", "\n", "Totem", "", "é"};
    std::string s;
    const int n = Int(0, 8);
    for (int i = 0; i < n; ++i) s += pieces[Int(0, static_cast<int>(std::size(pieces)) - 1)];
    if (Chance(20)) s += std::string(static_cast<std::size_t>(Int(100, 400)), 'x');  // past one length byte
    return s;
  }

  std::mt19937 _rng;
};

}  // namespace save_test
