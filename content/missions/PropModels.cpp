#include "content/missions/PropModels.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"

namespace content {

namespace {

using engine::MaterialPtr;
using engine::Mesh;

MaterialPtr Paint(const char* name, glm::vec4 color) {
    return std::make_shared<engine::Material>(name, color);
}

}  // namespace

void PropModels::Briefcase(engine::SceneObject& root) {
    engine::ModelBuilder m(root);
    auto silver = Paint("Silver", {0.78f, 0.8f, 0.82f, 1.0f});
    m.Part("Case", Mesh::Box(), silver, {0.0f, 0.25f, 0.0f}, {0.6f, 0.45f, 0.14f});
    m.Part("Handle", Mesh::Box(), Paint("Handle", {0.15f, 0.15f, 0.15f, 1.0f}), {0.0f, 0.52f, 0.0f},
           {0.2f, 0.06f, 0.05f});
}

void PropModels::File(engine::SceneObject& root) {
    engine::ModelBuilder m(root);
    m.Part("Folder", Mesh::Box(), Paint("Folder", {0.86f, 0.7f, 0.32f, 1.0f}), {0.0f, 0.05f, 0.0f},
           {0.32f, 0.05f, 0.44f});
    m.Part("Stamp", Mesh::Box(), Paint("Stamp", {0.7f, 0.12f, 0.1f, 1.0f}), {0.0f, 0.08f, 0.05f},
           {0.16f, 0.01f, 0.08f});
}

void PropModels::Newspaper(engine::SceneObject& root) {
    engine::ModelBuilder m(root);
    m.Part("Paper", Mesh::Box(), Paint("Paper", {0.86f, 0.86f, 0.82f, 1.0f}), {0.0f, 0.03f, 0.0f},
           {0.4f, 0.04f, 0.56f}, {0.0f, 20.0f, 0.0f});
}

void PropModels::DroppedRifle(engine::SceneObject& root) {
    engine::ModelBuilder m(root);
    auto metal = Paint("Dropped Rifle", {0.09f, 0.09f, 0.1f, 1.0f});
    m.Part("Receiver", Mesh::Box(), metal, {0.0f, 0.0f, 0.0f}, {0.07f, 0.1f, 0.42f});
    m.Part("Barrel", Mesh::Cylinder(), metal, {0.0f, 0.015f, 0.34f}, {0.03f, 0.14f, 0.03f},
           {90.0f, 0.0f, 0.0f});
    m.Part("Magazine", Mesh::Box(), metal, {0.0f, -0.11f, 0.06f}, {0.05f, 0.16f, 0.07f},
           {-12.0f, 0.0f, 0.0f});
    m.Part("Stock", Mesh::Box(), metal, {0.0f, -0.03f, -0.29f}, {0.06f, 0.12f, 0.2f});
}

void PropModels::Figure(engine::SceneObject& root, glm::vec4 clothes, bool armed) {
    engine::ModelBuilder m(root);
    auto cloth = Paint("Clothes", clothes);
    auto skin = Paint("Skin", {0.78f, 0.6f, 0.46f, 1.0f});
    m.Part("Body", Mesh::Capsule(), cloth, {0.0f, 0.9f, 0.0f}, {0.55f, 0.75f, 0.4f});
    m.Part("Head", Mesh::Sphere(), skin, {0.0f, 1.72f, 0.0f}, {0.28f, 0.3f, 0.28f});
    if (armed) {
        m.Part("Rifle", Mesh::Box(), Paint("Rifle", {0.1f, 0.1f, 0.11f, 1.0f}),
               {0.22f, 1.15f, 0.35f}, {0.08f, 0.12f, 0.8f});
    }
}

}  // namespace content
