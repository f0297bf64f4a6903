#include "platform/render/MeshPass.h"

#include <algorithm>

#include "platform/render/Shaders.h"

namespace Platform::Render {

bool MeshPass::Initialize() {
    if (!_program.Build("lit", Shaders::LitVertex, Shaders::LitFragment,
                        {{GpuMesh::PositionAttribute, "a_position"}, {GpuMesh::NormalAttribute, "a_normal"}}))
        return false;
    _model = _program.Uniform("u_model");
    _viewProjection = _program.Uniform("u_viewProjection");
    _normalMatrix = _program.Uniform("u_normalMatrix");
    _color = _program.Uniform("u_color");
    _emission = _program.Uniform("u_emission");
    _toLight = _program.Uniform("u_toLight");
    _lightColor = _program.Uniform("u_lightColor");
    _skyAmbient = _program.Uniform("u_skyAmbient");
    _groundAmbient = _program.Uniform("u_groundAmbient");
    _rimColor = _program.Uniform("u_rimColor");
    _rimPower = _program.Uniform("u_rimPower");
    _specular = _program.Uniform("u_specular");
    _cameraPosition = _program.Uniform("u_cameraPosition");
    return true;
}

void MeshPass::DrawOne(const MeshDraw& draw, const GpuMesh& mesh) {
    if (draw.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // Outward winding is clockwise on screen because the left-handed world is mirrored
        // into GL's eye space; a mirroring model matrix flips it once more.
        glFrontFace(draw.model.Determinant3x3() < 0 ? GL_CCW : GL_CW);
    }
    float normalMatrix[9];
    draw.model.NormalMatrix(normalMatrix);
    glUniformMatrix4fv(_model, 1, GL_FALSE, draw.model.Data());
    glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, normalMatrix);
    glUniform4f(_color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    glUniform1f(_emission, std::clamp(draw.emission, 0.0f, 1.0f));
    mesh.Bind();
    mesh.Draw();
    ++_drawCalls;
    _triangles += mesh.IndexCount() / 3;
}

void MeshPass::Draw(const std::vector<MeshDraw>& draws, const std::vector<GpuMesh>& meshes, const Camera& camera,
                    const Lighting& lighting) {
    _drawCalls = _triangles = 0;
    if (!_program.Valid() || draws.empty()) return;
    auto known = [&](const MeshDraw& d) { return d.mesh >= 0 && d.mesh < static_cast<int>(meshes.size()); };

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
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    std::vector<const MeshDraw*> seeThrough;
    for (const MeshDraw& d : draws) {
        if (!known(d) || d.color.a <= 0) continue;
        if (d.color.a < 1)
            seeThrough.push_back(&d);
        else
            DrawOne(d, meshes[static_cast<std::size_t>(d.mesh)]);
    }
    if (!seeThrough.empty()) {
        auto depth = [&](const MeshDraw* d) {
            Vec3 centre{d->model.At(0, 3), d->model.At(1, 3), d->model.At(2, 3)};
            return camera.view.TransformPoint(centre).z;  // eye space: more negative is farther
        };
        std::stable_sort(seeThrough.begin(), seeThrough.end(),
                         [&](const MeshDraw* a, const MeshDraw* b) { return depth(a) < depth(b); });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const MeshDraw* d : seeThrough) DrawOne(*d, meshes[static_cast<std::size_t>(d->mesh)]);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisableVertexAttribArray(GpuMesh::PositionAttribute);
    glDisableVertexAttribArray(GpuMesh::NormalAttribute);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace Platform::Render
