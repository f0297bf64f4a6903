/*
 * Draws particles as blended quads that the vertex data describes by a centre and a corner sign.
 * Initialize builds the program and one fixed index buffer, FindUniforms looks up the uniform
 * locations after linking, and Draw then runs once per frame's list. Draw sorts indices by eye
 * depth, expands the particles in that order into a reused vertex array, and sends them in batches
 * small enough for 16-bit indices.
 */
#include "platform/render/ParticlePass.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Primitives.h"
#include "platform/render/Shaders.h"

namespace Platform::Render {

namespace {

// Four vertices a particle make 16384 * 4 = 65536 vertices, so the last index is 65535, the
// highest that 16 bits hold.
constexpr std::size_t MaxParticles = 16384;  // 16-bit indices

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

ParticlePass::~ParticlePass() {
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

bool ParticlePass::Initialize() {
    // The slots 0 to 4 named here are the ones Draw enables and points into Vertex; the two lists
    // must change together.
    if (!_program.Build("particles", Shaders::ParticleVertex, Shaders::ParticleFragment,
                        {{0, "a_center"}, {1, "a_corner"}, {2, "a_sizeTurnGlow"}, {3, "a_color"}, {4, "a_shape"}}))
        return false;
    glGenBuffers(1, &_buffer);
    std::vector<std::uint16_t> indices;
    indices.reserve(MaxParticles * 6);
    // Particle 1 gets 4 5 6 and 4 6 7. The pattern does not depend on the particles, so it is
    // uploaded once and each batch uses its beginning.
    for (std::size_t q = 0; q < MaxParticles; ++q)
        for (std::size_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(q * 4 + corner));
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

void ParticlePass::FindUniforms() {
    _viewProjection = _program.Uniform("u_viewProjection");
    _right = _program.Uniform("u_right");
    _up = _program.Uniform("u_up");
}

void ParticlePass::Draw(const std::vector<Particle>& particles, const Camera& camera) {
    // Reset before the early return, so an empty list reports no draw calls rather than the last
    // frame's.
    _drawCalls = 0;
    if (!_program.Valid() || particles.empty()) return;
    // Eye-space depth: more negative is farther, so farther ones come first.
    _order.resize(particles.size());
    // Sorting depth and index pairs leaves the caller's list untouched. A particle at z -10 comes
    // before one at z -3 and is thus drawn behind it.
    for (std::size_t i = 0; i < particles.size(); ++i)
        _order[i] = {camera.view.TransformPoint(particles[i].position).z, static_cast<std::uint32_t>(i)};
    // Equal depths keep their order by the index: a stable order without a stable sort's buffer.
    std::sort(_order.begin(), _order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); });
    // The camera's right and up in world space are the first two rows of the view matrix.
    Vec3 right{camera.view.At(0, 0), camera.view.At(0, 1), camera.view.At(0, 2)};
    Vec3 up{camera.view.At(1, 0), camera.view.At(1, 1), camera.view.At(1, 2)};

    _program.Use();
    Mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.Data());
    glUniform3f(_right, right.x, right.y, right.z);
    glUniform3f(_up, up.x, up.y, up.z);
    glEnable(GL_DEPTH_TEST);
    // Particles still test against the depth already there, but writing theirs would let one
    // see-through quad cut away others.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source colour is added whole and only what lies behind is scaled, by one minus the
    // source alpha: alpha 0 purely adds light, alpha 1 replaces the background.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);

    // 20000 particles go out as 16384 and then 3616. The batches walk the sorted order, so far to
    // near holds across them too.
    for (std::size_t start = 0; start < particles.size(); start += MaxParticles) {
        std::size_t count = std::min(MaxParticles, particles.size() - start);
        _vertices.clear();
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (std::size_t i = start; i < start + count; ++i) {
            const Particle& p = particles[_order[i].second];
            Vertex v{};
            v.center[0] = p.position.x;
            v.center[1] = p.position.y;
            v.center[2] = p.position.z;
            v.sizeTurnGlow[0] = p.size;
            v.sizeTurnGlow[1] = p.rotation * Deg2Rad;
            v.sizeTurnGlow[2] = std::clamp(p.glow, 0.0f, 1.0f);
            const float channels[4] = {p.color.r, p.color.g, p.color.b, p.color.a};
            // Adding a half before the cast rounds to nearest: 0.5 becomes 128. The clamp keeps
            // brighter colours from overflowing the byte.
            for (int c = 0; c < 4; ++c)
                v.color[c] = static_cast<std::uint8_t>(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f + 0.5f);
            v.shape = static_cast<float>(static_cast<int>(p.shape));
            // The four vertices differ only in their corner signs, listed in the order the index
            // pattern expects.
            for (const auto& corner : corners) {
                v.corner[0] = corner[0];
                v.corner[1] = corner[1];
                _vertices.push_back(v);
            }
        }
        // Respecifying the whole store lets the driver hand out fresh memory while an earlier
        // batch is still being drawn.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        GLsizei s = sizeof(Vertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, center)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, corner)));
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, sizeTurnGlow)));
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(Vertex, color)));
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, shape)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++_drawCalls;
    }
    // The state is put back for later passes; a depth mask left off would also stop glClear from
    // clearing depth.
    for (GLuint a = 0; a < 5; ++a) glDisableVertexAttribArray(a);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace Platform::Render
