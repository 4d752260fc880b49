#pragma once
// The way through a world's area scene, as a person goes it: once the entry's cover is gone, the
// first-visit dialogue closed with its "Verder", then a tap on the level's pad (which selects it) and a second tap on
// it (which loads the level); or "Terug" back to the main menu.

#include <string>
#include <string_view>

namespace padvinder {

class Autoplay;

class AreaWalk {
 public:
  // The pads' objects: PadsPath + "Pad " + the level's number.
  static constexpr std::string_view PadsPath = "ImageTarget/Pads/";

  explicit AreaWalk(Autoplay& play) : _play(play) {}

  // From the area scene (loading or shown) until the level `scene` ("01_Orion_03") is loading;
  // false, with a warning, when its pad does not show up or does not take the taps.
  bool ToLevel(const std::string& scene);

  // Taps the pad of level `number` (1 to 6) where the camera shows it; false when it is not shown.
  bool TapPad(int number);

 private:
  Autoplay& _play;
};

}  // namespace padvinder
