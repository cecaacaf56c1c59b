#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstddef>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 DivideScale(const Vector3& a, const Vector3& b) {
    return Vector3{a.x * SafeInverse(b.x), a.y * SafeInverse(b.y), a.z * SafeInverse(b.z)};
}
}  // namespace

Transform::~Transform() {
    if (poseCounted_) ++countedChanges_;
    if (driver_) DropDriver(true);
}

Vector3 Transform::localEulerAngles() const { return localRotation().eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

void Transform::MarkPoseChanged() {
    // A subtree placed under a driven transform by the scene builder learns it here, where the
    // builder tells it that its cached poses are stale.
    if (!underDriver_ && parent_ && parent_->underDriver_) RefreshUnderDriver();
    if (poseDirty_) return;  // its subtree is stale already
    if (poseCounted_) ++countedChanges_;
    poseDirty_ = true;
    matrixValid_ = false;
    if (++poseVersion_ == 0) poseVersion_ = 1;
    if (poseWatched_) {
        poseWatched_ = false;
        if (onWatchedPoseStale) onWatchedPoseStale(*this);
    }
    for (const auto& child : children_) child->transform_->MarkPoseChanged();
}

// The same expressions the chain walk uses, on the parent's cached values, so the results are
// the walk's to the bit. The position goes through TransformPoint: adding up the levels in
// another order would round differently.
void Transform::UpdatePose() const {
    if (parent_) {
        const Transform& p = parent_->Pose();
        worldRotation_ = p.worldRotation_ * localRotation_;
        lossyScale_ = Vector3::Scale(p.lossyScale_, localScale_);
        worldPosition_ = p.TransformPoint(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    poseDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Driven();
    if (matrixValid_) return localToWorld_;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? MultiplyAffine(parent_->localToWorldMatrix(), local) : local;
    localToWorld_.SetColumn3(3, position());
    matrixValid_ = true;
    return localToWorld_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::forward() const { return rotation() * Vector3{0, 0, 1}; }
Vector3 Transform::right() const { return rotation() * Vector3{1, 0, 0}; }
Vector3 Transform::up() const { return rotation() * Vector3{0, 1, 0}; }

// Each level applies its own scale, then rotation, then translation, then hands the point up;
// this stays exact for non-uniform scales under rotated children.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Driven();
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Driven();
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (dir.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::vector<std::unique_ptr<GameObject>>& Transform::OwningList() const {
    return parent_ ? parent_->children_ : gameObject().scene_->roots_;
}

std::size_t Transform::IndexInOwningList() const {
    const auto& list = OwningList();
    const GameObject* self = &gameObject();
    const std::size_t n = list.size();
    const std::size_t hint = siblingIndex_ < n ? siblingIndex_ : n - 1;
    for (std::size_t i = hint + 1; i-- > 0;)
        if (list[i].get() == self) return siblingIndex_ = i;
    for (std::size_t i = hint + 1; i < n; ++i)
        if (list[i].get() == self) return siblingIndex_ = i;
    return siblingIndex_ = 0;  // not reached: an object is always in its owning list
}

std::unique_ptr<GameObject> Transform::Detach() {
    auto& list = OwningList();
    const auto it = list.begin() + static_cast<std::ptrdiff_t>(IndexInOwningList());
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;  // the cached pose is left as it was: SetParent marks it, destruction drops it
    return self;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot make an object a child of itself or of its own descendant", Name());
        return false;
    }
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = newParent ? newParent->gameObject().scene_ : gameObject().scene_;
    std::unique_ptr<GameObject> self = Detach();
    parent_ = newParent;
    auto& list = newParent ? newParent->children_ : scene->roots_;
    siblingIndex_ = list.size();
    list.push_back(std::move(self));
    if (driver_) DropDriver(false);  // the driver's pose is relative to the old parent
    RefreshUnderDriver();
    MarkPoseChanged();
    if (gameObject().scene_ != scene) gameObject().SetSceneRecursive(scene);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetLocalScale(parent_ ? DivideScale(worldScale, parent_->lossyScale()) : worldScale);
    }
    gameObject().RefreshActiveInHierarchy();
    return true;
}

// --- Driven pose ---

// Transforms are only ever made, non-const, by their GameObject, so writing the driven pose
// through a const read is writing to a non-const object.
void Transform::DriveChain() const {
    if (parent_ && parent_->underDriver_) parent_->DriveChain();
    if (!driver_ || drivenVersion_ == *driverVersion_) return;
    drivenVersion_ = *driverVersion_;  // first: the driver's own writes read the pose too
    driver_->DrivePose(const_cast<Transform&>(*this));
}

void Transform::SetPoseDriver(PoseDriver* driver, const std::uint32_t* driverVersion, float key) {
    Driven();
    if (!driver || !driverVersion) {
        ReleasePoseDriver();
        return;
    }
    if (driver_ && driver_ != driver) DropDriver(false);
    driver_ = driver;
    driverVersion_ = driverVersion;
    drivenVersion_ = *driverVersion;
    driverKey_ = key;
    RefreshUnderDriver();
}

void Transform::ReleasePoseDriver() {
    Driven();
    driver_ = nullptr;
    driverVersion_ = nullptr;
    RefreshUnderDriver();
}

void Transform::DropDriver(bool destroyed) {
    PoseDriver* driver = driver_;
    driver_ = nullptr;
    driverVersion_ = nullptr;
    if (!destroyed) RefreshUnderDriver();
    driver->PoseDriverDropped(*this, destroyed);
}

void Transform::RefreshUnderDriver() {
    const bool under = driver_ || (parent_ && parent_->underDriver_);
    if (under == underDriver_) return;  // the subtree agrees already
    underDriver_ = under;
    if (under && poseCounted_) ++countedChanges_;
    if (under && poseWatched_) {  // driven poses move without going stale: the watcher must look again
        poseWatched_ = false;
        if (onWatchedPoseStale) onWatchedPoseStale(*this);
    }
    for (const auto& child : children_) child->transform_->RefreshUnderDriver();
}

Transform& Transform::GetChild(std::size_t index) const { return children_.at(index)->transform(); }

std::size_t Transform::GetSiblingIndex() const { return IndexInOwningList(); }

void Transform::SetSiblingIndex(std::size_t index) {
    auto& list = OwningList();
    const std::size_t from = IndexInOwningList();
    index = std::min(index, list.size() - 1);
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    siblingIndex_ = index;
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->Name() != head) continue;
        if (slash == std::string_view::npos) return &child->transform();
        if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
