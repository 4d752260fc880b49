#include "level-compiler/scene_palette.h"

namespace padvinder::level_compiler {

const ScenePalette& ScenePalette::For(const std::string& world) {
  // Orion: night blues and violets with glowing cyan; Kalambi: jungle greens and warm oranges;
  // Tisti: ice whites and teal. Pickups are the same magenta in every world, which none of the
  // three uses for its ground.
  static const ScenePalette orion{"#0B0F2E", "#141A45", {0.34f, 0.34f, 0.55f},
                                  "#3D4AA8", "#4A3F9E", "#6B5BD6",
                                  "#B7A8FF", "#8CF5FF", "#FF4FD8",
                                  "#C9C4FF", 0.75f,     "#2E3474",
                                  "#8CF5FF"};
  static const ScenePalette kalambi{"#2E5E3A", "#3E7A48", {0.45f, 0.5f, 0.35f},
                                    "#5FA343", "#4E8F3A", "#C9813A",
                                    "#F2C27B", "#FF9A3C", "#FF4FD8",
                                    "#FFE2B0", 0.9f,      "#C99A62",
                                    "#3E8F3A"};
  static const ScenePalette tisti{"#CDEFF5", "#DDF5F8", {0.6f, 0.68f, 0.72f},
                                  "#EEF8FB", "#DCEFF3", "#7FCFCB",
                                  "#FFFFFF", "#1FA99B", "#FF4FD8",
                                  "#FFFFFF", 0.85f,     "#A9C3CF",
                                  "#7FCFCB"};
  if (world == "Kalambi") return kalambi;
  if (world == "Tisti") return tisti;
  return orion;
}

}  // namespace padvinder::level_compiler
