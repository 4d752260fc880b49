/*
 * Loads UI pictures through Resources and turns them into GL textures, each path at most once. Get
 * answers from the map and calls Load only for a path it has not seen; a failed load stays in the
 * map as nullptr, for which StandIn is handed out. The two built-in pictures are computed pixel by
 * pixel in Solid on first use.
 */
#include "backends/sdl/texture_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace engine::sdl {
namespace {

std::unique_ptr<GlTexture> Solid(int size, Uint32 (*pixel)(int x, int y)) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < size; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond size * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < size; ++x) row[x] = pixel(x, y);
  }
  auto texture = GlTexture::FromSurface(*surface, false);
  SDL_FreeSurface(surface);
  return texture;
}

Uint32 Rgba(Uint8 r, Uint8 g, Uint8 b) {
  // RGBA32 is byte order R, G, B, A whatever the machine's endianness.
  const Uint8 bytes[4] = {r, g, b, 255};
  Uint32 value = 0;
  SDL_memcpy(&value, bytes, 4);
  return value;
}

}  // namespace

const GlTexture& TextureLibrary::Get(std::string_view path) {
  auto it = _textures.find(path);
  // A nullptr result is stored too, so a missing file is neither searched for nor logged again.
  if (it == _textures.end()) it = _textures.emplace(std::string(path), Load(path)).first;
  return it->second ? *it->second : StandIn();
}

std::unique_ptr<GlTexture> TextureLibrary::Load(std::string_view path) const {
  std::optional<std::filesystem::path> file;
  // "Sprites/Star" is tried as it stands, then with each ending; the first hit with an extension
  // other than .json wins.
  for (const char* extension : {"", ".png", ".jpg", ".jpeg"}) {
    file = _resources.Locate(std::string(path) + extension);
    if (file && file->has_extension() && file->extension() != ".json") break;
    file.reset();
  }
  if (!file) {
    Log::Warning("Texture missing: " + std::string(path) + "; drawn as a checkerboard");
    return nullptr;
  }
  std::string why;
  const auto bytes = Files::ReadBounded(*file, Files::MaxContentBytes, &why);
  SDL_Surface* surface =
      bytes ? IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1) : nullptr;
  if (surface == nullptr) {
    Log::Warning("Texture unreadable: " + std::string(path) + " (" + (bytes ? IMG_GetError() : why) +
                 "); drawn as a checkerboard");
    return nullptr;
  }
  auto texture = GlTexture::FromSurface(*surface);
  SDL_FreeSurface(surface);
  return texture;
}

const GlTexture& TextureLibrary::White() {
  if (!_white) _white = Solid(1, [](int, int) { return Rgba(255, 255, 255); });
  return *_white;
}

const GlTexture& TextureLibrary::StandIn() {
  if (!_standIn) {
    // Squares of 2 by 2 pixels: (0,0) sums to 0 and is pink, (2,0) to 1 and is white, (2,2) to 2
    // and is pink again.
    _standIn =
        Solid(8, [](int x, int y) { return (x / 2 + y / 2) % 2 == 0 ? Rgba(255, 64, 200) : Rgba(255, 255, 255); });
  }
  return *_standIn;
}

}  // namespace engine::sdl
