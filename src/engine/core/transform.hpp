#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// The world is left-handed: +x right, +y up, +z forward. Euler angles are in degrees and are
// applied about z, then x, then y, as is usual in game engines.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    glm::vec3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = QuaternionFromEuler(degrees); }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Turns the object so that its +z points at the target and its +y leans towards worldUp.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world placement; otherwise it keeps its
    // local values, which are now read relative to the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // Finds a descendant by a path of names separated by '/', e.g. "Bar/Finish".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    static glm::quat QuaternionFromEuler(const glm::vec3& degrees);
    // Angles in [0, 360).
    static glm::vec3 EulerFromQuaternion(const glm::quat& q);

private:
    friend class GameObject;
    friend class World;
    void RemoveChild(Transform* child);

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
