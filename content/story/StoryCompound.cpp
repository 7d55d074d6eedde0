/*
 * Builds the night compound of the story mission out of boxes and small props, in metres with y
 * up. Build makes one set of materials, then the ground, walls, buildings, props, lamps, ladders,
 * guards, goals and spawner, and adds the nav mesh surface once these stand. Span and Building
 * turn ground rectangles into calls of Block, which makes the object. ApplyNightLook is separate
 * and sets the sky, moon and stars. The player's route over roofs and ladders rests on numbers
 * that match between functions, so a wall, its ladder and the goal behind it have to move
 * together.
 */
#include "content/story/StoryCompound.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/looks/SurfaceLibrary.h"
#include "content/npc/SoldierTemplates.h"
#include "content/scenes/OutdoorLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/npc/SoldierDifficulty.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/services/MinimapMarker.h"
#include "game/npc/EnemyCharacterController.h"
#include "game/npc/Patrol_Node.h"
#include "game/player/LadderFps.h"
#include "game/story/StoryGoal.h"

namespace content {

namespace {

using engine::Mesh;
using engine::SceneObject;
using engine::World;
using MaterialPtr = engine::MaterialPtr;

// The compound's inner faces: x -32..32, z -26..26; walls 0.8 thick outside that.
constexpr float kWallHeight = 4.0f;
// Walls grow outward from the inner faces: the south wall's outer face is at z -26.8, which is
// where its ladder stands.
constexpr float kWall = 0.8f;
constexpr float kHalfX = 32.0f;
constexpr float kHalfZ = 26.0f;
// The command house's roof hatch, over its ladder.
constexpr float kHatchX0 = 10.7f, kHatchX1 = 12.1f, kHatchZ0 = 18.0f, kHatchZ1 = 19.3f;
// The house walls are 4 high and the roof slabs on them 0.2 thick, so feet stand at 4.2. Both of
// the house's ladders use this as their height.
constexpr float kHouseRoof = 4.2f;
// Guards see less far at night than the campaign's soldiers by day.
constexpr float kNightSight = 24.0f;

// With `lit` false the material shows its plain colour whatever light falls on it, which is how
// windows, bulbs and the moon stay bright at night.
MaterialPtr Paint(const char* name, glm::vec4 color, bool lit = true) {
    auto m = std::make_shared<engine::Material>(name, color);
    m->SetLit(lit);
    return m;
}

// A made surface mapped in world space: the compound is static.
MaterialPtr Surfaced(content::Surface surface, const char* name, glm::vec4 tint,
                     float repeatsPerMetre) {
    // The last number is repeats for each metre: grass at 0.25 repeats once in 4 m. Because the
    // mapping follows the world and not the box, a long wall and a short one show the same grain.
    return content::SurfaceLibrary::Make(surface, name, tint, repeatsPerMetre);
}

// One set of materials for the whole compound, filled by the member initialisers when Build makes
// it and passed on by const reference, so parts of the same kind share one material.
struct Palette {
    MaterialPtr grass =
        Surfaced(content::Surface::Grass, "Night Grass", {0.5f, 0.55f, 0.5f, 1}, 0.25f);
    MaterialPtr dirt =
        Surfaced(content::Surface::DirtRoad, "Yard Dirt", {0.8f, 0.8f, 0.8f, 1}, 0.3f);
    MaterialPtr wall =
        Surfaced(content::Surface::Concrete, "Compound Wall", {0.85f, 0.84f, 0.8f, 1}, 0.4f);
    MaterialPtr building =
        Surfaced(content::Surface::Plaster, "Plaster", {0.68f, 0.6f, 0.5f, 1}, 0.5f);
    MaterialPtr roof = Paint("Tar Roof", {0.3f, 0.3f, 0.33f, 1});
    MaterialPtr metal =
        Surfaced(content::Surface::Metal, "Painted Steel", {0.3f, 0.34f, 0.36f, 1}, 0.8f);
    MaterialPtr rust = Paint("Rust", {0.5f, 0.3f, 0.18f, 1});
    MaterialPtr crate =
        Surfaced(content::Surface::CrateWood, "Crate Wood", {0.85f, 0.8f, 0.75f, 1}, 0.8f);
    MaterialPtr sandbag =
        Surfaced(content::Surface::Sandbag, "Sandbag", {0.8f, 0.8f, 0.8f, 1}, 0.9f);
    // Unlit, so the pane looks lit from within although the window itself casts no light.
    MaterialPtr glow = Paint("Lit Window", {1.0f, 0.76f, 0.42f, 1}, false);
    MaterialPtr dark = Paint("Dark Window", {0.04f, 0.05f, 0.07f, 1});
    MaterialPtr bulb = Paint("Lamp Bulb", {1.0f, 0.9f, 0.7f, 1}, false);
    MaterialPtr flare = Paint("Flare", {1.0f, 0.2f, 0.12f, 1}, false);
    MaterialPtr bark = Paint("Bark", {0.14f, 0.1f, 0.07f, 1});
    MaterialPtr leaves = Paint("Pine", {0.05f, 0.09f, 0.06f, 1});
    MaterialPtr paper = Paint("Intel Folder", {0.85f, 0.2f, 0.12f, 1});
};

// The size becomes the object's scale, and the collider, left at its default size, is scaled along
// with the mesh. With `solid` false the box is only seen; with a null material it is only felt,
// which the boundaries use. Children would inherit the scale, so nothing is hung under a block.
SceneObject& Block(World& world, SceneObject& parent, std::string name, glm::vec3 centre,
                   glm::vec3 size, const MaterialPtr& material, bool solid = true) {
    SceneObject& o = world.CreateObject(std::move(name), &parent);
    o.transform.SetPosition(centre);
    o.transform.SetLocalScale(size);
    if (solid) o.AddComponent<engine::BoxCollider>();
    if (material) o.AddComponent<engine::MeshRenderer>(Mesh::Box(), material);
    return o;
}

// A box from (x0, z0) to (x1, z1), `height` tall, standing on the ground.
SceneObject& Span(World& world, SceneObject& parent, std::string name, float x0, float x1, float z0,
                  float z1, float height, const MaterialPtr& material, float base = 0.0f) {
    // The yard's first sandbags, x -2 to 2.5, z -16.5 to -15.7 and 1.1 high, get the centre (0.25,
    // 0.55, -16.1) and the size (4.5, 1.1, 0.8). x0 must be below x1 and z0 below z1, or the size
    // turns negative. `base` lifts the underside, as for the house's roof.
    return Block(world, parent, std::move(name),
                 {(x0 + x1) * 0.5f, base + height * 0.5f, (z0 + z1) * 0.5f},
                 {x1 - x0, height, z1 - z0}, material);
}

// Windows along one face: `face` 0 south, 1 north, 2 west, 3 east; lit ones glow.
void Windows(World& world, SceneObject& parent, const Palette& p, float x0, float x1, float z0,
             float z1, int face, float y, const std::vector<bool>& lit) {
    const int n = static_cast<int>(lit.size());
    for (int i = 0; i < n; ++i) {
        // The face is cut into equal slices, one for each entry of `lit`, with a window in the
        // middle of each. Five entries on the barracks, x -30 to -14, give slices of 3.2 m, so the
        // first has t 0.1 and stands at x -28.4. An empty list makes no windows.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        glm::vec3 at, size;
        if (face < 2) {
            // The pane is 0.06 thick and centred 0.03 out, so its back touches the wall and its
            // front stands proud of it; level with the wall, the two surfaces would flicker.
            at = {x0 + (x1 - x0) * t, y, face == 0 ? z0 - 0.03f : z1 + 0.03f};
            size = {1.0f, 0.8f, 0.06f};
        } else {
            at = {face == 2 ? x0 - 0.03f : x1 + 0.03f, y, z0 + (z1 - z0) * t};
            size = {0.06f, 0.8f, 1.0f};
        }
        Block(world, parent, "Window", at, size, lit[static_cast<std::size_t>(i)] ? p.glow : p.dark,
              false);
    }
}

// A solid building with a tar roof (its top is walkable).
void Building(World& world, SceneObject& parent, const Palette& p, const char* name, float x0,
              float x1, float z0, float z1, float height) {
    // The body is what carries weight: its collider ends at `height`. The roof is a skin 0.02
    // thick without a collider, drawn just above that and held in by 0.02 on each side so that its
    // edges do not coincide with the walls.
    Span(world, parent, name, x0, x1, z0, z1, height, p.building);
    // Beside the body, not under it: a child would take on the body's scale.
    Block(world, parent, std::string(name) + " Roof",
          {(x0 + x1) * 0.5f, height + 0.01f, (z0 + z1) * 0.5f},
          {x1 - x0 - 0.04f, 0.02f, z1 - z0 - 0.04f}, p.roof, false);
}

SceneObject& Lamp(World& world, SceneObject& parent, const Palette& p, const char* name,
                  glm::vec3 at, glm::vec4 color, float range, float intensity, bool pole) {
    SceneObject& o = world.CreateObject(name, &parent);
    o.transform.SetPosition(at);
    auto& light = o.AddComponent<engine::Light>(engine::Light::Type::Point);
    light.SetColor(color);
    light.SetRange(range);
    light.SetIntensity(intensity);
    engine::ModelBuilder b(o);
    b.Part("Bulb", Mesh::Sphere(), p.bulb, {0.0f, 0.0f, 0.0f}, glm::vec3(0.22f));
    b.Part("Shade", Mesh::Cylinder(), p.metal, {0.0f, 0.16f, 0.0f}, {0.45f, 0.05f, 0.45f});
    if (pole) {
        // The pole reaches from the ground to the bulb: the yard lamp at 5.5 gets a box 5.5 tall
        // centred at 2.75. It is placed in world space beside the lamp, and as a block it is
        // solid.
        Block(world, parent, std::string(name) + " Pole", {at.x, at.y * 0.5f, at.z},
              {0.16f, at.y, 0.16f}, p.metal);
    }
    return o;
}

// A ladder against a face: its root stands at the foot of the face, its forward pointing out
// to where a climber stands. The markers lie on the climber's line, 0.45 m out.
void Ladder(World& world, SceneObject& parent, const Palette& p, const char* name, glm::vec3 foot,
            float yaw, float height) {
    // Everything below is laid out in the ladder's own space, with y up and z out from the face. A
    // yaw of 0 faces +z, 90 faces +x, 180 faces -z and -90 faces -x.
    SceneObject& root = world.CreateObject(name, &parent);
    // The trigger volume stands a metre out into open air, so it must not stop rays that pass the
    // ladder.
    root.SetLayer(engine::Layers::kIgnoreRaycast);
    root.transform.SetPosition(foot);
    root.transform.SetEulerAngles({0.0f, yaw, 0.0f});
    engine::ModelBuilder b(root);
    for (float x : {-0.26f, 0.26f}) {
        // The rails run from the ground to 0.3 above the climb, so a ladder of 4 m has rails up to
        // 4.3.
        b.Part("Rail", Mesh::Box(), p.rust, {x, height * 0.5f + 0.15f, 0.12f},
               {0.06f, height + 0.3f, 0.06f});
    }
    // Rungs every 0.32 m from 0.3 up: a height of 4 gives 12, the last at 3.82, and 4.2 gives 13,
    // the last at 4.14.
    for (float y = 0.3f; y < height + 0.1f; y += 0.32f)
        b.Part("Rung", Mesh::Box(), p.rust, {0.0f, y, 0.12f}, {0.52f, 0.04f, 0.04f});
    SceneObject& bottom = world.CreateObject("Ladder Bottom", &root);
    bottom.transform.SetLocalPosition({0.0f, 0.0f, 0.45f});
    SceneObject& top = world.CreateObject("Ladder Top", &root);
    top.transform.SetLocalPosition({0.0f, height, 0.45f});
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // The box goes from the foot to 0.3 above the top and from the face to 1 m out, so the
    // climber's line at 0.45 lies inside it all the way up.
    trigger.center = {0.0f, (height + 0.3f) * 0.5f, 0.5f};
    trigger.size = {1.1f, height + 0.3f, 1.0f};
    auto& ladder = root.AddComponent<game::LadderFps>();
    ladder.ladderBottom = &bottom;
    ladder.ladderTop = &top;
}

// An army truck under a canvas, its cab toward +Z.
void CanvasTruck(SceneObject& root, const Palette& p) {
    // Only the look of a truck is made here. A caller that wants it solid adds a collider to
    // `root`, as YardProps does.
    engine::ModelBuilder m(root);
    auto body = Paint("Truck", {0.26f, 0.3f, 0.2f, 1.0f});
    auto canvas = Paint("Canvas", {0.4f, 0.38f, 0.28f, 1.0f});
    m.Part("Cab", Mesh::Box(), body, {0.0f, 1.3f, 1.9f}, {2.2f, 1.6f, 1.6f});
    m.Part("Windscreen", Mesh::Box(), p.dark, {0.0f, 1.6f, 2.71f}, {1.9f, 0.6f, 0.04f});
    m.Part("Bed", Mesh::Box(), body, {0.0f, 1.2f, -0.9f}, {2.3f, 1.0f, 3.6f});
    m.Part("Canvas", Mesh::Box(), canvas, {0.0f, 2.1f, -0.9f}, {2.2f, 0.9f, 3.5f});
    auto tyre = Paint("Tyre", {0.07f, 0.07f, 0.07f, 1.0f});
    // Three axles of two wheels. The roll of 90 degrees turns each cylinder's axis along x, and
    // the centre at 0.45, half of the 0.9 across, lets the wheel touch the ground.
    for (float z : {1.9f, -0.2f, -1.8f}) {
        for (float x : {-1.1f, 1.1f})
            m.Part("Wheel", Mesh::Cylinder(), tyre, {x, 0.45f, z}, {0.9f, 0.2f, 0.9f}, {0, 0, 90});
    }
}

// The nodes are numbered from 1 in the order given, with the y of each point used as world z. The
// PatrolRoute is added last, when its nodes already exist as children.
framework::PatrolRoute& Route(World& world, SceneObject& parent, const std::string& name,
                              const std::vector<glm::vec2>& points) {
    SceneObject& root = world.CreateObject(name, &parent);
    int n = 0;
    for (glm::vec2 point : points) {
        SceneObject& node = world.CreateObject("Patrol Node " + std::to_string(++n), &root);
        node.transform.SetPosition({point.x, 0.0f, point.y});
        node.AddComponent<game::Patrol_Node>();
    }
    return root.AddComponent<framework::PatrolRoute>();
}

// A guard walking `route` (a loop), or standing watch where it stands when it has none.
void Guard(World& world, SceneObject& parent, const char* name, glm::vec2 at, float yaw,
           const std::vector<glm::vec2>& route) {
    SceneObject& guard =
        SoldierTemplates::Build(world, &parent, framework::SoldierDifficulty::Recruit(), false);
    guard.SetName(name);
    guard.transform.SetPosition({at.x, 0.0f, at.y});
    guard.transform.SetEulerAngles({0.0f, yaw, 0.0f});
    if (auto* agent = guard.GetComponent<framework::TacticalAgent>()) {
        agent->sightRange = kNightSight;
        // An empty list and a route exclude each other: a guard either keeps watch or is given a
        // patrol.
        agent->standWatch = route.empty();
        // The route hangs under the same parent as the guard and not under the guard itself; as
        // children of the guard, its nodes would move along with every step.
        if (!route.empty())
            agent->patrolRoute = &Route(world, parent, std::string(name) + " Route", route);
    }
    auto& drop = guard.AddComponent<game::EnemyCharacterController>();
    drop.gunItem = "Props/Dropped Rifle";
    drop.gunObj = guard.FindChild("Model/Gun");
}

SceneObject& Goal(World& world, SceneObject& parent, const char* name, glm::vec3 at, float radius,
                  game::StoryGoal::Kind kind) {
    SceneObject& o = world.CreateObject(name, &parent);
    o.transform.SetPosition(at);
    // The sphere reaches in every direction from `at`, so for a goal set at ground level just its
    // upper half is of use.
    auto& trigger = o.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = radius;
    o.AddComponent<game::StoryGoal>().kind = kind;
    o.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Pickup;
    return o;
}

void Perimeter(World& world, SceneObject& geometry, const Palette& p) {
    const float h = kWallHeight;
    const float outX = kHalfX + kWall, outZ = kHalfZ + kWall;
    // The south wall takes both corners, from x -32.8 to 32.8, and the east and west walls fit
    // between z -26 and 26, so the pieces meet without overlapping.
    Span(world, geometry, "South Wall", -outX, outX, -outZ, -kHalfZ, h, p.wall);
    Span(world, geometry, "East Wall", kHalfX, outX, -kHalfZ, kHalfZ, h, p.wall);
    Span(world, geometry, "West Wall", -outX, -kHalfX, -kHalfZ, kHalfZ, h, p.wall);
    // The north wall and its shut gate.
    Span(world, geometry, "North Wall W", -outX, -3.0f, kHalfZ, outZ, h, p.wall);
    Span(world, geometry, "North Wall E", 3.0f, outX, kHalfZ, outZ, h, p.wall);
    // Fills the 6 m gap between the two halves of the north wall. It is solid like every span, so
    // the gate is no way through; it lies 0.2 behind the wall's faces and ends 0.4 below its top.
    Span(world, geometry, "Gate", -3.0f, 3.0f, kHalfZ + 0.2f, kHalfZ + 0.6f, h - 0.4f, p.metal);
    // The posts cover x 3 to 3.8 on either side, hiding the ends of the wall, and rise 0.8 above
    // it.
    for (float x : {-3.4f, 3.4f})
        Span(world, geometry, "Gate Post", x - 0.4f, x + 0.4f, kHalfZ - 0.2f, outZ + 0.2f, h + 0.8f,
             p.wall);
}

void Buildings(World& world, SceneObject& geometry, const Palette& p) {
    // The barracks stand against the south wall's inner face at z -26 and are as high as the wall,
    // so the top of the wall leads straight onto this roof.
    Building(world, geometry, p, "Barracks", -30.0f, -14.0f, -26.0f, -18.0f, 4.0f);
    // The rectangle has to repeat the building's own, since the windows are placed from it and not
    // from the building.
    Windows(world, geometry, p, -30.0f, -14.0f, -26.0f, -18.0f, 1, 2.2f,
            {true, false, false, true, false});
    Building(world, geometry, p, "Warehouse", -30.0f, -16.0f, -4.0f, 10.0f, 6.0f);
    Windows(world, geometry, p, -30.0f, -16.0f, -4.0f, 10.0f, 3, 4.2f, {false, true, false, false});
    Windows(world, geometry, p, -30.0f, -16.0f, -4.0f, 10.0f, 0, 4.2f, {false, false, true});
    Building(world, geometry, p, "Generator Shed", 18.0f, 23.0f, -8.0f, -3.0f, 3.0f);
    // Its east side is the inner face of the east wall and its height is the wall's, so this roof
    // is the way over to the extraction.
    Building(world, geometry, p, "Garage", 25.0f, 32.0f, 6.0f, 20.0f, 4.0f);
    Windows(world, geometry, p, 25.0f, 32.0f, 6.0f, 20.0f, 2, 2.2f, {true, false, false});

    // The command house is hollow and shut: four walls, a barred door, and a roof with a
    // hatch, under which a ladder stands against a partition.
    SceneObject& house = world.CreateObject("Command House", &geometry);
    const float x0 = 2.0f, x1 = 14.0f, z0 = 12.0f, z1 = 22.0f, h = 4.0f, t = 0.4f;
    Span(world, house, "Wall N", x0, x1, z1 - t, z1, h, p.building);
    Span(world, house, "Wall W", x0, x0 + t, z0, z1, h, p.building);
    Span(world, house, "Wall E", x1 - t, x1, z0, z1, h, p.building);
    Span(world, house, "Wall S", x0, x1, z0, z0 + t, h, p.building);
    // A flat panel without a collider, laid on the unbroken south wall: there is no opening behind
    // it, which leaves the hatch as the one way in.
    Block(world, house, "Door", {7.6f, 1.2f, z0 - 0.03f}, {1.8f, 2.4f, 0.06f}, p.metal, false);
    // The hatch: x kHatchX0..kHatchX1, z kHatchZ0..kHatchZ1; the roof in four pieces round it.
    Span(world, house, "Roof W", x0, kHatchX0, z0, z1, 0.2f, p.roof, h);
    // The west and east pieces run the full depth of the house. The south and north pieces fill
    // just the strip between them, which leaves an opening of 1.4 by 1.3 m.
    Span(world, house, "Roof E", kHatchX1, x1, z0, z1, 0.2f, p.roof, h);
    Span(world, house, "Roof S", kHatchX0, kHatchX1, z0, kHatchZ0, 0.2f, p.roof, h);
    Span(world, house, "Roof N", kHatchX0, kHatchX1, kHatchZ1, z1, 0.2f, p.roof, h);
    // Its north face lies at z 18, the hatch's south edge, so the hatch ladder can lean on it. It
    // is 4 high and so reaches the underside of the roof.
    Span(world, house, "Partition", kHatchX0 - 0.1f, kHatchX1 + 0.1f, kHatchZ0 - 0.3f, kHatchZ0, h,
         p.building);
    Span(world, house, "Floor", x0 + t, x1 - t, z0 + t, z1 - t, 0.05f, p.dirt);
    Windows(world, geometry, p, x0, x1, z0, z1, 0, 2.1f, {true, false, false, true});
    Windows(world, geometry, p, x0, x1, z0, z1, 2, 2.1f, {false, true});
    // The intel goal sits at the middle of this table, x 5.4 and z 19.8, and at its height of 0.8;
    // the two have to be moved together.
    Span(world, house, "Table", 4.0f, 6.8f, 19.0f, 20.6f, 0.8f, p.crate);
    Span(world, house, "Cabinet", 12.8f, 13.5f, 13.0f, 15.4f, 1.9f, p.metal);
}

void YardProps(World& world, SceneObject& geometry, const Palette& p) {
    // `at` is the middle of the crate's foot, not its centre; the loop below lifts it by half the
    // size.
    struct Crate {
        glm::vec3 at;
        float size;
    };
    // The third crate has its foot at 1.3, the size of the first two, and stands midway between
    // them, so it rests on both.
    for (const Crate& c : {Crate{{-6.0f, 0.0f, -6.0f}, 1.3f}, Crate{{-4.6f, 0.0f, -6.2f}, 1.3f},
                           Crate{{-5.3f, 1.3f, -6.1f}, 1.2f}, Crate{{4.0f, 0.0f, -9.0f}, 1.2f},
                           Crate{{-24.0f, 0.0f, -12.0f}, 1.3f}, Crate{{-20.0f, 0.0f, -8.0f}, 1.1f},
                           Crate{{16.0f, 0.0f, 8.0f}, 1.3f}, Crate{{17.3f, 0.0f, 8.2f}, 1.3f},
                           Crate{{22.0f, 0.0f, 16.0f}, 1.2f}}) {
        Block(world, geometry, "Crate", c.at + glm::vec3(0.0f, c.size * 0.5f, 0.0f),
              glm::vec3(c.size), p.crate);
    }
    Span(world, geometry, "Sandbags", -2.0f, 2.5f, -16.5f, -15.7f, 1.1f, p.sandbag);
    Span(world, geometry, "Sandbags", 9.0f, 9.8f, 2.0f, 6.0f, 1.1f, p.sandbag);
    Span(world, geometry, "Fuel Drums", 23.2f, 24.2f, -7.6f, -4.0f, 1.2f, p.rust);
    SceneObject& truck = world.CreateObject("Yard Truck", &geometry);
    truck.transform.SetPosition({-9.0f, 0.0f, 17.0f});
    truck.transform.SetEulerAngles({0.0f, 20.0f, 0.0f});
    CanvasTruck(truck, p);
    // One box for the whole truck, in the truck's own space, so it turns with it. It is 5.5 long
    // and so covers the cab's front at 2.7 and the bed's end at -2.7; centred at half its height,
    // it stands on the ground.
    auto& body = truck.AddComponent<engine::BoxCollider>();
    body.size = {2.4f, 2.6f, 5.5f};
    body.center = {0.0f, 1.3f, 0.0f};
}

void Lights(World& world, SceneObject& root, const Palette& p) {
    SceneObject& lights = world.CreateObject("Lights", &root);
    const glm::vec4 sodium{1.0f, 0.72f, 0.4f, 1.0f}, warm{1.0f, 0.82f, 0.58f, 1.0f},
        cold{0.7f, 0.85f, 1.0f, 1.0f};
    Lamp(world, lights, p, "Gate Lamp", {0.0f, 4.8f, 25.2f}, sodium, 15.0f, 1.4f, false);
    Lamp(world, lights, p, "Yard Lamp", {-2.0f, 5.5f, -4.0f}, sodium, 20.0f, 1.4f, true);
    // Lamps on a building hang 0.4 out from its face: this one is at z 11.6 before the house's
    // south wall at z 12. Moving a building means moving its lamp. The two numbers after the
    // colour are range and intensity.
    Lamp(world, lights, p, "Door Lamp", {7.6f, 3.3f, 11.6f}, warm, 9.0f, 1.3f, false);
    Lamp(world, lights, p, "House Lamp", {6.0f, 3.3f, 17.0f}, warm, 8.0f, 1.2f, false);
    Lamp(world, lights, p, "Garage Lamp", {24.6f, 3.5f, 9.0f}, sodium, 10.0f, 1.1f, false);
    Lamp(world, lights, p, "Barracks Lamp", {-24.0f, 3.4f, -17.6f}, warm, 10.0f, 1.0f, false);
    Lamp(world, lights, p, "Shed Lamp", {20.5f, 3.4f, -2.6f}, cold, 8.0f, 1.1f, false);
    Lamp(world, lights, p, "Warehouse Lamp", {-23.0f, 5.4f, -4.4f}, sodium, 12.0f, 1.1f, false);
}

void Guards(World& world, SceneObject& root) {
    SceneObject& guards = world.CreateObject("Guards", &root);
    // Each walking guard starts on the first point of its route and already faces the second, so
    // it has no way to walk or turn to make before the loop begins.
    Guard(world, guards, "West Yard Guard", {-27.0f, -15.0f}, 90.0f,
          {{-27.0f, -15.0f}, {-17.0f, -15.0f}, {-17.0f, -8.0f}, {-27.0f, -8.0f}});
    Guard(world, guards, "Yard Guard", {-6.0f, -13.0f}, 90.0f,
          {{-6.0f, -13.0f}, {10.0f, -13.0f}, {10.0f, 1.0f}, {-6.0f, 1.0f}});
    // With no route this guard stands watch, its back to the gate and looking south into the yard.
    Guard(world, guards, "Gate Guard", {-1.5f, 22.0f}, 180.0f, {});
    // A loop of two points is a walk to and fro, here along the house's south side and past the
    // door.
    Guard(world, guards, "Door Guard", {3.5f, 9.0f}, 90.0f, {{3.5f, 9.0f}, {13.0f, 9.0f}});
    // The loop runs right round the generator shed and its fuel drums.
    Guard(world, guards, "Shed Guard", {14.0f, -15.0f}, 90.0f,
          {{14.0f, -15.0f}, {27.0f, -15.0f}, {27.0f, 3.0f}, {14.0f, 3.0f}});
}

void Surroundings(World& world, SceneObject* parent, const Palette& p) {
    SceneObject& around = world.CreateObject("Surroundings", parent);
    // Pines in a loose ring beyond the cleared ground; placed by a fixed pattern.
    for (int i = 0; i < 28; ++i) {
        // Each tree turns about 137.5 degrees on from the last, which spreads them round the
        // circle without forming rows.
        const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle
        // The distance stays from 52 to just under 66: for i = 2, 14.6 wraps round at 14 to 0.6
        // and gives 52.6. The x below is stretched by a tenth, as the cleared ground is wider that
        // way.
        const float r = 52.0f + std::fmod(static_cast<float>(i) * 7.3f, 14.0f);
        const glm::vec3 at{std::cos(angle) * r * 1.1f, 0.0f, std::sin(angle) * r};
        SceneObject& tree = world.CreateObject("Pine", &around);
        tree.transform.SetPosition(at);
        // The size runs from 0.8 to just under 1.4 and scales both heights and widths, so a small
        // pine keeps the shape of a tall one.
        const float s = 0.8f + std::fmod(static_cast<float>(i) * 0.37f, 0.6f);
        engine::ModelBuilder b(tree);
        b.Part("Trunk", Mesh::Cylinder(), p.bark, {0.0f, 1.5f * s, 0.0f},
               {0.4f * s, 1.5f * s, 0.4f * s});
        b.Part("Crown", Mesh::Sphere(), p.leaves, {0.0f, 4.2f * s, 0.0f},
               {3.2f * s, 5.0f * s, 3.2f * s});
    }
    // Its top is at -0.02, just under the cleared ground's top at 0, so the nearer ground covers
    // it without flicker.
    Block(world, around, "Far Ground", {0.0f, -0.12f, 0.0f}, {260.0f, 0.2f, 260.0f}, p.grass);
}

}  // namespace

void StoryCompound::ApplyNightLook(World& world, SceneObject& parent) {
    const OutdoorLook look{.skyName = "Night Sky",
                           .skyTop = {0.015f, 0.025f, 0.07f, 1.0f},
                           .skyHorizon = {0.12f, 0.15f, 0.25f, 1.0f},
                           .skyGround = {0.04f, 0.05f, 0.07f, 1.0f},
                           .ambient = {0.17f, 0.2f, 0.3f},
                           .fogStart = 24.0f,
                           .fogEnd = 110.0f,
                           .fogColor = {0.08f, 0.1f, 0.16f, 1.0f},
                           .sunAngles = {40.0f, 30.0f, 0.0f},
                           .sunColor = {0.6f, 0.7f, 1.0f, 1.0f},
                           .sunIntensity = 0.5f,
                           .sunDisc = 0.0f,  // the moon is a prop of its own
                           .cloudCover = 0.35f,
                           .cloudColor = {0.1f, 0.12f, 0.18f, 1.0f}};
    look.Apply(world);
    // The light comes back by reference because its object is renamed here and its direction
    // places the moon below.
    engine::Light& moonlight = look.AddSun(world, &parent);
    moonlight.Object().SetName("Moonlight");
    // The moon itself, and a scatter of stars, beyond the fog.
    SceneObject& sky = world.CreateObject("Night Sky Props", &parent);
    auto moon = Paint("Moon", {0.86f, 0.88f, 0.8f, 1}, false);
    // The fog ends at 110 and the moon hangs at 280, so with fog on it would vanish into the fog's
    // colour; the same goes for the stars.
    moon->SetFogged(false);
    auto star = Paint("Star", {0.75f, 0.8f, 0.9f, 1}, false);
    star->SetFogged(false);
    // The light shines along its forward direction, so the moon stands the opposite way. Taken
    // from the light, the visible moon keeps agreeing with the shadows when the angles are
    // changed.
    const glm::vec3 towardMoon = -moonlight.GetTransform().Forward();
    SceneObject& disc = world.CreateObject("Moon", &sky);
    // Measured from the world's origin. The stars are set at 290, so they lie behind the moon and
    // not in front of it.
    disc.transform.SetPosition(towardMoon * 280.0f);
    disc.transform.SetLocalScale(glm::vec3(11.0f));
    disc.AddComponent<engine::MeshRenderer>(Mesh::Sphere(), moon);
    for (int i = 0; i < 60; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;
        // The height of the direction stays from 0.25 to just under 0.95, which keeps stars off
        // the horizon and away from straight overhead. The sideways part is the root of 1 - up *
        // up, so that d has length 1: i = 1 gives up 0.683 and 0.731 sideways.
        const float up = 0.25f + 0.7f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const glm::vec3 d{std::cos(a) * std::sqrt(1.0f - up * up), up,
                          std::sin(a) * std::sqrt(1.0f - up * up)};
        Block(world, sky, "Star", d * 290.0f, glm::vec3(0.6f + 0.5f * std::fmod(i * 0.3f, 1.0f)),
              star, false);
    }
}

SceneObject& StoryCompound::Build(World& world, SceneObject* parent) {
    const Palette p;
    SceneObject& root = world.CreateObject("StoryCompound", parent);
    SceneObject& geometry = world.CreateObject("Geometry", &root);
    // The cleared ground around the walls, and the yard inside them.
    Block(world, geometry, "Ground", {2.0f, -0.1f, -1.0f}, {96.0f, 0.2f, 84.0f}, p.grass);
    // A skin of dirt 0.01 thick over the ground, whose top is at 0. It has no collider, so feet
    // rest on the ground beneath it.
    Block(world, geometry, "Yard", {0.0f, 0.005f, 0.0f}, {kHalfX * 2.0f, 0.01f, kHalfZ * 2.0f},
          p.dirt, false);
    // Nobody walks off the cleared ground.
    const float bx = 50.0f, bz = 43.0f;
    // Without a material these four boxes are solid but unseen. The cleared ground is centred on x
    // 2, z -1, which is why the numbers are not the same on opposite sides.
    Block(world, geometry, "Boundary N", {2.0f, 2.0f, bz}, {96.0f, 4.0f, 0.5f}, nullptr);
    Block(world, geometry, "Boundary S", {2.0f, 2.0f, -bz - 2.0f}, {96.0f, 4.0f, 0.5f}, nullptr);
    Block(world, geometry, "Boundary E", {bx, 2.0f, -1.0f}, {0.5f, 4.0f, 84.0f}, nullptr);
    Block(world, geometry, "Boundary W", {-bx + 4.0f, 2.0f, -1.0f}, {0.5f, 4.0f, 84.0f}, nullptr);

    Perimeter(world, geometry, p);
    Buildings(world, geometry, p);
    YardProps(world, geometry, p);
    Lights(world, root, p);

    SceneObject& ladders = world.CreateObject("Ladders", &root);
    const float out = kWall;
    // The way in starts here, up the outer face of the south wall. From its top the barracks roof
    // is level, and the next ladder leads down the north side of that roof into the yard.
    Ladder(world, ladders, p, "Ladder South Wall", {-22.0f, 0.0f, -kHalfZ - out}, 180.0f,
           kWallHeight);
    Ladder(world, ladders, p, "Ladder Barracks", {-19.0f, 0.0f, -18.0f}, 0.0f, 4.0f);
    // Up the outside of the house's east face to the roof; the hatch ladder then goes down inside.
    Ladder(world, ladders, p, "Ladder House", {14.0f, 0.0f, 15.0f}, 90.0f, kHouseRoof);
    // Stands in the middle of the hatch's width, x 11.4, against the partition and facing north.
    // The climber's line, 0.45 out, is at z 18.45 and so passes through the opening between 18 and
    // 19.3.
    Ladder(world, ladders, p, "Ladder Hatch", {(kHatchX0 + kHatchX1) * 0.5f, 0.0f, kHatchZ0}, 0.0f,
           kHouseRoof);
    // The way out: up the garage's west face, over its roof to the wall, and down the next ladder
    // on the far side. Both stand at z 13, the z of the extraction as well.
    Ladder(world, ladders, p, "Ladder Garage", {25.0f, 0.0f, 13.0f}, -90.0f, 4.0f);
    Ladder(world, ladders, p, "Ladder East Wall", {kHalfX + out, 0.0f, 13.0f}, 90.0f, kWallHeight);

    Guards(world, root);

    SceneObject& goals = world.CreateObject("Goals", &root);
    // The radius of 1.3 reaches to z 18.5, half a metre past the table's south edge, so the player
    // can touch the goal from beside the table.
    SceneObject& intel =
        Goal(world, goals, "Intel", {5.4f, 0.8f, 19.8f}, 1.3f, game::StoryGoal::Kind::Intel);
    engine::ModelBuilder folder(intel);
    folder.Part("Folder", Mesh::Box(), p.paper, {0.0f, 0.03f, 0.0f}, {0.42f, 0.05f, 0.32f},
                {0.0f, 15.0f, 0.0f});
    folder.Part("Laptop", Mesh::Box(), p.metal, {-0.6f, 0.02f, 0.1f}, {0.4f, 0.03f, 0.3f});
    // The sphere covers x 36.4 to 41.6, clear of the wall's outer face at 32.8, so coming down the
    // ladder does not yet end the mission. StoryScene finds this object by the path
    // "Goals/Extraction".
    SceneObject& exit = Goal(world, goals, "Extraction", {39.0f, 0.0f, 13.0f}, 2.6f,
                             game::StoryGoal::Kind::Extraction);
    SceneObject& jeep = world.CreateObject("Extraction Truck", &exit);
    jeep.transform.SetLocalPosition({3.5f, 0.0f, 0.0f});
    CanvasTruck(jeep, p);
    // Stands at the goal's own centre, where its red light marks the spot to reach in the dark.
    SceneObject& flare = world.CreateObject("Flare", &exit);
    flare.transform.SetLocalPosition({0.0f, 0.3f, 0.0f});
    auto& flareLight = flare.AddComponent<engine::Light>(engine::Light::Type::Point);
    flareLight.SetColor({1.0f, 0.25f, 0.15f, 1.0f});
    flareLight.SetRange(9.0f);
    flareLight.SetIntensity(1.6f);
    engine::ModelBuilder(flare).Part("Stick", Mesh::Cylinder(), p.flare, {0.0f, 0.0f, 0.0f},
                                     {0.08f, 0.2f, 0.08f});

    // On the same x as the south wall's ladder and about 10 m short of it, unturned and so facing
    // north to the wall. It is a direct child of the root, where StoryScene looks for it by name.
    SceneObject& spawn = world.CreateObject("PlayerSpawner", &root);
    spawn.SetTag("PlayerSpawner");
    spawn.transform.SetPosition({-22.0f, 0.0f, -37.0f});

    // Last, so its bake (in OnCreate, after every collider of the level exists) sees it all.
    root.AddComponent<engine::NavMeshSurface>();
    // Goes under the compound's parent, beside the root, so the trees are not among the children
    // of the object that holds the nav mesh surface.
    Surroundings(world, parent, p);
    return root;
}

// Stores just a function under kPath; the compound is built when that path is instantiated, as
// StoryScene does.
void StoryCompound::Register(World& world) {
    world.templates.Register(std::string(kPath), [](World& w, SceneObject* parent) -> SceneObject& {
        return Build(w, parent);
    });
}

}  // namespace content
