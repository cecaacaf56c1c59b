#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Children are kept in order; a transform owns its children's objects.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    // Made by GameObject only; a second Transform on an object is refused.
    Transform() = default;
    ~Transform() override;

    // --- Local values (relative to the parent) ---
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    // Local rotation as Euler angles in degrees (Z, then X, then Y).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // --- World values ---
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // World scale as the product of the local scales up the chain (exact without rotations).
    Vector3 lossyScale() const;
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

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneBuilder;
    friend class Engine;

    // The owning list this transform's object sits in (its parent's children or its scene's roots).
    std::vector<std::unique_ptr<GameObject>>& OwningList() const;
    std::unique_ptr<GameObject> Detach();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
