/*
 * Builds a small fixed scene of lit shapes, a lamp post and overlay panels. Build creates
 * everything once, and two components then keep it alive: Spinner turns a box on each update, and
 * DemoPanels queues its rectangles and stripes again on each GUI pass. Several positions depend on
 * one another, such as the lamp's light and its bulb, so parts that belong together must be moved
 * together.
 */
#include "app/DemoScene.h"

#include <array>
#include <memory>

#include "content/scenes/OutdoorLook.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Overlay.h"

namespace app {

namespace {

using engine::Mesh;

// Turns its object about the vertical axis, so a window shows frames going by.
class Spinner : public engine::Component {
public:
    // Scaled by the frame time, so the turn takes equally long at any frame rate: at 60 frames a
    // second each step is about 0.67.
    void Update() override { GetTransform().Rotate({0.0f, 40.0f * Time().DeltaTime(), 0.0f}); }
};

// Queues the demo's overlay panels each GUI pass.
class DemoPanels : public engine::Component {
public:
    void OnGui() override {
        engine::Overlay* overlay = GetWorld().System<engine::Overlay>();
        if (!overlay) return;
        overlay->AddRect(DemoScene::kBadgeMin, DemoScene::kBadgeMax, DemoScene::kBadgeColor);
        const glm::vec2 screen(overlay->ScreenSize());
        // Measured from the top right corner, as y grows upwards: 200 by 100 pixels with a margin
        // of 20. On a 1280 by 720 screen it runs from (1060, 600) to (1260, 700).
        const glm::vec2 panelMin(screen.x - 220.0f, screen.y - 120.0f),
            panelMax(screen.x - 20.0f, screen.y - 20.0f);
        overlay->AddRect(panelMin, panelMax, {0.05f, 0.05f, 0.1f, 0.6f});
        // Diagonal stripes cut to the panel by its clip rectangle.
        engine::OverlayClip clip{true, panelMin + 8.0f, panelMax - 8.0f};
        // Each stripe leans 100 pixels to the right over the panel's height, so the first starts
        // 100 pixels to the left; otherwise the upper left corner would stay bare. Stripes are 10
        // wide with gaps of 14, which makes 13 of them for a panel 200 wide.
        for (float x = panelMin.x - 100.0f; x < panelMax.x; x += 24.0f) {
            const glm::vec4 color{0.3f, 0.8f, 0.9f, 0.8f};
            const glm::vec2 a{x, panelMin.y}, b{x + 10.0f, panelMin.y}, c{x + 110.0f, panelMax.y},
                d{x + 100.0f, panelMax.y};
            // Two triangles, a-b-c and a-c-d, share the diagonal from a to c and form one slanted
            // stripe.
            const std::array<engine::OverlayVertex, 6> stripe = {
                engine::OverlayVertex{a, {}, color}, engine::OverlayVertex{b, {}, color},
                engine::OverlayVertex{c, {}, color}, engine::OverlayVertex{a, {}, color},
                engine::OverlayVertex{c, {}, color}, engine::OverlayVertex{d, {}, color}};
            overlay->Add(stripe, nullptr, clip);
        }
    }
};

// Cells whose column and row numbers add up to an odd number get a, the others b, so the corner at
// (0, 0) is b. With cells of 8, pixel (9, 3) lies in column 1, row 0 and gets a. The cell size
// must not be zero, as it is a divisor.
std::shared_ptr<const engine::Image> Checker(int size, int cell, glm::u8vec4 a, glm::u8vec4 b) {
    auto image = std::make_shared<engine::Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image->Set(x, y, ((x / cell + y / cell) % 2) ? a : b);
    }
    return image;
}

}  // namespace

