#pragma once
#include "platform/render/Gl.h"
#include "platform/render/MeshData.h"

namespace Platform::Render {

// A mesh's vertex and index buffers on the GPU. Vertices are position + normal, interleaved.
class GpuMesh {
public:
    static constexpr GLuint PositionAttribute = 0;
    static constexpr GLuint NormalAttribute = 1;

    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the buffers and points the two attributes at them (the caller enables the arrays).
    void Bind() const;
    void Draw() const;
    int IndexCount() const { return _indexCount; }

private:
    void Release();

    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    int _indexCount = 0;
};

}  // namespace Platform::Render
