/*
 * Uploads a mesh to the GPU as several numbered copies laid end to end, so one indexed draw can
 * cover many placements. The constructor fixes the copy count, measures the bounds, builds the
 * repeated data on the CPU and hands it to GL; a current GL context is needed there and wherever
 * buffers are released. Drawing relies on Bind having been called first. Each object owns its two
 * buffer names, and moving hands them over.
 */
#include "platform/render/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Platform::Render {

namespace {

struct CopyVertex {
    Vec3 position;
    Vec3 normal;
    float copy;
};

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, int copies) : _indexCount(static_cast<int>(data.indices.size())) {
    // Counting an empty mesh as one vertex keeps the division below from dividing by zero.
    const std::size_t count = std::max<std::size_t>(data.vertices.size(), 1);
    // 16-bit indices reach 65536 vertices: a mesh of 1000 fits 65 times, so a request for 100
    // copies yields 65. A request of zero or less still yields one.
    _copies = static_cast<int>(std::clamp<std::size_t>(65536 / count, 1, static_cast<std::size_t>(std::max(copies, 1))));
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it; an
    // empty mesh keeps a zero box.
    if (!data.vertices.empty()) _boundsMin = _boundsMax = data.vertices.front().position;
    for (const MeshVertex& v : data.vertices) {
        _boundsMin = {std::min(_boundsMin.x, v.position.x), std::min(_boundsMin.y, v.position.y),
                      std::min(_boundsMin.z, v.position.z)};
        _boundsMax = {std::max(_boundsMax.x, v.position.x), std::max(_boundsMax.y, v.position.y),
                      std::max(_boundsMax.z, v.position.z)};
    }
    std::vector<CopyVertex> vertices;
    std::vector<std::uint16_t> indices;
    vertices.reserve(data.vertices.size() * static_cast<std::size_t>(_copies));
    indices.reserve(data.indices.size() * static_cast<std::size_t>(_copies));
    for (int k = 0; k < _copies; ++k) {
        for (const MeshVertex& v : data.vertices) vertices.push_back({v.position, v.normal, static_cast<float>(k)});
        const std::size_t offset = data.vertices.size() * static_cast<std::size_t>(k);
        // Shifts each index to its own copy's vertices: with 24 vertices per copy, index 5 of copy
        // 2 becomes 53.
        for (std::uint16_t i : data.indices) indices.push_back(static_cast<std::uint16_t>(i + offset));
    }
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CopyVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : _vertexBuffer(std::exchange(other._vertexBuffer, 0)),
      _indexBuffer(std::exchange(other._indexBuffer, 0)),
      _indexCount(std::exchange(other._indexCount, 0)),
      _copies(std::exchange(other._copies, 0)),
      _boundsMin(other._boundsMin),
      _boundsMax(other._boundsMax) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    // Without this check, self-assignment would delete the very buffers it is meant to keep.
    if (this != &other) {
        Release();
        _vertexBuffer = std::exchange(other._vertexBuffer, 0);
        _indexBuffer = std::exchange(other._indexBuffer, 0);
        _indexCount = std::exchange(other._indexCount, 0);
        _copies = std::exchange(other._copies, 0);
        _boundsMin = other._boundsMin;
        _boundsMax = other._boundsMax;
    }
    return *this;
}

// Zero means no buffer, so a default-made or moved-from mesh deletes nothing.
void GpuMesh::Release() {
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexBuffer = _indexBuffer = 0;
}

void GpuMesh::Bind() const {
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                          reinterpret_cast<const void*>(offsetof(CopyVertex, position)));
    glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                          reinterpret_cast<const void*>(offsetof(CopyVertex, normal)));
    glVertexAttribPointer(CopyAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                          reinterpret_cast<const void*>(offsetof(CopyVertex, copy)));
}

void GpuMesh::Draw(int copies) const {
    const int n = std::clamp(copies, 0, _copies);
    // The null pointer is an offset of zero into the bound index buffer. Copies lie whole and in
    // order, so 3 copies of 36 indices are simply the first 108.
    if (n > 0) glDrawElements(GL_TRIANGLES, _indexCount * n, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace Platform::Render
