#pragma once
// The picture drawn behind the scene, filling the view (world.Service<CameraPicture>()): the AR
// camera's live picture while AR is on. Pixels are 8-bit RGB, rows from the top; every Set
// raises the version, so the renderer uploads a picture once per change.

#include <cstdint>
#include <vector>

namespace engine {

class World;

class CameraPicture {
 public:
  explicit CameraPicture(World& world);

  // Shows this picture behind the scene; pixels hold width * height * 3 bytes (else refused,
  // returning false).
  bool Set(int width, int height, std::vector<std::uint8_t> rgb);
  // Nothing behind the scene: the camera's background colour shows again.
  void Clear();

  [[nodiscard]] bool HasPicture() const { return _width > 0; }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return _rgb; }
  [[nodiscard]] std::uint64_t Version() const { return _version; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _rgb;
  std::uint64_t _version = 0;
};

}  // namespace engine
