#pragma once
// The way through the main menu into a world's area scene, as a person goes it: on a first start
// the introduction's dialogues (each closed with its "Verder"), the login skipped and back to the
// play page; for a returning player "Spelen" and "Werelden"; after a finished world the menu
// shows the globe by itself. Then a tap on the world's planet and "Op reis!".

#include <string_view>

namespace padvinder {

class Autoplay;

class MainMenuWalk {
 public:
  // The planets' objects: GlobeSpace/WorldSelect/Globe/<world>.
  static constexpr std::string_view GlobePath = "GlobeSpace/WorldSelect/Globe/";

  explicit MainMenuWalk(Autoplay& play) : _play(play) {}

  // From the main menu (loading or shown) until the area scene of `world` ("Orion", ...) is
  // loading; false, with a warning, when a step on the way does not show up.
  bool ToWorld(std::string_view world);

  // The steps of the walk, for tests that go it step by step.
  [[nodiscard]] bool DialogueShown() const;
  // Taps the open dialogue panels' "Verder" until none is open; false when one does not close.
  bool CloseDialogues();
  // Taps the planet of `world` on the globe where the main camera shows it.
  bool TapPlanet(std::string_view world);

 private:
  bool Tap(float x, float y);
  void Wait(int frames);

  Autoplay& _play;
};

}  // namespace padvinder
