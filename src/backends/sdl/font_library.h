#pragma once
// The game's fonts by style and pixel size, from content/Fonts (Comfortaa, under the SIL Open
// Font License; it has every letter Dutch needs). A missing or unreadable font file is logged
// once; texts are then drawn as bars where their words would be.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/resources.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontLibrary {
 public:
  static constexpr const char* RegularPath = "Fonts/Comfortaa-Regular.ttf";
  static constexpr const char* BoldPath = "Fonts/Comfortaa-Bold.ttf";

  explicit FontLibrary(const Resources& resources);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // nullptr when there is no font file to draw with. A missing bold face is made from the regular.
  [[nodiscard]] TTF_Font* Get(bool bold, int pixelSize);

 private:
  [[nodiscard]] TTF_Font* Open(bool bold, int pixelSize);
  // The font at a resource path; nullptr, logged once per file with `fallback`, when it cannot be opened.
  [[nodiscard]] TTF_Font* OpenFile(const char* path, int pixelSize, const char* fallback);

  const Resources& _resources;
  bool _started = false;
  std::set<std::string> _warned;                     // resource paths already logged
  std::map<std::string, std::string> _files;         // font files' bytes, read by SDL_ttf while open
  std::map<std::pair<bool, int>, TTF_Font*> _fonts;  // nullptr: could not open
};

}  // namespace engine::sdl
