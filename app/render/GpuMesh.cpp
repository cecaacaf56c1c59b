/*
 * Keeps one shape's static vertices and indices next to a growable instance buffer, all tied
 * together by one vertex array object. The constructor records the per-vertex layout once, while
 * the per-instance pointers are set again on each draw because they depend on the first instance.
 * UploadInstances therefore has to run before Draw, and the ranges passed to Draw must lie within
 * what was uploaded.
 */
#include "app/render/GpuMesh.h"

#include <cstddef>

namespace app {
namespace {

// Attribute slots shared by every scene shader.
enum : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7, kUvOffset = 8 };

// The pointer argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this moment,
// so the vertex buffer must be bound first.
void VertexAttribute(GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
}

}  // namespace

GpuMesh::GpuMesh(const MeshGeometry& geometry) : indexCount_(static_cast<GLsizei>(geometry.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    VertexAttribute(kPosition, 3, offsetof(MeshVertex, position));
    VertexAttribute(kNormal, 3, offsetof(MeshVertex, normal));
    VertexAttribute(kUv, 2, offsetof(MeshVertex, uv));
    glGenBuffers(1, &indices_);
    // The index buffer binding is stored in the vertex array object, so it is made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A mat4 attribute takes four slots, one per column: the model fills 3 to 6, the colour 7 and
    // the uv offset 8. Divisor 1 advances them once per instance instead of once per vertex.
    for (GLuint slot = kModel; slot <= kUvOffset; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::UploadInstances(const std::vector<InstanceData>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    // Storage is reallocated only when outgrown, and then to double the need: 10 instances reserve
    // 20, a later 15 fit, and 21 reserve 42. It never shrinks.
    if (instances.size() > capacity_) {
        capacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// glDrawElementsInstanced has no first-instance argument, so the pointers are shifted instead. An
// InstanceData is 24 floats or 96 bytes, so first = 3 starts at byte 288, and model column 2 is
// read from 288 + 32 = 320. The pointers go into the bound vertex array object, which must be
// vao_.
void GpuMesh::PointInstanceAttributes(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const std::size_t base = first * sizeof(InstanceData);
    auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              at(offsetof(InstanceData, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), at(offsetof(InstanceData, color)));
    glVertexAttribPointer(kUvOffset, 2, GL_FLOAT, GL_FALSE, sizeof(InstanceData), at(offsetof(InstanceData, uvOffset)));
}

void GpuMesh::Draw(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    PointInstanceAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace app
