/*
 * Compiles and links shader pairs, either checking each step at once or deferring the checks to
 * the end of a batch. Outside a batch, Build tests both compiles and the link before it stores the
 * program. Inside one, it stores the unchecked program with its two shaders and adds itself to a
 * shared pending list, which CloseBatch drains through Check. Valid can therefore answer true for
 * a program that CloseBatch later rejects, so uniforms are best looked up after the batch closes.
 */
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"

namespace Platform::Render {

namespace {

// GL's reported length counts the terminating null, so a length of 1 is an empty log. The buffer
// is sized to include that null, and the trailing nulls and newlines are then trimmed.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no log)";
    std::string text(static_cast<std::size_t>(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// The programs waiting for one link of the window's GL context: the context is the process's
// (the host's window), not an engine's, and the list is empty between batches.
bool batchOpen = false;
std::vector<ShaderProgram*>& Pending() {
    static std::vector<ShaderProgram*> pending;
    return pending;
}

const char* StageName(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

// Leaves the object as if never built, and can be repeated because each handle is zeroed. Leaving
// the pending list matters most: CloseBatch would otherwise follow a pointer to a destroyed
// program, or check one twice after a rebuild.
void ShaderProgram::Release() {
    auto& pending = Pending();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    if (_pendingVs) glDeleteShader(_pendingVs);
    if (_pendingFs) glDeleteShader(_pendingFs);
    _pendingVs = _pendingFs = 0;
    if (_program != 0) glDeleteProgram(_program);
    _program = 0;
}

void ShaderProgram::OpenBatch() { batchOpen = true; }

bool ShaderProgram::CloseBatch() {
    batchOpen = false;
    bool ok = true;
    std::vector<ShaderProgram*> pending;
    // Swapping empties the shared list before the checks start, so the next batch begins with none
    // of these programs.
    pending.swap(Pending());
    for (ShaderProgram* program : pending) {
        const GLuint vs = program->_pendingVs, fs = program->_pendingFs;
        program->_pendingVs = program->_pendingFs = 0;
        // Check stands left of && so that it still runs after an earlier failure; the other way
        // round, later programs would be neither checked nor have their shaders deleted.
        ok = program->Check(program->_program, vs, fs) && ok;
    }
    return ok;
}

// How the link went; on a failure, the stage that failed (or the link) with the driver's log.
bool ShaderProgram::Check(GLuint program, GLuint vs, GLuint fs) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string why;
        // A stage that failed to compile also makes the link fail, so the stages are asked first
        // and the first failure is the one reported. The link's own log is used only when both
        // compiled.
        for (auto [shader, stage] : {std::pair{vs, GLenum(GL_VERTEX_SHADER)}, std::pair{fs, GLenum(GL_FRAGMENT_SHADER)}}) {
            GLint compiled = GL_FALSE;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (compiled != GL_TRUE && why.empty())
                why = std::string(StageName(stage)) + " stage failed to compile: " + InfoLog(shader, false);
        }
        if (why.empty()) why = "link failed: " + InfoLog(program, true);
        Log::Error("shader '" + _name + "': " + why);
        glDeleteProgram(program);
        // Zeroing the handle turns Valid false and keeps Release from deleting the program again.
        if (program == _program) _program = 0;
    }
    glDeleteShader(vs);  // the program keeps the compiled stages alive while it needs them
    glDeleteShader(fs);
    return ok == GL_TRUE;
}

GLuint ShaderProgram::Compile(GLenum stage, const char* source) const {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (batchOpen) return shader;  // asked about when the batch closes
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
    // A rebuild drops the old program first, so a failed Build leaves the object invalid rather
    // than on its former shaders.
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
    // Bound locations take effect only at the next link, so this has to come before glLinkProgram.
    for (const Attribute& a : attributes) glBindAttribLocation(program, a.location, a.name);
    glLinkProgram(program);
    if (batchOpen) {
        _program = program;
        _pendingVs = vs;
        _pendingFs = fs;
        Pending().push_back(this);
        return true;
    }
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
    if (location < 0) Log::Warning("shader '" + _name + "': no active uniform '" + uniformName + "'");
    return location;
}

}  // namespace Platform::Render
