/*
 * Creates child objects with a pose and a MeshRenderer, so that one root carries a whole model.
 */
#include "engine/render/ModelBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

SceneObject& ModelBuilder::Part(std::string name, MeshPtr mesh, MaterialPtr material,
                                glm::vec3 localPosition, glm::vec3 localScale,
                                glm::vec3 localEulerDegrees, SceneObject* parent) {
    SceneObject& owner = parent ? *parent : root_;
    SceneObject& part = root_.GetWorld().CreateObject(std::move(name), &owner);
    part.SetLayer(owner.Layer());  // ray and collision filters see the model as one
    part.transform.SetLocalPosition(localPosition);
    part.transform.SetLocalScale(localScale);
    part.transform.SetLocalEulerAngles(localEulerDegrees);
    // Comes last, so the part already has its layer and pose when the renderer is added.
    AddShape(part, std::move(mesh), std::move(material));
    // Returned so that it can serve as the parent of further parts, posed relative to it.
    return part;
}

MeshRenderer& ModelBuilder::AddShape(SceneObject& object, MeshPtr mesh, MaterialPtr material) {
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace engine
