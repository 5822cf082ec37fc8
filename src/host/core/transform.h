// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// parent/child hierarchy. World values are computed from the parent chain on demand; the
// world matrix is kept until the local pose of the transform or an ancestor changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"

namespace host {

class Transform final : public Component {
    HOST_COMPONENT(Transform)

    Transform() = default;
    // A copied transform keeps its local pose; the hierarchy is rebuilt by the copier.
    Transform(const Transform& o);

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldDirty();
    }
    void setLocalRotation(Quat r) {
        localRotation_ = r.normalized();
        markWorldDirty();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldDirty();
    }
    // Degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) {
        localRotation_ = Quat::euler(deg);
        markWorldDirty();
    }

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    // For a reader that keeps something worked out from the world pose (a collider's world
    // shape): seeWorldPose() gives a mark, and worldPoseChangedSince(mark) is false only if
    // neither this transform nor an ancestor has had its local pose set or its parent changed
    // since. Seeing costs the world matrix, once after each change.
    std::uint64_t seeWorldPose() const {
        localToWorldMatrix();
        return worldChanges_;
    }
    bool worldPoseChangedSince(std::uint64_t mark) const {
        return worldDirty_ || worldChanges_ != mark;
    }
    // World point to this transform's local space, and back.
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;  // throws std::out_of_range
    const std::vector<Transform*>& children() const { return children_; }
    // Position among the parent's children (or among the scene's roots); set clamps to the
    // valid range, so a large index moves it last.
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Child by name, or by a path of names separated by '/'; nullptr if none.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform* root();

private:
    friend class GameObject;
    friend class Scene;

    // A clean transform has clean ancestors, so a dirty one has only dirty descendants and
    // marking stops at the first transform already dirty.
    void markWorldDirty() {
        if (!worldDirty_) markSubtreeDirty();
    }
    void markSubtreeDirty();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_;
    mutable bool worldDirty_ = true;
    // Times the world matrix was marked stale: a transform seen clean is marked again by any
    // later change of its own or an ancestor's, since a clean one has clean ancestors.
    std::uint64_t worldChanges_ = 0;
};

}  // namespace host
