/*
 * Builds a linked GL program from a vertex and a fragment source, and throws std::runtime_error
 * with the driver's log when a stage or the link fails. Both stages are compiled before the
 * program object is created, so a compile error leaves no program behind.
 */
#include "app/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace app {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra char keeps the buffer non-empty and terminated: a length of 0 gives a single '\0'
    // and so an empty string.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is copied out before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, true);
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error("shader program does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace app
