/*
 * Turns one macro list of OpenGL functions into function pointers that the renderer calls like
 * ordinary functions, and declares the two helpers built around them. LoadGl has to succeed, with
 * a context current, before a pointer is called; until then a call goes through a pointer that has
 * not been filled. BuildProgram comes after it, since compiling and linking already use the loaded
 * entry points. The pointers are shared by every source that includes this header, so they stand
 * for one set of functions for the whole process, not one per window or renderer.
 */
#pragma once
// OpenGL entry points loaded at run time (internal to render/ and desktop/).
// Only calls of the OpenGL ES 3.0 subset are listed, so the renderer ports to ES.
#include <GL/glcorearb.h>

#include <string>

namespace platform::render {

// Each row pairs the pointer type from glcorearb.h with the exact GL name, and the caller passes a
// two-parameter macro as X to decide what a row becomes. To call another GL function, add one row;
// a type that does not match the name would compile but call with the wrong signature. Each row
// but the last ends in a backslash, so a // comment inside the list would swallow the rows after
// it, because lines are joined before comments are removed.
#define VELORA_GL_FUNCTIONS(X)                                   \
  X(PFNGLGETSTRINGPROC, glGetString)                             \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
  X(PFNGLGETERRORPROC, glGetError)                               \
  X(PFNGLVIEWPORTPROC, glViewport)                               \
  X(PFNGLSCISSORPROC, glScissor)                                 \
  X(PFNGLCLEARPROC, glClear)                                     \
  X(PFNGLCLEARCOLORPROC, glClearColor)                           \
  X(PFNGLENABLEPROC, glEnable)                                   \
  X(PFNGLDISABLEPROC, glDisable)                                 \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
  X(PFNGLBLENDFUNCPROC, glBlendFunc)                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)             \
  X(PFNGLCULLFACEPROC, glCullFace)                               \
  X(PFNGLFRONTFACEPROC, glFrontFace)                             \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
  X(PFNGLREADPIXELSPROC, glReadPixels)                           \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                 \
  X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                   \
  X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                         \
  X(PFNGLFENCESYNCPROC, glFenceSync)                             \
  X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                   \
  X(PFNGLDELETESYNCPROC, glDeleteSync)                           \
  X(PFNGLFINISHPROC, glFinish)                                   \
  X(PFNGLCREATESHADERPROC, glCreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
  X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, glBufferData)                           \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                           \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)               \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)         \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)               \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)         \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)

// The semicolon belongs to the macro because the list has no separators: X(PFNGLCLEARPROC,
// glClear) becomes "extern PFNGLCLEARPROC glClear;". Since extern only declares, each name also
// needs exactly one definition in a source file, and expanding the same list there keeps the two
// in step.
#define VELORA_GL_DECLARE(type, name) extern type name;
// Expanded inside the namespace, so the names are platform::render::glClear and so on; code
// outside it has to qualify them or import them. The helper macro is dropped right after this
// line, while the list itself stays defined for other expansions.
VELORA_GL_FUNCTIONS(VELORA_GL_DECLARE)
#undef VELORA_GL_DECLARE

// Loads every entry point through `getProcAddress` (the current context's)
// and notes whether the context is OpenGL ES; false with the missing name in
// `error` when one is absent.
bool LoadGl(void* (*getProcAddress)(const char*), std::string* error);

// Compiles a program from shader bodies written once for GLSL 330 core and
// GLSL ES 300 (the version line is added here). Returns 0 and fills `error`
// on failure.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string* error);

}  // namespace platform::render
