#pragma once
// Instanced draws written out as plain triangles, for a software rasteriser
// that runs every instance of an instanced draw as a draw of its own
// (SwiftShader, the WebGL of headless and blocklisted browsers: some 25 µs an
// instance, however small the mesh). Each vertex carries its instance's matrix
// and tint in the attributes the instanced draw reads per instance, so the
// same shader draws the same picture, instance after instance, in one call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/MathUtil.h"
#include "platform/render/Gl.h"
#include "platform/render/Mesh.h"

namespace platform {

class UnrolledDraws {
public:
    struct Range {
        size_t first = 0, count = 0;  // indices
    };

    UnrolledDraws() = default;
    ~UnrolledDraws();
    UnrolledDraws(const UnrolledDraws&) = delete;
    UnrolledDraws& operator=(const UnrolledDraws&) = delete;

    void Clear();
    // One instance of the mesh's first indexCount indices, after those added before.
    void Add(const Mesh& mesh, size_t indexCount, const engine::Mat4& model, const engine::Vec4& tint);
    size_t IndexCount() const { return _indices.size(); }
    // Sends what was added to the GPU (a buffer made again each time).
    void Upload();
    // Draws a range of the uploaded indices with the program in use.
    void Draw(const Range& range) const;

private:
    struct UnrolledVertex {
        Vertex vertex;
        engine::Mat4 model;
        engine::Vec4 tint;
    };
    std::vector<UnrolledVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
};

}  // namespace platform
