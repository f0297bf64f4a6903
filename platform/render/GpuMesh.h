#pragma once
#include "platform/render/Gl.h"
#include "platform/render/MeshData.h"

namespace Platform::Render {

// A mesh's vertex and index buffers on the GPU, holding several copies of the mesh one after
// another so that one draw call can draw that many placements of it: every vertex carries the
// number of its copy, which the lit program uses to pick the placement (model matrix, colour)
// out of a uniform array. Vertices are position + normal + copy number, interleaved. Copies
// are as many as asked for and 16-bit indices allow.
class GpuMesh {
public:
    static constexpr GLuint PositionAttribute = 0;
    static constexpr GLuint NormalAttribute = 1;
    static constexpr GLuint CopyAttribute = 2;

    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data, int copies = 1);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the buffers and points the three attributes at them (the caller enables the arrays).
    void Bind() const;
    // Draws the first `copies` copies (at most Copies()).
    void Draw(int copies = 1) const;
    int IndexCount() const { return _indexCount; }  // of one copy
    int Copies() const { return _copies; }
    // Corners of the box around one copy, in the mesh's own space.
    Vec3 BoundsMin() const { return _boundsMin; }
    Vec3 BoundsMax() const { return _boundsMax; }

private:
    void Release();

    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    int _indexCount = 0;
    int _copies = 0;
    Vec3 _boundsMin{}, _boundsMax{};
};

}  // namespace Platform::Render
