/*
 * Draws a frame's placed meshes with one lit program, sharing a draw call between placements of
 * the same mesh where it can. Initialize builds the program and sizes the placement array, and
 * FindUniforms must follow before the first Draw. Draw splits the list into opaque and see-through
 * items, sets the shared uniforms, then runs each list through DrawGrouped, which hands screen
 * bounds to DrawGroups and draws the groups it gets back.
 */
#include "platform/render/MeshPass.h"

#include <algorithm>
#include <string>

#include "platform/render/Shaders.h"

namespace Platform::Render {

namespace {

// Each row is a vec4: three for the model matrix, three for the normal matrix (with emission in a
// spare slot) and one for the colour. Place writes this layout and the vertex shader has to read
// the same.
constexpr int RowsPerPlacement = 7;
// More placements a call save little once a call draws this many, and a long uniform array
// slows software rasterisers down (the browser's, without a GPU, drew its frames too slowly
// with 64).
constexpr int MaxPlacements = 16;
// Uniform rows left to the rest of the vertex stage (the view-projection matrix and spare).
constexpr int OtherVertexRows = 16;

}  // namespace

bool MeshPass::Initialize() {
    GLint rows = 128;  // the least an ES 2 vertex stage offers
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &rows);
    // With the minimum of 128 rows, (128 - 16) / 7 gives exactly 16 placements; more rows change
    // nothing because of the cap.
    _placements = std::clamp((rows - OtherVertexRows) / RowsPerPlacement, 1, MaxPlacements);
    // GLSL wants #version ahead of everything else, so it is written here before the define that
    // passes the placement count to the shader.
    const std::string vertex = "#version 100\n#define PLACEMENTS " + std::to_string(_placements) + "\n" +
                               Shaders::LitVertex;
    if (!_program.Build("lit", vertex.c_str(), Shaders::LitFragment,
                        {{GpuMesh::PositionAttribute, "a_position"},
                         {GpuMesh::NormalAttribute, "a_normal"},
                         {GpuMesh::CopyAttribute, "a_copy"}}))
        return false;
    _rows.resize(static_cast<std::size_t>(_placements * RowsPerPlacement * 4));
    return true;
}

void MeshPass::FindUniforms() {
    _viewProjection = _program.Uniform("u_viewProjection");
    _placementsUniform = _program.Uniform("u_placements");
    _toLight = _program.Uniform("u_toLight");
    _lightColor = _program.Uniform("u_lightColor");
    _skyAmbient = _program.Uniform("u_skyAmbient");
    _groundAmbient = _program.Uniform("u_groundAmbient");
    _rimColor = _program.Uniform("u_rimColor");
    _rimPower = _program.Uniform("u_rimPower");
    _specular = _program.Uniform("u_specular");
    _cameraPosition = _program.Uniform("u_cameraPosition");
}

// Outward winding is clockwise on screen because the left-handed world is mirrored into GL's
// eye space; a mirroring model matrix flips it once more.
MeshPass::Facing MeshPass::FacingOf(const MeshDraw& draw) {
    if (draw.doubleSided) return Facing::BothSides;
    // A scale of (-1, 1, 1) has determinant -1 and so counts as mirroring; two mirrored axes
    // cancel out and stay Clockwise.
    return draw.model.Determinant3x3() < 0 ? Facing::CounterClockwise : Facing::Clockwise;
}

void MeshPass::SetFacing(Facing facing) {
    if (facing == Facing::BothSides) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(facing == Facing::CounterClockwise ? GL_CCW : GL_CW);
}

// Writes 28 floats. The model matrix goes in by rows, so its constant last row (0, 0, 0, 1) can be
// left out; floats 12 to 23 hold the normal matrix, with emission at 15 and zeros at 19 and 23,
// and 24 to 27 the colour.
void MeshPass::Place(const MeshDraw& draw, float* out) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) *out++ = draw.model.At(r, c);
    float normal[9];  // column-major
    draw.model.NormalMatrix(normal);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) *out++ = normal[c * 3 + r];
        *out++ = r == 0 ? std::clamp(draw.emission, 0.0f, 1.0f) : 0.0f;
    }
    *out++ = draw.color.r;
    *out++ = draw.color.g;
    *out++ = draw.color.b;
    *out++ = draw.color.a;
}

void MeshPass::DrawGroup(const std::vector<std::uint32_t>& members, const std::vector<Item>& items,
                         const GpuMesh& mesh) {
    SetFacing(items[members.front()].facing);
    mesh.Bind();
    // Both the uniform array and the copies in the buffer limit a call: 40 members at 16 a call go
    // out as 16, 16 and 8.
    const auto perCall = static_cast<std::size_t>(std::min(_placements, mesh.Copies()));
    for (std::size_t done = 0; done < members.size(); done += perCall) {
        const std::size_t n = std::min(perCall, members.size() - done);
        for (std::size_t k = 0; k < n; ++k) Place(*items[members[done + k]].draw, &_rows[k * RowsPerPlacement * 4]);
        glUniform4fv(_placementsUniform, static_cast<GLsizei>(n * RowsPerPlacement), _rows.data());
        mesh.Draw(static_cast<int>(n));
        ++_drawCalls;
        _triangles += static_cast<int>(n) * mesh.IndexCount() / 3;
    }
}