void DemoScene::Build(engine::World& world) {
    // Held until Build returns, so every object below is created while it is alive.
    engine::World::Batch batch(world);

    // The fog has the same colour as the sky's horizon, so distant ground fades into the sky
    // without an edge. Change both together.
    const content::OutdoorLook look{.skyName = "Demo Sky",
                                    .skyTop = {0.16f, 0.34f, 0.78f, 1.0f},
                                    .skyHorizon = {0.72f, 0.8f, 0.9f, 1.0f},
                                    .skyGround = {0.3f, 0.28f, 0.25f, 1.0f},
                                    .ambient = {0.32f, 0.34f, 0.4f},
                                    .fogStart = 20.0f,
                                    .fogEnd = 90.0f,
                                    .fogColor = {0.72f, 0.8f, 0.9f, 1.0f},
                                    .sunAngles = {50.0f, -30.0f, 0.0f},
                                    .sunColor = {1.0f, 0.96f, 0.88f, 1.0f},
                                    .sunIntensity = 0.9f};
    look.Apply(world);

    engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform.SetPosition({0.0f, 2.2f, -7.0f});
    // Aimed after the position is set, because the direction to the target depends on where the
    // camera stands.
    cameraObject.transform.LookAt({0.0f, 0.8f, 2.0f});
    cameraObject.AddComponent<engine::Camera>().SetFieldOfView(60.0f);

    look.AddSun(world);

    engine::SceneObject& lamp = world.CreateObject("Lamp Light");
    // Just under the bulb: the post at x 3.5 and the bulb's offset of -0.8 give 2.7, and the light
    // hangs 0.3 below the bulb's centre. If the post moves, this has to move too.
    lamp.transform.SetPosition({2.7f, 2.0f, 0.5f});
    auto& lampLight = lamp.AddComponent<engine::Light>(engine::Light::Type::Point);
    lampLight.SetColor({1.0f, 0.6f, 0.25f, 1.0f});
    lampLight.SetIntensity(1.5f);
    lampLight.SetRange(6.0f);

    auto floorMaterial =
        std::make_shared<engine::Material>("Floor", glm::vec4{0.55f, 0.62f, 0.5f, 1.0f});
    floorMaterial->SetMainTexture(Checker(64, 8, {255, 255, 255, 255}, {200, 200, 200, 255}));
    floorMaterial->SetMainTextureScale({8.0f, 8.0f});
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.transform.SetLocalScale({4.0f, 1.0f, 4.0f});
    engine::ModelBuilder::AddShape(floor, Mesh::Plane(), floorMaterial);

    // Crates share one material.
    auto crate = std::make_shared<engine::Material>("Crate", glm::vec4{0.62f, 0.45f, 0.28f, 1.0f});
    // The third crate rests on the other two: one unit higher, and about midway between them in x
    // and z.
    const glm::vec3 cratePositions[] = {
        {-2.0f, 0.5f, 1.0f}, {-0.9f, 0.5f, 2.2f}, {-1.5f, 1.5f, 1.6f}};
    for (const glm::vec3& p : cratePositions) {
        engine::SceneObject& box = world.CreateObject("Crate");
        box.transform.SetPosition(p);
        // The turn comes from x, so the crates do not line up: -2.0 gives -40, -0.9 gives -18 and
        // -1.5 gives -30.
        box.transform.SetEulerAngles({0.0f, p.x * 20.0f, 0.0f});
        engine::ModelBuilder::AddShape(box, Mesh::Box(), crate);
    }

    engine::SceneObject& spinner = world.CreateObject("Spinning Box");
    // The height is half the scale of 1.5, as the unscaled crates stand at 0.5, so the box rests
    // on the floor. Change the two together.
    spinner.transform.SetPosition({1.2f, 0.75f, 1.0f});
    spinner.transform.SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::ModelBuilder::AddShape(
        spinner, Mesh::Box(),
        std::make_shared<engine::Material>("Red", glm::vec4{0.8f, 0.15f, 0.12f, 1.0f}));
    spinner.AddComponent<Spinner>();

    auto blue = std::make_shared<engine::Material>("Blue", glm::vec4{0.2f, 0.35f, 0.85f, 1.0f});
    engine::SceneObject& ball = world.CreateObject("Ball");
    ball.transform.SetPosition({3.2f, 0.5f, 2.5f});
    engine::ModelBuilder::AddShape(ball, Mesh::Sphere(), blue);
    engine::SceneObject& pill = world.CreateObject("Pill");
    pill.transform.SetPosition({0.3f, 1.0f, 4.5f});
    engine::ModelBuilder::AddShape(
        pill, Mesh::Capsule(),
        std::make_shared<engine::Material>("Green", glm::vec4{0.25f, 0.7f, 0.3f, 1.0f}));

    // A composed model: a lamp post of a pole, an arm and an unlit bulb.
    auto metal = std::make_shared<engine::Material>("Metal", glm::vec4{0.3f, 0.3f, 0.33f, 1.0f});
    auto bulb = std::make_shared<engine::Material>("Bulb", glm::vec4{1.0f, 0.85f, 0.5f, 1.0f});
    // Unlit, so the bulb shows its full colour whatever light falls on it; the glow on its
    // surroundings comes from the separate point light.
    bulb->SetLit(false);
    engine::SceneObject& post = world.CreateObject("Lamp Post");
    post.transform.SetPosition({3.5f, 0.0f, 0.5f});
    engine::ModelBuilder model(post);
    model.Part("Pole", Mesh::Cylinder(), metal, {0.0f, 1.25f, 0.0f}, {0.15f, 1.25f, 0.15f});
    // Centred at -0.4 with a length of 0.9, the arm reaches from 0.05 to -0.85, so it meets the
    // pole at 0 and passes over the bulb at -0.8.
    model.Part("Arm", Mesh::Box(), metal, {-0.4f, 2.45f, 0.0f}, {0.9f, 0.08f, 0.08f});
    model.Part("Bulb", Mesh::Sphere(), bulb, {-0.8f, 2.3f, 0.0f}, {0.3f, 0.3f, 0.3f});

    world.CreateObject("Demo Panels").AddComponent<DemoPanels>();
}

}  // namespace app
