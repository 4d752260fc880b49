/*
 * Holds one RGB image and a version number that rises whenever the image is replaced or removed,
 * so a reader can compare versions to notice a change.
 */
#include "platform/camera_picture.h"

#include <cstddef>
#include <utility>

namespace engine {

CameraPicture::CameraPicture(World& /*world*/) {}

bool CameraPicture::Set(int width, int height, std::vector<std::uint8_t> rgb) {
  // The sign tests come first because a negative size would turn huge in the cast. A 2 by 2
  // picture needs 12 bytes; a refused one leaves the old picture and version in place.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return false;
  }
  _width = width;
  _height = height;
  _rgb = std::move(rgb);
  ++_version;
  return true;
}

void CameraPicture::Clear() {
  if (!HasPicture()) return;
  _width = 0;
  _height = 0;
  _rgb.clear();
  ++_version;
}

}  // namespace engine
