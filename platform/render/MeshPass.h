#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/DrawData.h"
#include "platform/render/DrawGroups.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/ShaderProgram.h"

namespace Platform::Render {

// Lit meshes: opaque draws first with depth writes, then see-through ones back to front.
//
// Draws are batched: draws of one mesh and facing go in one group wherever that cannot change
// the picture (DrawGroups), and each group is drawn a number of placements per draw call (the
// mesh's copies in its buffer, the placements in a uniform array whose size the driver's
// uniform space decides). Any GL ES 2 / WebGL 1 context offers this; no extension is needed.
class MeshPass {
public:
    bool Initialize();
    // Once its programs are linked (the renderer's batch has closed).
    void FindUniforms();
    // Placements one draw call can take; meshes are built with this many copies.
    int PlacementsPerCall() const { return _placements; }
    // Normalised device coordinates of the rectangle that holds the mesh's box on screen;
    // Bounds::Everywhere() when the box reaches behind the eye.
    static DrawGroups::Bounds ScreenBounds(const Mat4& viewProjection, const MeshDraw& draw, const GpuMesh& mesh);
    // The normalised device coordinates of the mesh's box corners; false when the box reaches
    // behind the eye.
    static bool ScreenCorners(const Mat4& viewProjection, const MeshDraw& draw, const GpuMesh& mesh,
                              std::array<Vec2, 8>& corners);
    // Draws the given meshes; draws naming an unknown mesh are skipped, and so are those whose
    // screen rectangle misses `within` (normalised device coordinates) where it is given.
    void Draw(const std::vector<MeshDraw>& draws, const std::vector<GpuMesh>& meshes, const Camera& camera,
              const Lighting& lighting, std::optional<DrawGroups::Bounds> within = std::nullopt);
    int DrawCalls() const { return _drawCalls; }
    int Triangles() const { return _triangles; }

private:
    enum class Facing : std::uint8_t { BothSides, Clockwise, CounterClockwise };
    struct Item {
        const MeshDraw* draw;
        Facing facing;
        float depth;       // eye space z of the centre (see-through sorting)
        std::uint32_t order;
    };

    static Facing FacingOf(const MeshDraw& draw);
    static void SetFacing(Facing facing);
    void DrawGrouped(const std::vector<Item>& items, const std::vector<GpuMesh>& meshes, const Mat4& viewProjection,
                     const std::optional<DrawGroups::Bounds>& within);
    void DrawGroup(const std::vector<std::uint32_t>& members, const std::vector<Item>& items, const GpuMesh& mesh);
    void Place(const MeshDraw& draw, float* out) const;

    ShaderProgram _program;
    GLint _viewProjection = -1, _placementsUniform = -1;
    GLint _toLight = -1, _lightColor = -1, _skyAmbient = -1, _groundAmbient = -1, _rimColor = -1;
    GLint _rimPower = -1, _specular = -1, _cameraPosition = -1;
    int _placements = 1;
    int _drawCalls = 0, _triangles = 0;
    std::vector<Item> _opaque, _seeThrough;
    std::vector<float> _rows;
    DrawGroups _groups;
};

}  // namespace Platform::Render
