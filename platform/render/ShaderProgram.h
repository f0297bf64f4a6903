#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Gl.h"

namespace Platform::Render {

// A linked GLSL ES 1.00 program. Attribute locations are fixed before linking, so a pass can
// enable exactly the arrays it uses. A compile or link failure is an error log line naming
// the program and quoting the driver's log; the program then stays invalid and draws nothing.
class ShaderProgram {
public:
    struct Attribute {
        GLuint location;
        const char* name;
    };

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               const std::vector<Attribute>& attributes);

    // While a batch is open, Build compiles and links without asking the driver how it went
    // (in a browser every such question waits for the GPU process) and answers true;
    // CloseBatch then asks once per program built in it. A program that failed is logged
    // there and left invalid. Programs of an open batch must stay where they are.
    static void OpenBatch();
    static bool CloseBatch();
    bool Valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    // -1 (and one warning) when the program has no such active uniform.
    GLint Uniform(const char* uniformName) const;
    const std::string& Name() const { return _name; }

private:
    GLuint Compile(GLenum stage, const char* source) const;
    bool Check(GLuint program, GLuint vs, GLuint fs);
    void Release();

    GLuint _program = 0;
    GLuint _pendingVs = 0, _pendingFs = 0;  // kept for their logs until the batch closes
    std::string _name;
};

}  // namespace Platform::Render
