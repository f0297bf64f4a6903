#include "platform/render/GpuMesh.h"

#include <cstddef>
#include <utility>

namespace Platform::Render {

GpuMesh::GpuMesh(const MeshData& data) : _indexCount(static_cast<int>(data.indices.size())) {
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : _vertexBuffer(std::exchange(other._vertexBuffer, 0)),
      _indexBuffer(std::exchange(other._indexBuffer, 0)),
      _indexCount(std::exchange(other._indexCount, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        Release();
        _vertexBuffer = std::exchange(other._vertexBuffer, 0);
        _indexBuffer = std::exchange(other._indexBuffer, 0);
        _indexCount = std::exchange(other._indexCount, 0);
    }
    return *this;
}

void GpuMesh::Release() {
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexBuffer = _indexBuffer = 0;
}

void GpuMesh::Bind() const {
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
}

void GpuMesh::Draw() const { glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr); }

}  // namespace Platform::Render
