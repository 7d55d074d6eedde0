/*
 * Sets the dusk look, then builds the outpost, the radio and the helicopter from plain shapes
 * under one "MenuStage" object, and last places the camera and gives it a centre to circle. No
 * motion is worked out here: it comes from the components put on the objects. The waypoint is a
 * child of the turning arm and is carried round by it, while the helicopter follows the waypoint
 * through a pointer, so the tree and the speeds at the top have to fit each other.
 */
#include "content/scenes/MenuStage.h"

#include <memory>
#include <string>

#include "content/scenes/OutdoorLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "game/ui/ButtonBehaviour.h"
#include "game/ui/RotateCamers.h"
#include "game/ui/Rotate_Move.h"
#include "game/ui/chopperMove.h"

namespace content {

namespace {

using engine::Mesh;
using engine::ModelBuilder;
using engine::SceneObject;
using engine::World;

engine::MaterialPtr Paint(const char* name, glm::vec4 colour) {
    return std::make_shared<engine::Material>(name, colour);
}

// The flight: the waypoint rides an arm that turns about the outpost; the helicopter flies
// to it faster than it moves, so it comes in from beyond the hills and then keeps pace.
constexpr float kFlightRadius = 40.0f;
constexpr float kFlightHeight = 12.0f;
// Against the camera's turn, so the two meet in front of the camera every half minute.
constexpr float kFlightTurn = -9.0f;  // degrees a second
// The waypoint's own speed is radius times turn: 40 * 9 degrees (0.157 radians) is about 6.3 units
// a second, so 9 leaves a margin for catching up. At this turn the radius could grow to about 57
// before the waypoint outran the helicopter.
constexpr float kChopperSpeed = 9.0f;

void Outpost(World& world, SceneObject& stage) {
    const auto ground = Paint("Stage Ground", {0.2f, 0.22f, 0.17f, 1.0f});
    const auto wood = Paint("Stage Crate", {0.42f, 0.32f, 0.2f, 1.0f});
    const auto metal = Paint("Stage Metal", {0.3f, 0.33f, 0.3f, 1.0f});
    const auto sand = Paint("Stage Sandbag", {0.5f, 0.45f, 0.34f, 1.0f});
    ModelBuilder outpost(world.CreateObject("Outpost", &stage));
    outpost.Part("Ground", Mesh::Plane(), ground, {0.0f, 0.0f, 0.0f}, {80.0f, 1.0f, 80.0f});
    // The crates are unit boxes, so a centre at y 0.5 rests on the ground. The third, at y 1.5,
    // lies across the first two, which stand side by side beneath it.
    const glm::vec3 crates[] = {{-2.5f, 0.5f, 1.0f},
                                {-1.4f, 0.5f, 1.3f},
                                {-2.0f, 1.5f, 1.1f},
                                {3.0f, 0.5f, -1.5f},
                                {6.0f, 0.5f, 4.0f}};
    // Each crate is turned 17 degrees further than the one before, from 0 to 68, so the stack does
    // not look lined up.
    for (std::size_t i = 0; i < std::size(crates); ++i)
        outpost.Part("Crate" + std::to_string(i), Mesh::Box(), wood, crates[i], {1.0f, 1.0f, 1.0f},
                     {0.0f, 17.0f * static_cast<float>(i), 0.0f});
    for (int i = 0; i < 3; ++i)
        outpost.Part("Barrel" + std::to_string(i), Mesh::Cylinder(), metal,
                     {1.5f + 0.8f * static_cast<float>(i), 0.6f, 2.2f}, {0.7f, 1.2f, 0.7f});
    // The 90 degree roll lays each capsule on its side along x. Seven of them, 1.1 apart, make a
    // row from x -4 to 2.6.
    for (int i = 0; i < 7; ++i)
        outpost.Part("Sandbag" + std::to_string(i), Mesh::Capsule(), sand,
                     {-4.0f + 1.1f * static_cast<float>(i), 0.3f, -3.5f}, {0.5f, 0.55f, 1.1f},
                     {0.0f, 0.0f, 90.0f});
    // A watchtower: four legs, a floor and a roof.
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the x side and the next bit the z side, so 0 to 3 give the four
        // corners: i = 2 is x -1.2, z 1.2.
        const float x = (i % 2) ? 1.2f : -1.2f, z = (i / 2) ? 1.2f : -1.2f;
        outpost.Part("TowerLeg" + std::to_string(i), Mesh::Box(), wood, {-4.0f + x, 2.0f, 3.5f + z},
                     {0.2f, 4.0f, 0.2f});
    }
    // The legs are 4 tall and centred at y 2, so they end at y 4, inside the thickness of this
    // floor.
    outpost.Part("TowerFloor", Mesh::Box(), wood, {-4.0f, 4.0f, 3.5f}, {3.0f, 0.2f, 3.0f});
    outpost.Part("TowerRoof", Mesh::Box(), metal, {-4.0f, 5.6f, 3.5f}, {3.4f, 0.15f, 3.4f});
}

// The radio on the crate stack: a 3D button that fades to a glow under the pointer.
void Radio(World& world, SceneObject& stage) {
    SceneObject& radio = world.CreateObject("StageRadio", &stage);
    // The same x and z as the third crate, whose top is at y 2: a box 0.4 high centred at 2.2
    // rests on it. Moving that crate means moving the radio too.
    radio.transform.SetPosition({-2.0f, 2.2f, 1.1f});
    radio.transform.SetLocalScale({0.7f, 0.4f, 0.3f});
    ModelBuilder::AddShape(radio, Mesh::Box(), Paint("Stage Radio", {0.25f, 0.3f, 0.22f, 1.0f}));
    radio.AddComponent<engine::BoxCollider>();
    auto& glow = radio.AddComponent<game::ButtonBehaviour>();
    glow.overState = {0.95f, 0.66f, 0.2f, 1.0f};
    glow.clickState = {1.0f, 0.9f, 0.6f, 1.0f};
}

// The arm and the helicopter are siblings under the stage. The helicopter is not a child of the
// arm, so it is not carried round but has to reach the waypoint by its own speed.
void Helicopter(World& world, SceneObject& stage) {
    SceneObject& arm = world.CreateObject("FlightArm", &stage);
    arm.AddComponent<game::Rotate_Move>().TurnY = kFlightTurn;
    SceneObject& waypoint = world.CreateObject("ChopperWaypoint", &arm);
    // An offset in the arm's space. The arm stands at the stage's origin, so its turn swings the
    // waypoint round a level circle of radius 40 at height 12.
    waypoint.transform.SetLocalPosition({kFlightRadius, kFlightHeight, 0.0f});

    SceneObject& chopper = world.CreateObject("Chopper", &stage);
    // Starts at (50, 16, -40), about 41 units from the waypoint's first place at (40, 12, 0) and
    // behind it, since the waypoint sets off towards +z.
    chopper.transform.SetPosition({kFlightRadius + 10.0f, kFlightHeight + 4.0f, -40.0f});
    // Nose along the flight once it keeps pace: the waypoint moves along +z at the start
    // of its circle, and the body turns at the arm's rate.
    chopper.transform.SetEulerAngles({0.0f, 0.0f, 0.0f});
    auto& flight = chopper.AddComponent<game::chopperMove>();
    flight.MoveTowards = &waypoint;
    flight.moveSpeed = kChopperSpeed;
    auto& heading = chopper.AddComponent<game::Rotate_Move>();
    // Has to stay equal to the arm's turn; at another rate the nose would slowly swing away from
    // the direction of flight.
    heading.TurnY = kFlightTurn;
    heading.World = true;

    const auto body = Paint("Chopper Body", {0.24f, 0.29f, 0.2f, 1.0f});
    const auto glass = Paint("Chopper Glass", {0.12f, 0.16f, 0.2f, 1.0f});
    const auto dark = Paint("Chopper Rotor", {0.08f, 0.08f, 0.08f, 1.0f});
    ModelBuilder model(chopper);
    // The capsule's long axis is y, so a 90 degree pitch lays it along z, nose to tail.
    model.Part("Body", Mesh::Capsule(), body, {0.0f, 0.0f, 0.0f}, {1.6f, 1.5f, 2.2f},
               {90.0f, 0.0f, 0.0f});
    model.Part("Cockpit", Mesh::Sphere(), glass, {0.0f, 0.15f, 1.4f}, {1.3f, 1.1f, 1.3f});
    model.Part("TailBoom", Mesh::Box(), body, {0.0f, 0.3f, -3.2f}, {0.35f, 0.35f, 3.6f});
    model.Part("TailFin", Mesh::Box(), body, {0.0f, 0.9f, -4.8f}, {0.12f, 1.1f, 0.7f});
    for (float side : {-0.8f, 0.8f})
        model.Part(side < 0 ? "SkidLeft" : "SkidRight", Mesh::Box(), dark, {side, -1.05f, 0.2f},
                   {0.1f, 0.1f, 2.8f});
    SceneObject& rotor =
        model.Part("Rotor", Mesh::Cylinder(), dark, {0.0f, 1.0f, 0.0f}, {0.25f, 0.2f, 0.25f});
    // 900 degrees a second is two and a half turns a second.
    rotor.AddComponent<game::Rotate_Move>().TurnY = 900.0f;
    // The blades are children of the rotor, so they spin with it and take on its scale: a length
    // of 28 * 0.25 is 7 units. The rotor's x and z scales are equal, so the second blade, turned
    // by 90 degrees, keeps the same shape.
    for (int i = 0; i < 2; ++i)
        model.Part("Blade" + std::to_string(i), Mesh::Box(), dark, {0.0f, 0.5f, 0.0f},
                   {28.0f, 0.2f, 1.4f}, {0.0f, 90.0f * static_cast<float>(i), 0.0f}, &rotor);
    SceneObject& tailRotor =
        model.Part("TailRotor", Mesh::Box(), dark, {0.25f, 0.9f, -4.9f}, {0.05f, 1.6f, 0.18f});
    tailRotor.AddComponent<game::Rotate_Move>().TurnX = 1400.0f;
}

}  // namespace

