/*
 * Builds a GLSL program from two sources and sets its uniforms by name. The constructor compiles
 * both stages, links them and keeps the program only if every step succeeds; otherwise _program
 * stays 0. Use makes it current through GlState, and has to come before Set, because glUniform
 * calls act on the program in use. Uniform locations are looked up once and then kept.
 */
#include "backends/sdl/gl_shader.h"

#include <epoxy/gl.h>

#include <string>

#include "backends/sdl/gl_state.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

constexpr std::string_view DesktopPrelude = "#version 330 core\n";
// Both stages at high precision: a uniform both declare must agree, and the fragment stage's
// default (medium) would not.
constexpr std::string_view EsPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Returns the shader's name, which the caller has to delete, or 0 after logging the failure and
// deleting the shader. A context has to be current, since the prelude depends on its kind.
GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
  const std::string full = std::string(epoxy_is_desktop_gl() ? DesktopPrelude : EsPrelude) + std::string(source);
  // Points into the joined string, which has to live until glShaderSource has copied it.
  const char* text = full.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char message[1024] = {};
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  Log::Error("Shader " + std::string(name) + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + message);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlShader::GlShader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  // Compiled even when the vertex stage has failed, so that one run logs the errors of both.
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex != 0 && fragment != 0) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
      _program = program;
    } else {
      char message[1024] = {};
      glGetProgramInfoLog(program, sizeof message, nullptr, message);
      Log::Error("Shader " + std::string(name) + " does not link: " + message);
      glDeleteProgram(program);
    }
  }
  // The program keeps attached shaders alive: these calls only mark them, and they go when the
  // program is deleted.
  if (vertex != 0) glDeleteShader(vertex);
  if (fragment != 0) glDeleteShader(fragment);
}

GlShader::~GlShader() {
  if (_program == 0) return;
  // GlState forgets the program first, or a new one given the same name would be taken for already
  // in use.
  GlState::Current().DeletedProgram(_program);
  glDeleteProgram(_program);
}

void GlShader::Use() const { GlState::Current().UseProgram(_program); }

// Also remembers -1, for a name the linked program does not have or no longer uses, so the driver
// is asked once per name. The map belongs to this program; locations do not carry over to another.
int GlShader::Location(const char* name) {
  if (const auto it = _locations.find(name); it != _locations.end()) return it->second;
  const int location = _program != 0 ? glGetUniformLocation(_program, name) : -1;
  _locations.emplace(name, location);
  return location;
}

void GlShader::Set(const char* name, int value) { glUniform1i(Location(name), value); }

void GlShader::Set(const char* name, float value) { glUniform1f(Location(name), value); }

void GlShader::Set(const char* name, Vector2 value) { glUniform2f(Location(name), value.x, value.y); }

void GlShader::Set(const char* name, Vector3 value) { glUniform3f(Location(name), value.x, value.y, value.z); }

void GlShader::Set(const char* name, Color value) { glUniform4f(Location(name), value.r, value.g, value.b, value.a); }

void GlShader::Set(const char* name, float x, float y, float z, float w) { glUniform4f(Location(name), x, y, z, w); }

// GL_FALSE: the values are handed over untransposed, so they have to be in column-major order
// already.
void GlShader::Set(const char* name, const Matrix4x4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.Values);
}

// Builds a new string on each call; Set takes its c_str().
std::string GlShader::Element(const char* array, int index) {
  return std::string(array) + "[" + std::to_string(index) + "]";
}

}  // namespace engine::sdl
