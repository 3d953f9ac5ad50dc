/*
 * Turns a chain of local position, rotation and scale values into world placement and back.
 * Nothing in world space is cached: world reads climb parent_ to the root, while world setters
 * convert through the parent and store only local values. Each link is held twice, as parent_ in
 * the child and as an entry in the parent's children_, and SetParent keeps both in step and
 * refuses cycles, which would make these climbs endless.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/object.hpp"

namespace engine {

// The rightmost factor acts first, so a vector turns about z, then x, then y. EulerFromQuaternion
// extracts in the matching YXZ order; change one and the other must follow.
glm::quat Transform::QuaternionFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::EulerFromQuaternion(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    // Brings an angle into [0, 360): -90 becomes 270. Values from 359.9995 up snap to 0, so
    // rounding noise such as -0.0001 doesn't read as nearly a full turn.
    auto wrap = [](float radians) {
        float deg = glm::degrees(radians);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Goes through the inverse of the parent's matrix, so the parent chain needs non-zero scale on
// each axis.
void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 f = worldTarget - position();
    if (glm::length(f) < 1e-6f) return;
    const glm::vec3 forwardDir = glm::normalize(f);
    glm::vec3 rightDir = glm::cross(worldUp, forwardDir);
    // The cross product vanishes when looking along worldUp. With the default up and a target
    // straight above, +x as right gives an up direction of -z.
    if (glm::length(rightDir) < 1e-6f) rightDir = glm::vec3(1, 0, 0);
    rightDir = glm::normalize(rightDir);
    const glm::vec3 upDir = glm::cross(forwardDir, rightDir);
    glm::mat3 basis(rightDir, upDir, forwardDir);
    SetRotation(glm::quat_cast(basis));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;
    // Activity and world placement depend on the ancestors, so they must be read before parent_
    // changes.
    const bool wasActive = owner_.activeInHierarchy();
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides by the parent's scale with its sign handled apart: world 6 under parent -2 gives
        // 6 / 2 * -1 = -3. A zero parent axis gives 0 instead of a division by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale);
    }
    owner_.PropagateActivation(wasActive);
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_) {
            if (!c->owner_.destroyed() && c->owner_.name() == part) {
                next = c;
                break;
            }
        }
        // The first live child with a matching name is final; a later sibling of the same name is
        // not tried. An empty path returns this transform itself.
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs its own copy.
    const std::vector<Transform*> copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
