/*
 * Local pose is the stored truth, and each setter for world values converts its argument through
 * the parent before storing it. Reads recurse up the parent chain, while invalidation runs down
 * through the children. Positions go through the cached matrices, but rotation and scale are
 * composed separately, level by level, without the cache. Code that changes a local field or the
 * parent directly must call markWorldDirty() afterwards, or the subtree keeps stale matrices.
 */
#include "host/core/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/core/scene.h"

namespace host {

Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

Vec3 Transform::position() const {
    // Only the parent's matrix is needed, so this transform's own cached matrix may stay stale.
    return parent_ ? parent_->localToWorldMatrix().multiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Axes are multiplied one by one and rotation is ignored, so under a rotated, unevenly scaled
    // parent this only approximates the true world scale.
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markWorldDirty();
}

void Transform::setRotation(Quat r) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * r).normalized() : r.normalized();
    markWorldDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        // The recursive call cleans the ancestors first, which keeps the rule that a clean
        // transform has clean ancestors.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void Transform::markSubtreeDirty() {
    worldDirty_ = true;
    ++worldChanges_;
    for (Transform* c : children_) c->markWorldDirty();
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return worldToLocalMatrix().multiplyPoint(world);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return localToWorldMatrix().multiplyPoint(local);
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 d = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The cycle check comes before any change, so a throw leaves the hierarchy as it was. Starting
    // at the new parent itself also rejects parenting to oneself.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("setParent: " + gameObject().path() +
                                        " cannot be its own ancestor");
    // World values must be read while the old parent is still linked.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markWorldDirty();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 2 becomes local 3; where the parent's axis is 0,
        // the world value is stored undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        markWorldDirty();
    }
    gameObject().scene().activationChanged(gameObject());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range on " +
                                gameObject().path() + " (" + std::to_string(childCount()) +
                                " children)");
    return children_[index];
}

int Transform::siblingIndex() const {
    if (!parent_) {
        auto roots = gameObject().scene().rootObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        gameObject().scene().setRootIndex(gameObject(), index);
        return;
    }
    auto& s = parent_->children_;
    // Removal comes first, so the index counts the remaining siblings: in [A, B, C], moving A to 1
    // gives [B, A, C], and 9 is clamped to 2, giving [B, C, A].
    std::erase(s, const_cast<Transform*>(this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// An empty path gives this transform itself. Among children of the same name the first wins, with
// no return to a later one if the rest of the path fails there.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace host
