/*
 * Assembles each prop from scaled, coloured boxes and cylinders that a ModelBuilder places under
 * the given root. Parts are given a position, a size and, where needed, Euler angles in degrees.
 * The functions are independent and share no state, so each call gives its root a full set of
 * parts.
 */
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

// Makes a new material on each call; parts share one only where a function keeps it in a variable.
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
    // The stamp's underside, 0.08 - 0.005, meets the folder's top, 0.05 + 0.025, at 0.075, so it
    // lies on the cover.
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
    // A cylinder's axis is Y, so 90 degrees about X lays the barrel along Z.
    m.Part("Barrel", Mesh::Cylinder(), metal, {0.0f, 0.015f, 0.34f}, {0.03f, 0.14f, 0.03f},
           {90.0f, 0.0f, 0.0f});
    m.Part("Magazine", Mesh::Box(), metal, {0.0f, -0.11f, 0.06f}, {0.05f, 0.16f, 0.07f},
           {-12.0f, 0.0f, 0.0f});
    m.Part("Stock", Mesh::Box(), metal, {0.0f, -0.03f, -0.29f}, {0.06f, 0.12f, 0.2f});
}

void PropModels::ExtractionPoint(engine::SceneObject& root) {
    engine::ModelBuilder m(root);
    auto pad = Paint("Pad", {0.22f, 0.23f, 0.24f, 1.0f});
    auto paint = Paint("Pad Marking", {0.95f, 0.85f, 0.2f, 1.0f});
    auto pole = Paint("Pole", {0.8f, 0.8f, 0.78f, 1.0f});
    auto flag = Paint("Signal Flag", {0.9f, 0.3f, 0.85f, 1.0f});
    // The discs are stacked at rising heights so that each shows over the one below. The
    // pad-coloured inner disc, 2.6 wide, covers the middle of the 3.0 wide painted one and leaves
    // a ring 0.2 wide; the cross lies on top.
    m.Part("Pad", Mesh::Cylinder(), pad, {0.0f, 0.02f, 0.0f}, {3.6f, 0.02f, 3.6f});
    m.Part("Ring", Mesh::Cylinder(), paint, {0.0f, 0.035f, 0.0f}, {3.0f, 0.01f, 3.0f});
    m.Part("Inner", Mesh::Cylinder(), pad, {0.0f, 0.045f, 0.0f}, {2.6f, 0.01f, 2.6f});
    m.Part("Cross A", Mesh::Box(), paint, {0.0f, 0.055f, 0.0f}, {1.6f, 0.01f, 0.3f});
    m.Part("Cross B", Mesh::Box(), paint, {0.0f, 0.055f, 0.0f}, {0.3f, 0.01f, 1.6f});
    m.Part("Pole", Mesh::Cylinder(), pole, {1.7f, 1.5f, 1.7f}, {0.08f, 1.5f, 0.08f});
    // Centred at z 2.15 and 0.85 long, the flag starts at 1.725, right beside the pole at 1.7.
    m.Part("Flag", Mesh::Box(), flag, {1.7f, 2.7f, 2.15f}, {0.03f, 0.5f, 0.85f});
}

}  // namespace content
