/*
 * Loads the OpenGL functions through a caller's lookup and builds shader programs with them.
 * LoadGl must succeed first, with a context current: the function pointers are null until then,
 * and it sets the flag that picks the GLSL header for later compiles.
 */
#include "platform/render/Gl.hpp"

#include <vector>

namespace platform::render {

namespace {
bool isEs = false;
// GLSL wants #version ahead of all other code, so shader bodies must not bring their own.
const char* Header() {
  return isEs ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\nprecision highp float;\n";
}

}  // namespace

// The same list drives the definitions here and the loading in LoadGl, so the two cannot drift
// apart.
#define VELORA_GL_DEFINE(type, name) type name = nullptr;
VELORA_GL_FUNCTIONS(VELORA_GL_DEFINE)
#undef VELORA_GL_DEFINE

bool LoadGl(void* (*getProcAddress)(const char*), std::string* error) {
// NOLINTBEGIN(bugprone-macro-parentheses): a type cannot be parenthesised
#define VELORA_GL_LOAD(type, name)                        \
  name = reinterpret_cast<type>(getProcAddress(#name));   \
  if (!name) {                                            \
    if (error) *error = "missing OpenGL function " #name; \
    return false;                                         \
  }
  // NOLINTEND(bugprone-macro-parentheses)
  VELORA_GL_FUNCTIONS(VELORA_GL_LOAD)
#undef VELORA_GL_LOAD
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // A prefix test: "OpenGL ES 3.0" matches, "3.3.0" does not, and a null version counts as
  // desktop.
  isEs = version && std::string(version).rfind("OpenGL ES", 0) == 0;
  return true;
}

namespace {
GLuint Compile(GLenum type, const char* body, std::string* error) {
  const GLuint shader = glCreateShader(type);
  const char* parts[] = {Header(), body};
  // Null lengths mean both strings end at their terminator.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the log is empty.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error)
      *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

// The caller owns the returned program; 0 means failure.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetProgramInfoLog(program, length, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace platform::render
