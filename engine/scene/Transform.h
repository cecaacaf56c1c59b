#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Children are kept in order; a transform owns its children's objects.
//
// World values are cached. A local change or a re-parent marks the transform and its subtree
// dirty; a read recomputes the dirty ones from the parent's cached values, so a read of a pose
// that is up to date costs a load. Invariant: the descendants of a dirty transform are dirty,
// so marking stops at a transform already dirty. The cached values are exactly (bit for bit)
// what walking the chain of parents gives.
//
// A transform can be driven (see PoseDriver): its local pose is then written by the driver when
// it is read, so each read below first brings a stale driven pose up to date; so does each write,
// so that a value set by hand is never overwritten by a pose the driver meant earlier.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/PoseDriver.h"

namespace engine {

class Transform final : public Component {
public:
    // Made by GameObject only; a second Transform on an object is refused.
    Transform() = default;
    ~Transform() override;

    // --- Local values (relative to the parent) ---
    const Vector3& localPosition() const { return Driven().localPosition_; }
    void SetLocalPosition(const Vector3& p) { SetLocal(localPosition_, p); }
    const Quaternion& localRotation() const { return Driven().localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetLocal(localRotation_, q); }
    const Vector3& localScale() const { return Driven().localScale_; }
    void SetLocalScale(const Vector3& s) { SetLocal(localScale_, s); }
    // Local rotation as Euler angles in degrees (Z, then X, then Y).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // --- World values ---
    Vector3 position() const { return Pose().worldPosition_; }
    void SetPosition(const Vector3& world);
    Quaternion rotation() const { return Pose().worldRotation_; }
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // World scale as the product of the local scales up the chain (exact without rotations).
    Vector3 lossyScale() const { return Pose().lossyScale_; }
    // Local space to world space as a column-major matrix (scale, rotation, translation up the
    // chain, so non-uniform scales under rotated parents come out as the shear they make). Its
    // translation is position() exactly.
    const Matrix4x4& localToWorldMatrix() const;
    // A counter that changes whenever the world pose may have changed (a local change here or
    // above, a re-parent); while it reads the same, the pose is the same. Never 0.
    std::uint32_t poseVersion() const { return Driven().poseVersion_; }
    // For systems that stop checking transforms that stand still: a watched transform calls
    // onWatchedPoseStale once, as its pose next goes stale (a change here or above, a re-parent,
    // coming under a driver), and is unwatched then. Watch only an up-to-date pose (one read
    // since its last change). A transform under a driver moves without going stale until it is
    // read, so it cannot be watched: false, and the caller keeps checking its version.
    static inline void (*onWatchedPoseStale)(Transform&) = nullptr;
    bool WatchPose() const {
        if (underDriver_) return false;
        poseWatched_ = true;
        return true;
    }
    // For systems that keep what they read from a few transforms and want to know cheaply that
    // none of them moved: once a transform is counted, every change that may move its world pose
    // (a local change here or above, a re-parent here or above, coming under a driver) and its
    // destruction move one engine-wide counter. So while the counter reads the same, every counted
    // transform lives and keeps its pose version. Count only an up-to-date pose (one read since
    // its last change); a transform stays counted. A transform under a driver moves without going
    // stale until it is read, which the counter cannot see: its version has to be checked.
    void CountPoseChanges() const { poseCounted_ = true; }
    static std::uint64_t CountedPoseChanges() { return countedChanges_; }
    // True when this transform or one above it is driven.
    bool underPoseDriver() const { return underDriver_; }
    // The object's axes in world space.
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    // --- Conversions ---
    // A local point to world space (scale, rotation, translation up the chain).
    Vector3 TransformPoint(const Vector3& local) const;
    // A world point to this transform's local space.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // A local direction to world space (rotation only).
    Vector3 TransformDirection(const Vector3& local) const;
    // A world direction to local space (rotation only).
    Vector3 InverseTransformDirection(const Vector3& world) const;

    // --- Movement helpers ---
    // Moves by `offset` in world space.
    void Translate(const Vector3& offset) { SetPosition(position() + offset); }
    // Turns so that forward points at `target`.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3{0, 1, 0});

