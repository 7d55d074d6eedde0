#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. No frame hooks: the
// Renderer draws every enabled renderer on an active object each frame, so disabling the
// component or deactivating the object hides it. The material is shared (see Material);
// the mesh is usually one of the built-in shapes. Headless it only keeps its values.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    // Empty draws in plain white.
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }

private:
    MeshPtr mesh_;
    MaterialPtr material_;
};

}  // namespace engine
