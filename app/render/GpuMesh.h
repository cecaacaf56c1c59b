#pragma once
// One built-in shape on the GPU: its vertices and indices uploaded once, plus a per-mesh
// instance buffer that a batch fills with InstanceData and draws in one call.

#include <vector>

#include "app/render/GlApi.h"
#include "app/render/InstanceData.h"
#include "app/render/MeshGeometry.h"

namespace app {

class GpuMesh {
public:
    explicit GpuMesh(const MeshGeometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the instance buffer's contents (once per frame, before the batches draw).
    void UploadInstances(const std::vector<InstanceData>& instances);
    // Draws `count` instances starting at `first` of the uploaded ones.
    void Draw(std::size_t first, std::size_t count) const;

private:
    void PointInstanceAttributes(std::size_t first) const;

    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace app
