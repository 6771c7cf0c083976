/*
 * Holds one list of OpenGL entry points and expands it with different macros: here into extern
 * pointer declarations, in GL.cpp into the definitions and the loading calls. Callers write
 * gl::Clear for glClear, and the call goes through a pointer that is null until Load() has filled
 * it with a context current. The pointers are globals, so a later Load() overwrites them for every
 * user. Code that may run earlier checks Loaded() first, as ReadFramebuffer does.
 */
#pragma once
// The OpenGL functions the front-end uses, loaded through SDL so no loader library is needed. Only
// entry points that OpenGL ES 3.0 also has are listed, so the renderer ports to phones unchanged.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>

#include <string>

// Each X(name, fn) pair gives the pointer's name in frontend::gl and the GL function behind it.
// One new pair is enough to have a function declared, defined and loaded. It also becomes a
// requirement, since Load() returns false if a single entry is absent.
#define IRONVALE_GL_FUNCTIONS(X)                                                                      \
    X(Viewport, glViewport) X(Scissor, glScissor) X(Enable, glEnable) X(Disable, glDisable)          \
    X(ClearColor, glClearColor) X(Clear, glClear) X(DepthMask, glDepthMask) X(DepthFunc, glDepthFunc) \
    X(BlendFuncSeparate, glBlendFuncSeparate) X(CullFace, glCullFace) X(FrontFace, glFrontFace)       \
    X(ColorMask, glColorMask) X(GetError, glGetError) X(GetString, glGetString) X(Finish, glFinish)   \
    X(PixelStorei, glPixelStorei) X(ReadPixels, glReadPixels) X(GenBuffers, glGenBuffers)             \
    X(BindBuffer, glBindBuffer) X(BufferData, glBufferData) X(BufferSubData, glBufferSubData)         \
    X(DeleteBuffers, glDeleteBuffers) X(GenVertexArrays, glGenVertexArrays)                           \
    X(BindVertexArray, glBindVertexArray) X(DeleteVertexArrays, glDeleteVertexArrays)                 \
    X(VertexAttribPointer, glVertexAttribPointer) X(EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(VertexAttribDivisor, glVertexAttribDivisor) X(VertexAttrib3f, glVertexAttrib3f)                 \
    X(DrawElementsInstanced, glDrawElementsInstanced) X(DrawArrays, glDrawArrays)                     \
    X(DrawElements, glDrawElements) X(CreateShader, glCreateShader) X(ShaderSource, glShaderSource)   \
    X(CompileShader, glCompileShader) X(GetShaderiv, glGetShaderiv) X(GetShaderInfoLog, glGetShaderInfoLog) \
    X(CreateProgram, glCreateProgram) X(AttachShader, glAttachShader) X(LinkProgram, glLinkProgram)   \
    X(GetProgramiv, glGetProgramiv) X(GetProgramInfoLog, glGetProgramInfoLog)                         \
    X(DeleteShader, glDeleteShader) X(DeleteProgram, glDeleteProgram) X(UseProgram, glUseProgram)     \
    X(GetUniformLocation, glGetUniformLocation) X(Uniform1i, glUniform1i) X(Uniform1f, glUniform1f)   \
    X(Uniform2f, glUniform2f) X(Uniform3f, glUniform3f) X(Uniform4f, glUniform4f) X(Uniform4fv, glUniform4fv)                   \
    X(UniformMatrix4fv, glUniformMatrix4fv) X(GenTextures, glGenTextures) X(BindTexture, glBindTexture) \
    X(TexImage2D, glTexImage2D) X(TexSubImage2D, glTexSubImage2D) X(TexParameteri, glTexParameteri)   \
    X(ActiveTexture, glActiveTexture) X(DeleteTextures, glDeleteTextures)                             \
    X(GenFramebuffers, glGenFramebuffers) X(BindFramebuffer, glBindFramebuffer)                       \
    X(DeleteFramebuffers, glDeleteFramebuffers) X(FramebufferRenderbuffer, glFramebufferRenderbuffer) \
    X(GenRenderbuffers, glGenRenderbuffers) X(BindRenderbuffer, glBindRenderbuffer)                   \
    X(DeleteRenderbuffers, glDeleteRenderbuffers) X(RenderbufferStorage, glRenderbufferStorage)       \
    X(CheckFramebufferStatus, glCheckFramebufferStatus) X(FenceSync, glFenceSync)                     \
    X(ClientWaitSync, glClientWaitSync) X(DeleteSync, glDeleteSync) X(GetIntegerv, glGetIntegerv)          \
    X(FramebufferTexture2D, glFramebufferTexture2D)

namespace frontend::gl {

// decltype takes the pointer type from the prototype in SDL's header, so the signature never has
// to be repeated here. GL_GLEXT_PROTOTYPES must therefore be defined before that include.
#define IRONVALE_GL_DECLARE(name, fn) extern decltype(&::fn) name;
IRONVALE_GL_FUNCTIONS(IRONVALE_GL_DECLARE)
#undef IRONVALE_GL_DECLARE

// Loads every function from the current context; false (with the missing name) when one is absent.
bool Load(std::string* missing = nullptr);
// False before the first Load() and after one that missed a function, even though the pointers it
// did find stay set.
bool Loaded();

}  // namespace frontend::gl
