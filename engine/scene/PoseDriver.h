#pragma once
// Something that owns the local pose of transforms and writes it only when it is read.
//
// A driven transform keeps the version of its driver it was last brought up to date with. Any
// read of its pose (local or world, its matrix, its pose version, or any of these on a transform
// below it) first compares that with the driver's current version; when they differ, the driver
// is asked to write the pose through the ordinary setters. So a driver can move many transforms
// by moving one counter, and every reader still sees the pose the driver means at that moment.

#include <cstdint>

namespace engine {

class Transform;

class PoseDriver {
public:
    // Writes the transform's current local pose (through SetLocalPosition and the like).
    virtual void DrivePose(Transform& driven) = 0;
    // The transform has stopped being driven on its own account: it was re-parented (it keeps
    // the pose it had) or it is being destroyed. The driver must not call on it again.
    virtual void PoseDriverDropped(Transform& driven, bool destroyed) = 0;

protected:
    ~PoseDriver() = default;
};

}  // namespace engine
