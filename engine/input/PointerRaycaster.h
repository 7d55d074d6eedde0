#pragma once
// PointerRaycaster: finds the scene object under a screen point, for the pointer hooks of
// colliders (Component::OnPointerEnter ... OnPointerDrag). Input owns one when given it;
// the physics side implements it with a ray from the main camera.
#include <glm/vec2.hpp>

namespace engine {

class SceneObject;
class World;

class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // The object of the nearest collider along the ray through `screenPosition` (pixels,
    // origin at the bottom left), or nullptr when the ray hits nothing.
    virtual SceneObject* ObjectAt(World& world, glm::vec2 screenPosition) = 0;
};

}  // namespace engine
