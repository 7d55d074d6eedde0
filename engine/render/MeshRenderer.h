#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. The Renderer draws
// the renderers registered with it: a renderer registers in OnEnable and leaves in
// OnDisable, so disabling the component or deactivating the object hides it. The material
// is shared (see Material); the mesh is usually one of the built-in shapes.
//
// A static renderer is level geometry that never moves: the Renderer reads its transform
// once, when it is enabled (or its mesh changes), and culls it with its neighbours, so
// static geometry out of view costs the frame next to nothing. Moving a static renderer's
// object does not move what is drawn; make it static before it is enabled.
//
// Hooks: OnEnable, OnDisable. Headless (no Renderer) it only keeps its values.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    void OnEnable() override;
    void OnDisable() override;

    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh);
    // Empty draws in plain white.
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }

    bool IsStatic() const { return static_; }
    void SetStatic(bool on);

private:
    friend class Renderer;
    MeshPtr mesh_;
    MaterialPtr material_;
    bool static_ = false;
    Renderer* renderer_ = nullptr;  // while registered
    int cluster_ = -1;              // static: its cluster in the renderer; else -1
    int slot_ = -1;                 // in the renderer's list or in its cluster
};

}  // namespace engine