// The rectangle on the screen that holds the mesh's box; everywhere when the box reaches
// behind the eye.
DrawGroups::Bounds MeshPass::ScreenBounds(const Mat4& viewProjection, const MeshDraw& draw, const GpuMesh& mesh) {
    std::array<Vec2, 8> corners;
    if (!ScreenCorners(viewProjection, draw, mesh, corners)) return DrawGroups::Bounds::Everywhere();
    // Starts inside out so that the first corner sets all four sides. The units are clip space
    // after the divide, -1 to 1 across the screen, and the part to draw within has to use them
    // too.
    DrawGroups::Bounds out{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vec2& c : corners) out = {std::min(out.x0, c.x), std::min(out.y0, c.y), std::max(out.x1, c.x), std::max(out.y1, c.y)};
    return out;
}

bool MeshPass::ScreenCorners(const Mat4& viewProjection, const MeshDraw& draw, const GpuMesh& mesh,
                             std::array<Vec2, 8>& corners) {
    const Mat4 toClip = viewProjection * draw.model;
    const Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        auto row = [&](int r) { return toClip.At(r, 0) * p.x + toClip.At(r, 1) * p.y + toClip.At(r, 2) * p.z + toClip.At(r, 3); };
        const float w = row(3);
        // At or behind the eye the divide would blow up or flip the point. The test is a negation
        // so that NaN fails too; corners is then only partly filled.
        if (!(w > 1e-6f)) return false;
        corners[static_cast<std::size_t>(corner)] = {row(0) / w, row(1) / w};
    }
    return true;
}

void MeshPass::DrawGrouped(const std::vector<Item>& items, const std::vector<GpuMesh>& meshes,
                           const Mat4& viewProjection, const std::optional<DrawGroups::Bounds>& within) {
    _groups.Clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MeshDraw& d = *items[i].draw;
        const GpuMesh& mesh = meshes[static_cast<std::size_t>(d.mesh)];
        // Mesh number above, facing in the low 8 bits: placements match only if both do, as one
        // call can have just one of each.
        const std::uint64_t kind = static_cast<std::uint64_t>(d.mesh) << 8 | static_cast<std::uint64_t>(items[i].facing);
        const DrawGroups::Bounds bounds = ScreenBounds(viewProjection, d, mesh);
        // What lies wholly outside the part drawn changes nothing in it, nor how the rest groups.
        if (within && !DrawGroups::Overlap(bounds, *within)) continue;
        _groups.Add(static_cast<std::uint32_t>(i), kind, bounds);
    }
    for (std::size_t g = 0; g < _groups.Count(); ++g) {
        const auto& members = _groups.Items(g);
        DrawGroup(members, items, meshes[static_cast<std::size_t>(items[members.front()].draw->mesh)]);
    }
}

void MeshPass::Draw(const std::vector<MeshDraw>& draws, const std::vector<GpuMesh>& meshes, const Camera& camera,
                    const Lighting& lighting, std::optional<DrawGroups::Bounds> within) {
    _drawCalls = _triangles = 0;
    if (!_program.Valid() || draws.empty()) return;
    _opaque.clear();
    _seeThrough.clear();
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& d = draws[i];
        if (d.mesh < 0 || d.mesh >= static_cast<int>(meshes.size()) || d.color.a <= 0) continue;
        // Items point into draws, so they hold only during this call; both lists are cleared
        // before their next use.
        Item item{&d, FacingOf(d), 0, static_cast<std::uint32_t>(i)};
        if (d.color.a < 1) {
            const Vec3 centre{d.model.At(0, 3), d.model.At(1, 3), d.model.At(2, 3)};
            item.depth = camera.view.TransformPoint(centre).z;  // eye space: more negative is farther
            _seeThrough.push_back(item);
        } else {
            _opaque.push_back(item);
        }
    }
    // See-through ones farthest first, and in the order given where equally far.
    std::sort(_seeThrough.begin(), _seeThrough.end(),
              [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });

    _program.Use();
    Mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.Data());
    Vec3 toLight = -lighting.direction.Normalized();
    glUniform3f(_toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(_lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
    glUniform3f(_skyAmbient, lighting.skyAmbient.r, lighting.skyAmbient.g, lighting.skyAmbient.b);
    glUniform3f(_groundAmbient, lighting.groundAmbient.r, lighting.groundAmbient.g, lighting.groundAmbient.b);
    glUniform3f(_rimColor, lighting.rim.r, lighting.rim.g, lighting.rim.b);
    glUniform1f(_rimPower, std::max(lighting.rimPower, 0.5f));
    glUniform1f(_specular, lighting.specular);
    glUniform3f(_cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    glEnableVertexAttribArray(GpuMesh::PositionAttribute);
    glEnableVertexAttribArray(GpuMesh::NormalAttribute);
    glEnableVertexAttribArray(GpuMesh::CopyAttribute);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawGrouped(_opaque, meshes, viewProjection, within);
    if (!_seeThrough.empty()) {
        glEnable(GL_BLEND);
        // The separate alpha factors keep an opaque target opaque: alpha 0.5 over 1 gives 0.5 + 1
        // * 0.5 = 1, where plain source alpha would leave 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still hidden by opaque ones but leave no depth, so they cannot
        // cut out what is drawn after them.
        glDepthMask(GL_FALSE);
        DrawGrouped(_seeThrough, meshes, viewProjection, within);
        // glClear obeys the depth mask, so leaving it off would keep the next depth clear from
        // working.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Arrays, culling, winding and buffer bindings go back to GL's defaults for whatever draws
    // next; the depth test stays on.
    glDisableVertexAttribArray(GpuMesh::PositionAttribute);
    glDisableVertexAttribArray(GpuMesh::NormalAttribute);
    glDisableVertexAttribArray(GpuMesh::CopyAttribute);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace Platform::Render
