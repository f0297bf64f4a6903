/*
 * Compiles a vertex and a fragment stage, links them and owns the resulting GL program. Build
 * stores the handle only after a successful link, so _program is either zero or a linked program,
 * and the other methods rely on that. The GL context must be current for building, for lookups and
 * for destroying a built program.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/Log.h"

namespace Platform::Render {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length, so 1 also means an empty log.
    if (length <= 1) return "(no log)";
    std::string text(static_cast<std::size_t>(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
    // With no program there is no GL call, so an object that was never built can be destroyed
    // without a context.
    if (_program != 0) glDeleteProgram(_program);
    _program = 0;
}

// Returns 0 on failure, with the shader already deleted; otherwise the caller must delete it.
GLuint ShaderProgram::Compile(GLenum stage, const char* source) const {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader '" + _name + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage failed to compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                          const std::vector<Attribute>& attributes) {
    // The old program goes first, so a failed rebuild leaves the object invalid instead of drawing
    // with the previous shaders.
    Release();
    _name = std::string(name);
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at the next link; made after it, they would leave the locations to
    // the driver.
    for (const Attribute& a : attributes) glBindAttribLocation(program, a.location, a.name);
    glLinkProgram(program);
    // The program keeps the compiled stages alive while it needs them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader '" + _name + "': link failed: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

GLint ShaderProgram::Uniform(const char* uniformName) const {
    if (_program == 0) return -1;
    GLint location = glGetUniformLocation(_program, uniformName);
    // A declared uniform that does not affect the output may be dropped by the linker, and GL
    // ignores values set at location -1, so this is only a warning.
    if (location < 0) Log::Warning("shader '" + _name + "': no active uniform '" + uniformName + "'");
    return location;
}

}  // namespace Platform::Render
