#pragma once
// Small value types shared by the physics API: layer masks, how queries treat triggers,
// force modes and the character controller's collision flags.
#include <cstdint>

namespace engine {

// A set of layers (bit n = layer n, 0-31).
using LayerMask = std::uint32_t;

namespace Layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr LayerMask kAll = 0xffffffffu;
inline constexpr LayerMask kNone = 0u;
// What ray and sphere casts see unless told otherwise: every layer but ignore-ray-cast.
inline constexpr LayerMask kDefaultRaycast = ~(1u << kIgnoreRaycast);
inline constexpr LayerMask Bit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}
}  // namespace Layers

// Whether a query reports trigger colliders.
enum class QueryTriggers {
    UseGlobal,  // PhysicsWorld::queriesHitTriggers (true unless changed)
    Ignore,
    Collide,
};

// How RigidBody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step: dv = F / m * dt
    Acceleration,    // m/s^2 over the next step, whatever the mass: dv = a * dt
    Impulse,         // newton-seconds, at once: dv = I / m
    VelocityChange,  // m/s, at once, whatever the mass: dv = v
};

// What a CharacterController::Move touched, as bits.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,  // a wall or a slope too steep to walk
    Above = 2,  // a ceiling
    Below = 4,  // walkable ground
};
inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline constexpr bool Any(CollisionFlags flags, CollisionFlags bits) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(bits)) != 0;
}

}  // namespace engine
