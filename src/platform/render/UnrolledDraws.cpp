/*
 * Gathers instances on the CPU as one growing vertex and index list, then hands both to the GPU so
 * that any stretch of them is a single draw call. The order is Clear, Add for each instance,
 * Upload, then Draw; IndexCount read before and after a run of Add calls gives the Range for that
 * run.
 */
#include "platform/render/UnrolledDraws.h"

#include <cstddef>

namespace platform {

UnrolledDraws::~UnrolledDraws() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

void UnrolledDraws::Clear() {
    _vertices.clear();
    _indices.clear();
}

void UnrolledDraws::Add(const Mesh& mesh, size_t indexCount, const engine::Mat4& model, const engine::Vec4& tint) {
    // Mesh indices start at 0, so they are shifted past the vertices already here: with a 4-vertex
    // mesh added twice, the second copy has base 4 and its index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // Copies all vertices even when indexCount takes only part of the indices, so whichever of
    // them are used stay valid. indexCount must not exceed the mesh's index count.
    for (const Vertex& v : mesh.vertices) _vertices.push_back({v, model, tint});
    for (size_t i = 0; i < indexCount; ++i) _indices.push_back(base + mesh.indices[i]);
}

void UnrolledDraws::Upload() {
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        constexpr GLsizei stride = sizeof(UnrolledVertex);
        auto attribute = [](GLuint index, GLint size, size_t offset) { FloatAttribute(index, size, stride, offset); };
        attribute(0, 3, offsetof(UnrolledVertex, vertex) + offsetof(Vertex, position));
        attribute(1, 3, offsetof(UnrolledVertex, vertex) + offsetof(Vertex, normal));
        attribute(2, 4, offsetof(UnrolledVertex, vertex) + offsetof(Vertex, color));
        attribute(3, 3, offsetof(UnrolledVertex, vertex) + offsetof(Vertex, outline));
        // A matrix attribute fills four locations, one per column: 4 to 7 here, which puts the
        // tint at 8.
        for (GLuint column = 0; column < 4; ++column)
            attribute(4 + column, 4, offsetof(UnrolledVertex, model) + column * sizeof(engine::Vec4));
        attribute(8, 4, offsetof(UnrolledVertex, tint));
    }
    glBindVertexArray(_vao);
    // The vertex array brings back the index buffer but not this binding, which glBufferData
    // needs.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UnrolledVertex)), _vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void UnrolledDraws::Draw(const Range& range) const {
    if (range.count == 0) return;
    glBindVertexArray(_vao);
    // The offset is in bytes: first = 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t)));
}

}  // namespace platform
