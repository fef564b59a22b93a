#pragma once
// The one place that includes the GL headers: OpenGL ES 3.0 (WebGL2's subset).
#include <GLES3/gl3.h>

#include <string>

namespace platform {

// Links a program from GLSL ES 3.00 sources; 0 with the compiler's words in error.
GLuint CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

// Turns on vertex attribute `index` as `size` floats at `offset` in records of
// `stride` bytes of the bound array buffer.
void FloatAttribute(GLuint index, GLint size, GLsizei stride, size_t offset);

}  // namespace platform
