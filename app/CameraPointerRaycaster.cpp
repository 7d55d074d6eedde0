/*
 * Turns a screen position into the scene object under it, by a physics ray from the main camera.
 */
#include "app/CameraPointerRaycaster.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace app {

engine::SceneObject* CameraPointerRaycaster::ObjectAt(engine::World& world,
                                                      glm::vec2 screenPosition) {
    engine::Camera* camera = engine::Camera::Main(world);
    engine::PhysicsWorld* physics = world.System<engine::PhysicsWorld>();
    if (!camera || !physics) return nullptr;
    engine::ViewRay ray = camera->ScreenPointToRay(screenPosition);
    // The far clip bounds the ray, so nothing beyond the camera's view distance can be picked.
    auto hit = physics->Raycast(ray.origin, ray.direction, camera->FarClip());
    return hit ? hit->object : nullptr;
}

}  // namespace app
