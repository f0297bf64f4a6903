#pragma once
#include <vector>

#include "platform/render/DrawData.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/ShaderProgram.h"

namespace Platform::Render {

// Lit meshes: opaque draws first with depth writes, then see-through ones back to front.
class MeshPass {
public:
    bool Initialize();
    // Draws the given meshes; draws naming an unknown mesh are skipped.
    void Draw(const std::vector<MeshDraw>& draws, const std::vector<GpuMesh>& meshes, const Camera& camera,
              const Lighting& lighting);
    int DrawCalls() const { return _drawCalls; }
    int Triangles() const { return _triangles; }

private:
    void DrawOne(const MeshDraw& draw, const GpuMesh& mesh);

    ShaderProgram _program;
    GLint _model = -1, _viewProjection = -1, _normalMatrix = -1, _color = -1, _emission = -1;
    GLint _toLight = -1, _lightColor = -1, _skyAmbient = -1, _groundAmbient = -1, _rimColor = -1;
    GLint _rimPower = -1, _specular = -1, _cameraPosition = -1;
    int _drawCalls = 0, _triangles = 0;
};

}  // namespace Platform::Render