void MenuStage::Build(World& world, SceneObject& camera) {
    // Fields not named here keep OutdoorLook's defaults, such as an exposure of 1.2. Designated
    // initialisers must follow the order in which the struct declares its fields.
    const OutdoorLook look{.skyName = "Menu Sky",
                           .skyTop = {0.05f, 0.07f, 0.12f, 1.0f},
                           .skyHorizon = {0.42f, 0.3f, 0.22f, 1.0f},
                           .skyGround = {0.08f, 0.08f, 0.07f, 1.0f},
                           .ambient = {0.36f, 0.36f, 0.4f},
                           .fogStart = 35.0f,
                           .fogEnd = 120.0f,
                           .fogColor = {0.2f, 0.17f, 0.15f, 1.0f},
                           .sunAngles = {12.0f, -40.0f, 0.0f},
                           .sunColor = {1.0f, 0.7f, 0.45f, 1.0f},
                           .sunIntensity = 0.9f};
    look.Apply(world);
    SceneObject& stage = world.CreateObject("MenuStage");
    look.AddSun(world, &stage);
    SceneObject& centre = world.CreateObject("StageCentre", &stage);
    centre.transform.SetPosition({0.0f, 1.0f, 0.0f});
    Outpost(world, stage);
    Radio(world, stage);
    Helicopter(world, stage);

    camera.transform.SetPosition({0.0f, 4.5f, -20.0f});
    // The aim is 4.5 above the centre's y of 1, so at 5.5, one unit over the camera. Across 20
    // units that tilts the view up by about 3 degrees.
    camera.transform.LookAt(centre.transform.Position() + glm::vec3(0.0f, 4.5f, 0.0f));
    camera.AddComponent<game::RotateCamers>().GO = &centre;
}

}  // namespace content
