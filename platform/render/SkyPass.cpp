/*
 * Paints the background gradient as two triangles spanning clip space, shaded by height between
 * two colours. Initialize builds the program and fills the vertex buffer, FindUniforms looks up
 * the locations Draw sets, and Draw does nothing while the program is invalid.
 */
#include "platform/render/SkyPass.h"

#include <algorithm>

#include "platform/render/Shaders.h"

namespace Platform::Render {

SkyPass::~SkyPass() {
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

bool SkyPass::Initialize() {
    if (!_program.Build("sky", Shaders::SkyVertex, Shaders::SkyFragment, {{0, "a_position"}})) return false;
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void SkyPass::FindUniforms() {
    _top = _program.Uniform("u_top");
    _bottom = _program.Uniform("u_bottom");
    _resolution = _program.Uniform("u_resolution");
    _horizon = _program.Uniform("u_horizon");
}

void SkyPass::Draw(const SkyGradient& sky, int width, int height) {
    if (!_program.Valid()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _program.Use();
    glUniform3f(_top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(_bottom, sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform2f(_resolution, static_cast<float>(width), static_cast<float>(height));
    // The shader runs smoothstep from the horizon to 1, which is undefined when both edges are
    // equal; a horizon of 1 becomes 0.99.
    glUniform1f(_horizon, std::clamp(sky.horizon, 0.0f, 0.99f));
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Only depth writes are restored; depth testing and blending stay off for whatever draws next.
    glDepthMask(GL_TRUE);
}

}  // namespace Platform::Render
