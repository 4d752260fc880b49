#pragma once
// The look of a world's levels: one palette per world, and one colour per kind of pad that is
// the same in every world, so a child learns the pads once.

#include <string>

namespace padvinder::level_compiler {

struct ScenePalette {
  std::string Background;
  std::string Fog;
  float Ambient[3];
  // Floor tiles alternate between the two, like a board.
  std::string FloorA;
  std::string FloorB;
  std::string Stairs;
  std::string StepEdge;
  std::string Accent;
  std::string Pickup;  // the same in every world: a pickup looks alike wherever a child meets it
  std::string Sun;
  float SunIntensity;
  // The scenery round the level: its rock and what grows or shines on it.
  std::string Rock;
  std::string Growth;

  // Orion, Kalambi or Tisti; any other name gets Orion's.
  [[nodiscard]] static const ScenePalette& For(const std::string& world);
};

// Pad colours, the same in every world.
struct PadColours {
  static constexpr const char* Trigger = "#FFD23F";
  static constexpr const char* Lever = "#E8303A";
  static constexpr const char* Stop = "#FFF1B8";
  static constexpr const char* End = "#FFB000";
  static constexpr const char* Teleporter = "#C04CFD";
  static constexpr const char* TeleporterCore = "#F3D9FF";
  static constexpr const char* Jump = "#3DDC84";
  static constexpr const char* Boost = "#FF6A13";
  static constexpr const char* Checkpoint = "#31D0FF";
  static constexpr const char* Marker = "#FFFFFF";
};

}  // namespace padvinder::level_compiler
