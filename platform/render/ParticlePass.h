#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/DrawData.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace Platform::Render {

// Camera-facing sprites (confetti, smiles, sparks, smoke), sorted back to front and blended
// premultiplied, so covering and glowing particles mix in one draw. They test depth against
// the meshes but do not write it.
class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Initialize();
    // Once its programs are linked (the renderer's batch has closed).
    void FindUniforms();
    void Draw(const std::vector<Particle>& particles, const Camera& camera);
    int DrawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float center[3];
        float corner[2];
        float sizeTurnGlow[3];
        std::uint8_t color[4];
        float shape;
    };

    ShaderProgram _program;
    GLint _viewProjection = -1, _right = -1, _up = -1;
    GLuint _buffer = 0, _indexBuffer = 0;
    std::vector<Vertex> _vertices;
    std::vector<std::pair<float, std::uint32_t>> _order;  // eye depth, particle index
    int _drawCalls = 0;
};

}  // namespace Platform::Render
