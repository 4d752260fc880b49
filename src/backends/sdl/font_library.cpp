/*
 * Opens fonts by weight and pixel size and keeps them for reuse. Get looks in _fonts first; on a
 * miss Open picks the face and OpenFile opens it from bytes held in _files, so further sizes of a
 * face need no second read. A null font means that none could be opened, and callers must expect
 * it.
 */
#include "backends/sdl/font_library.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/files.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

// Fonts are opened per size; past this many the cache starts again (sizes that animate).
constexpr std::size_t MostFonts = 48;

}  // namespace

FontLibrary::FontLibrary(const Resources& resources) : _resources(resources) {
  _started = TTF_Init() == 0;
  if (!_started) Log::Warning(std::string("SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // The fonts must be closed before TTF_Quit and while _files still holds their bytes.
  for (auto& [key, font] : _fonts) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (_started) TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
  if (!_started) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  const std::pair key{bold, pixelSize};
  if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  // Every font handed out so far becomes invalid here, so callers must not keep the pointer across
  // a later Get.
  if (_fonts.size() >= MostFonts) {
    for (auto& [k, font] : _fonts) {
      if (font != nullptr) TTF_CloseFont(font);
    }
    _fonts.clear();
  }
  TTF_Font* font = Open(bold, pixelSize);
  // A null is stored too: a failed size is not tried again until the cache is emptied.
  _fonts.emplace(key, font);
  return font;
}

TTF_Font* FontLibrary::Open(bool bold, int pixelSize) {
  if (bold) {
    if (TTF_Font* font = OpenFile(BoldPath, pixelSize, "the regular face made bold")) return font;
  }
  TTF_Font* font = OpenFile(RegularPath, pixelSize, "texts are drawn as bars");
  // The style stays on this font alone, as the bold key has its own entry apart from the regular
  // one.
  if (font != nullptr && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

TTF_Font* FontLibrary::OpenFile(const char* path, int pixelSize, const char* fallback) {
  const auto file = _resources.Locate(path);
  std::string why;
  auto bytes = _files.find(path);
  if (file && bytes == _files.end()) {
    if (auto read = Files::ReadBounded(*file, Files::MaxContentBytes, &why)) {
      bytes = _files.emplace(path, std::move(*read)).first;
    }
  }
  // SDL_ttf reads the bytes as long as the font is open: they stay in _files.
  SDL_RWops* memory = bytes != _files.end()
                          ? SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()))
                          : nullptr;
  // The 1 lets SDL_ttf free the stream, also when opening fails; the bytes themselves remain ours.
  TTF_Font* font = memory != nullptr ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
  // Each path is warned about once, however many sizes fail.
  if (font != nullptr || !_warned.insert(path).second) return font;
  if (file) {
    // An empty reason means the file was read but SDL_ttf rejected it, so its own error is given.
    Log::Warning("Font " + file->string() + " unreadable (" + (why.empty() ? TTF_GetError() : why) + "); " + fallback);
  } else {
    Log::Warning(std::string("Font missing: ") + path + " in " + _resources.ContentRoot().string() + "; " + fallback);
  }
  return nullptr;
}

}  // namespace engine::sdl
