/*
 * Turns a pair of shader sources into a linked GL program. Build compiles both stages, links them
 * and wraps the program id in an object that deletes it when destroyed; any failure is logged with
 * the driver's text and yields nullptr. The GL calls, the destructor's included, need a current
 * context.
 */
#include "engine/render/shader_program.hpp"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/log.hpp"

namespace engine::render {
namespace {

// The length GL reports includes the closing zero, and is 0 when there is no log; the buffer holds
// at least one zero byte, so the result is then an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source, bool gles) {
    // The #version line must come before any other code, so it is the first of the two strings.
    // GLES fragment shaders have no default float precision, hence the precision lines.
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              : "#version 330 core\n";
    const char* parts[] = {header, source};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(Log::Format("shader ", name, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                               " does not compile: ", InfoLog(shader, false)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertexSource,
                                                    const char* fragmentSource, bool gles) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource, gles);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, gles);
    // Both stages are compiled before this test, so errors in both are logged in one run. Deleting
    // shader 0 is silently ignored, so the failed one needs no special case.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so neither outcome of
    // the link has to release them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(Log::Format("shader ", name, " does not link: ", InfoLog(program, true)));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

// Gives -1 for a name that is not an active uniform, including one the GLSL compiler dropped as
// unused; glUniform calls ignore that location.
int ShaderProgram::Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

}  // namespace engine::render
