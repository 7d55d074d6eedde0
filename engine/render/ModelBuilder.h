#pragma once
// ModelBuilder: composes a simple model out of built-in shapes: each part is a child
// object with its own MeshRenderer and local pose, so the model moves, hides and is
// destroyed as one object. Parts may share materials. Build models inside a World::Batch
// (or a template) so every part exists before its hooks run.
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;
class SceneObject;

class ModelBuilder {
public:
    explicit ModelBuilder(SceneObject& root) : root_(root) {}

    SceneObject& Root() const { return root_; }
    // A part under `parent` (the root when null); rotation in Euler degrees.
    SceneObject& Part(std::string name, MeshPtr mesh, MaterialPtr material, glm::vec3 localPosition,
                      glm::vec3 localScale = {1.0f, 1.0f, 1.0f},
                      glm::vec3 localEulerDegrees = {0.0f, 0.0f, 0.0f},
                      SceneObject* parent = nullptr);

    // Adds a renderer to an existing object: a single-shape model.
    static MeshRenderer& AddShape(SceneObject& object, MeshPtr mesh, MaterialPtr material);

private:
    SceneObject& root_;
};

}  // namespace engine
