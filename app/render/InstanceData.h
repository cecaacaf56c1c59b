#pragma once
// What the GPU gets per drawn renderer: its model matrix and material values.

namespace app {

struct InstanceData {
    float model[16];  // column-major, mesh unit box to world
    float color[4];
    float uvOffset[2];
    float padding[2];
};

}  // namespace app
