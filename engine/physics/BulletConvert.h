#pragma once
// Conversions between GLM and Bullet math, and the tags that tell what a Bullet object
// stands for. Internal to engine/physics: only its .cpp files include Bullet.
#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::bullet {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// btCollisionObject::getUserIndex(): what getUserPointer() points at.
inline constexpr int kTagCollider = 1;  // a Collider with its own object
inline constexpr int kTagBody = 2;      // a RigidBody; the shape's child i is Colliders()[i]

}  // namespace engine::bullet
