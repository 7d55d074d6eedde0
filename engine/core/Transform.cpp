/*
 * Computes world poses by walking up the parent chain, and sets them by converting the world value
 * into the parent's space and storing only local fields. Points are scaled, rotated, then moved at
 * each level, and the inverse undoes this from the root down. The static helpers convert between
 * quaternions, Euler degrees and look directions.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 becomes 270 here. A tiny negative can round up to exactly 360,
    // which the next line turns into 0.
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
}  // namespace

Transform* Transform::Parent() const {
    SceneObject* p = owner_.Parent();
    return p ? &p->transform : nullptr;
}

void Transform::SetLocalRotation(glm::quat q) {
    // Normalizing on each store keeps rounding errors from building up over many small rotations.
    localRotation_ = glm::normalize(q);
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 worldPosition) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat worldRotation) {
    const Transform* parent = Parent();
    // Taking the parent's rotation off first makes Rotation() compose back to the requested value.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::Translate(glm::vec3 delta, bool inWorld) {
    SetPosition(Position() + (inWorld ? delta : Rotation() * delta));
}

void Transform::Rotate(glm::vec3 degrees, bool inWorld) {
    glm::quat r = FromEuler(degrees);
    if (inWorld) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own.
        SetRotation(r * Rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    const Transform* parent = Parent();
    glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    const Transform* parent = Parent();
    glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    glm::vec3 s = localScale_;
    glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis with zero scale has no inverse, so its coordinate comes back as 0 instead of a
    // division by zero.
    return glm::vec3(s.x != 0 ? unrotated.x / s.x : 0.0f, s.y != 0 ? unrotated.y / s.y : 0.0f,
                     s.z != 0 ? unrotated.z / s.z : 0.0f);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so this is Z, then X, then Y; ToEuler relies on the same
    // order.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    // m = Ry * Rx * Rz; glm matrices are column-major, so m[c][r].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // A zero `up` lands here too, since its cross product is also zero.
    if (glm::dot(x, x) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Recomputed because `up` need not be perpendicular to forward; z and x are perpendicular unit
    // vectors, so y has unit length.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
