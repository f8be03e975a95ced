/*
 * Turns a vertex and a fragment source into a linked GL program owned by the object. Build
 * compiles each stage through the local helper, links them and reports the driver's log on
 * failure; Use and Uniform work on the program it leaves behind. Every call, the destructor's
 * included, needs a current GL context.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::render {

namespace {

// Returns 0 after deleting the failed shader, so the caller has to clean up only a non-zero
// result.
GLuint Compile(GLenum stage, const char* source, std::string& errorOut) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so a missing log reads as an empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        errorOut = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& errorOut) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, errorOut);
    if (vs == 0) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, errorOut);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only flagged for deletion and lives until the program goes, so this is
    // right whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        errorOut = std::string("program link: ") + log.data();
        return false;
    }
    return true;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlProgram::Use() const { glUseProgram(program_); }

}  // namespace engine::render