    // --- Hierarchy ---
    // The parent, or nullptr for a root object.
    Transform* parent() const { return parent_; }
    // The topmost ancestor (this one for a root).
    Transform& root();
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    // nullptr makes the object a root of its scene. Refused (returns false) for a parent
    // below this transform. A child of an object queued for destruction goes with it.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    // Position among the parent's children (or the scene's roots).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // The first direct child with that name, or a path "a/b/c" below this transform.
    Transform* Find(std::string_view name) const;
    // True when this is `ancestor` or below it.
    bool IsChildOf(const Transform& ancestor) const;

    // --- Driven pose ---
    // Hands the local pose to `driver`, which moves `*driverVersion` whenever the pose it means
    // changes. The pose now held counts as the driver's current one. `key` is the driver's own
    // note on this transform. A transform has at most one driver: a new one replaces the old
    // after bringing the pose up to date, and the old one is told it was dropped.
    void SetPoseDriver(PoseDriver* driver, const std::uint32_t* driverVersion, float key);
    // Brings the pose up to date and stops the driving; the pose stays as it is.
    void ReleasePoseDriver();
    PoseDriver* poseDriver() const { return driver_; }
    float poseDriverKey() const { return driverKey_; }
    // Brings a stale driven pose (here or above) up to date; every read does this itself.
    void RefreshDrivenPose() const { (void)Driven(); }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneBuilder;
    friend class Engine;

    // The owning list this transform's object sits in (its parent's children or its scene's roots).
    std::vector<std::unique_ptr<GameObject>>& OwningList() const;
    std::unique_ptr<GameObject> Detach();
    // This object's index in its owning list: the remembered one when it still holds, else found
    // by searching from there (erasures before it move it towards the front) and remembered.
    std::size_t IndexInOwningList() const;

    // Stores a local value and, when its bits change, marks the world pose stale.
    template <class V>
    void SetLocal(V& field, const V& value) {
        Driven();
        if (SameBits(field, value)) return;
        field = value;
        MarkPoseChanged();
    }
    template <class V>
    static bool SameBits(const V& a, const V& b);
    // Marks this transform and its subtree stale (stops where already stale) and moves the version.
    void MarkPoseChanged();
    // This transform with its world pose up to date.
    const Transform& Pose() const {
        Driven();
        if (poseDirty_) UpdatePose();
        return *this;
    }
    void UpdatePose() const;
    // This transform with the driven poses at and above it up to date.
    const Transform& Driven() const {
        if (underDriver_) DriveChain();
        return *this;
    }
    void DriveChain() const;
    // Sets underDriver_ from this transform and its parent, and below while it changes.
    void RefreshUnderDriver();
    // Ends the driving without touching the pose and tells the driver why.
    void DropDriver(bool destroyed);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // A hint, checked before use; past the end (the default) means "look from the back", where
    // the lists append.
    mutable std::size_t siblingIndex_ = static_cast<std::size_t>(-1);

    // The world pose, valid while poseDirty_ is false; the matrix while matrixValid_ is true
    // (never while the pose is dirty).
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable Vector3 lossyScale_{1, 1, 1};
    mutable Matrix4x4 localToWorld_;
    std::uint32_t poseVersion_ = 1;
    mutable bool poseDirty_ = true;
    mutable bool matrixValid_ = false;
    // Set when this transform or one above it is driven: reads then check the drivers.
    bool underDriver_ = false;

    PoseDriver* driver_ = nullptr;
    const std::uint32_t* driverVersion_ = nullptr;
    mutable std::uint32_t drivenVersion_ = 0;  // the driver version the pose was written for
    float driverKey_ = 0.0f;
    mutable bool poseWatched_ = false;
    mutable bool poseCounted_ = false;
    static inline std::uint64_t countedChanges_ = 0;
};

template <class V>
bool Transform::SameBits(const V& a, const V& b) {
    static_assert(sizeof(V) % sizeof(float) == 0, "floats only, no padding");
    // Compared as bits: -0 and +0 can give different results down the chain, and NaN never equals.
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

}  // namespace engine
