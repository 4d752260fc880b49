#pragma once
// A linked GLSL program. Sources are written once, without a version line, in the part of GLSL
// that 3.30 core and ES 3.00 share; the prelude of the current context's kind goes in front:
// "#version 330 core" on desktop OpenGL, "#version 300 es" with high precision on OpenGL ES.

#include <map>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/matrix4x4.h"

namespace engine::sdl {

class GlShader {
 public:
  // Compiles and links; a failure is logged with the driver's message and leaves an unusable
  // program that draws nothing.
  GlShader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  [[nodiscard]] bool Usable() const { return _program != 0; }
  void Use() const;

  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, Vector2 value);
  void Set(const char* name, Vector3 value);
  void Set(const char* name, Color value);
  void Set(const char* name, float x, float y, float z, float w);
  void Set(const char* name, const Matrix4x4& value);
  // An array uniform's element: "uLights[2]".
  [[nodiscard]] static std::string Element(const char* array, int index);

 private:
  [[nodiscard]] int Location(const char* name);

  unsigned _program = 0;
  std::map<std::string, int, std::less<>> _locations;
};

}  // namespace engine::sdl
