/*
 * Compiles two shaders, links them and owns the resulting program until destruction. Build is the
 * way to get one, as the constructor is private, and its failure paths delete the GL objects made
 * so far. Every call here, the destructor included, needs the GL context current.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the terminating zero and is 0 when there is no log; one byte at
    // least keeps data() a valid empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

// Returns 0 on failure, which GL never uses as a shader's name. error must not be null, so Build
// passes its own string.
GLuint Compile(GLenum stage, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        *error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string* error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, &log);
    if (!vertex) {
        if (error) *error = "the " + name + " vertex shader does not compile: " + log;
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
    if (!fragment) {
        glDeleteShader(vertex);
        if (error) *error = "the " + name + " fragment shader does not compile: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so one pair of deletes
    // serves both link outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the program is deleted.
        if (error) *error = "the " + name + " shaders do not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// Asks GL on each call; a location stays the same for a linked program, so callers can keep it.
int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void GlProgram::BindBlock(const char* block, unsigned bindingPoint) const {
    const GLuint index = glGetUniformBlockIndex(program_, block);
    // The linker may drop a block the shaders never use, and binding the invalid index would raise
    // a GL error.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program_, index, bindingPoint);
}

void GlProgram::Use() const {
    glUseProgram(program_);
}
