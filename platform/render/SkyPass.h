#pragma once
#include "platform/render/DrawData.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace Platform::Render {

// The background: a vertical gradient over the whole viewport, drawn before anything else.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Initialize();
    // Once its programs are linked (the renderer's batch has closed).
    void FindUniforms();
    void Draw(const SkyGradient& sky, int width, int height);

private:
    ShaderProgram _program;
    GLint _top = -1, _bottom = -1, _resolution = -1, _horizon = -1;
    GLuint _buffer = 0;
};

}  // namespace Platform::Render
