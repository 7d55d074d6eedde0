/*
 * Turns a parsed level map into scene objects. Build lays the floor, boundary, walls and cover
 * first, then walks the map's placements to make crates, spawn markers and goals, handing
 * soldiers, pickups and explosives to the functions in the LevelKit, and places hostages once all
 * goals are known. Every box goes through Block, which also feeds one shared StaticGeometry that
 * is baked after the last box. The navigation surface is added at the very end. A kit function
 * that is not set costs a warning and the thing it would have made, not the level.
 */
#include "content/levels/LevelBuilder.h"

#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "content/looks/SurfaceLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticGeometry.h"
#include "framework/damage/ImpactSurface.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::World;

using Hit = framework::ImpactSurface::Kind;

// The materials of one environment, chosen once per level and shared by all its boxes.
struct Palette {
    engine::MaterialPtr floor, wall, crate, cover;
    Hit floorHit, wallHit;  // what a round throws up from them (crates splinter, cover is sand)
};

// One material per surface kind of the legend: ground, wall, crate, cover. Static geometry
// maps in world space; a crate shows one whole face of planks per side.
Palette PaletteFor(const std::string& environment, float crateSide) {
    using content::Surface;
    using content::SurfaceLibrary;
    // Only the exact word "snow" selects the winter set; any other environment gets the forest
    // one.
    const bool snow = environment == "snow";
    Palette p;
    p.floor = snow ? SurfaceLibrary::Make(Surface::Snow, "SnowGround", glm::vec4(1), 0.2f)
                   : SurfaceLibrary::Make(Surface::Grass, "ForestGround", glm::vec4(1), 0.25f);
    p.wall = snow ? SurfaceLibrary::Make(Surface::Concrete, "SnowConcrete",
                                         glm::vec4(0.92f, 0.94f, 0.98f, 1), 0.4f)
                  : SurfaceLibrary::Make(Surface::Brick, "ForestBrick", glm::vec4(1), 0.8f);
    // A scale of one over the side fits the texture once across a face: with a side of 1.3 the
    // scale is about 0.77, and 1.3 times that is 1.
    p.crate = SurfaceLibrary::Make(Surface::CrateWood, snow ? "SnowCrate" : "ForestCrate",
                                   snow ? glm::vec4(0.85f, 0.85f, 0.88f, 1) : glm::vec4(1),
                                   1.0f / crateSide, engine::Material::Mapping::Object);
    // The box is centred on its origin, so its faces run from -0.5 to 0.5 in texture units; half a
    // unit of offset turns that into 0 to 1 and keeps the texture's seam off the middle of the
    // face.
    p.crate->SetMainTextureOffset({0.5f, 0.5f});
    p.cover = SurfaceLibrary::Make(Surface::Sandbag, snow ? "SnowSandbag" : "ForestSandbag",
                                   snow ? glm::vec4(0.95f, 0.95f, 0.97f, 1) : glm::vec4(1), 0.9f);
    p.floorHit = snow ? Hit::Snow : Hit::Dirt;
    p.wallHit = snow ? Hit::Stone : Hit::Brick;
    return p;
}

// A static box: a collider marked static (placed once: the physics steps do not read it
// again) and, when visible, its surface: merged into the level's static geometry, or (a crate,
// whose planks are mapped on the box itself) a static renderer of its own that still shades
// its neighbours.
SceneObject& Block(World& world, SceneObject& parent, const std::string& name, glm::vec3 centre,
                   glm::vec3 size, const engine::MaterialPtr& material, Hit hit,
                   engine::StaticGeometry& merged) {
    SceneObject& o = world.CreateObject(name, &parent);
    framework::ImpactSurface::Mark(o, hit);
    o.transform.SetPosition(centre);
    o.transform.SetLocalScale(size);
    // Added after position and scale are set, because a static collider is not read again: moving
    // the object later would leave the collider behind.
    o.AddComponent<engine::BoxCollider>().SetStatic(true);
    // Without a material the box is an unseen obstacle: it has a collider and an impact kind but
    // adds nothing to the merged surfaces. The boundary walls use this.
    if (!material) return o;
    if (material->GetMapping() == engine::Material::Mapping::World) {
        merged.AddBox(centre, size, material);
    } else {
        o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material).SetStatic(true);
        merged.AddOccluder(centre, size);
    }
    return o;
}

// Heading in degrees about the vertical axis, with height ignored: 0 looks along +Z and 90 along
// +X. From (0, 0, 0) to (5, 0, 5) it gives 45. When both points share a spot there is no
// direction, and the result is 0.
float YawTowards(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    if (std::abs(d.x) < 1e-4f && std::abs(d.z) < 1e-4f) return 0.0f;
    return glm::degrees(std::atan2(d.x, d.z));
}

// Horizontal runs of one kind, merged down the rows when the same run repeats.
template <class Emit>
void MergedRuns(const LevelMap& map, MapKind kind, Emit&& emit) {
    // Holds the runs that reach down to the row just read. If columns 2 to 4 match in rows 1, 2
    // and 3, the run opens at 1 and comes out once as (2, 4, 1, 3). A run that changes width
    // starts a new box, so an L shape becomes two boxes that do not overlap.
    std::map<std::pair<int, int>, int> open;  // (first, last column) -> first row
    // Goes one row past the end on purpose: that pass finds no runs, so whatever is still open at
    // the last row is emitted.
    for (int r = 0; r <= map.Rows(); ++r) {
        std::map<std::pair<int, int>, int> next;
        if (r < map.Rows()) {
            for (int c = 0; c < map.Columns();) {
                if (map.At(c, r).kind != kind) {
                    ++c;
                    continue;
                }
                int first = c;
                while (c < map.Columns() && map.At(c, r).kind == kind) ++c;
                std::pair<int, int> run{first, c - 1};
                auto it = open.find(run);
                // A run with the same two end columns keeps its first row; otherwise it starts
                // here.
                next[run] = it != open.end() ? it->second : r;
            }
        }
        for (const auto& [run, firstRow] : open) {
            // Only runs that did not continue are emitted, and their last row is the one before
            // this.
            if (!next.count(run)) emit(run.first, run.second, firstRow, r - 1);
        }
        open = std::move(next);
    }
}

}  // namespace

std::string LevelBuilder::SpawnerTag(MapKind kind) {
    switch (kind) {
        case MapKind::RocketSpawner:
            return "RocketSpawner";
        case MapKind::Mm25Spawner:
            return "25mmSpawner";
        case MapKind::RadarSpawner:
            return "RadarSpawner";
        case MapKind::TruckSpawner:
            return "TruckSpawner";
        case MapKind::EnemySpawner:
            return "EnemySpawner";
        default:
            // Kinds that are not spawners get an empty tag; Build calls this only for the five
            // above.
            return {};
    }
}

SceneObject& LevelBuilder::Build(World& world, SceneObject* parent, const LevelMap& map,
                                 const LevelKit& kit) {
    SceneObject& root = world.CreateObject("Level " + map.Name(), parent);
    const float cell = map.Cell();
    // Four fifths of a cell but never over 1.3: a cell of 1 gives 0.8, and a cell of 2 gives 1.3
    // rather than 1.6.
    const float crateSide = std::min(1.3f, cell * 0.8f);
    const Palette palette = PaletteFor(map.Environment(), crateSide);
    const float height = map.WallHeight();
    const glm::vec3 half = map.HalfExtent();
    const glm::vec3 middle(0.0f);

    SceneObject& geometry = world.CreateObject("Geometry", &root);
    engine::StaticGeometry merged;
    // Centred 0.1 below zero and 0.2 thick, so its top is exactly at height 0, where everything
    // else stands. It reaches one cell beyond the map on each side.
    Block(world, geometry, "Floor", {0, -0.1f, 0},
          {half.x * 2 + 2 * cell, 0.2f, half.z * 2 + 2 * cell}, palette.floor, palette.floorHit,
          merged);

    // Boundary walls so nobody walks off the edge of an open map.
    const float t = 0.5f;
    // Pushed out by half its thickness, so the inner face lies on the map's edge and takes no
    // playing space. The north and south walls are longer by the thickness at both ends, which
    // closes the corners.
    Block(world, geometry, "Boundary N", {0, height * 0.5f, half.z + t * 0.5f},
          {half.x * 2 + 2 * t, height, t}, nullptr, palette.wallHit, merged);
    Block(world, geometry, "Boundary S", {0, height * 0.5f, -half.z - t * 0.5f},
          {half.x * 2 + 2 * t, height, t}, nullptr, palette.wallHit, merged);
    Block(world, geometry, "Boundary E", {half.x + t * 0.5f, height * 0.5f, 0},
          {t, height, half.z * 2}, nullptr, palette.wallHit, merged);
    Block(world, geometry, "Boundary W", {-half.x - t * 0.5f, height * 0.5f, 0},
          {t, height, half.z * 2}, nullptr, palette.wallHit, merged);

    int walls = 0;
    MergedRuns(map, MapKind::Wall, [&](int c0, int c1, int r0, int r1) {
        glm::vec3 a = map.CellCentre(c0, r0), b = map.CellCentre(c1, r1);
        // Both ends count, hence the + 1: columns 2 to 4 with a cell of 2 make a wall 6 long,
        // centred between the two end cells.
        glm::vec3 size{(static_cast<float>(c1 - c0) + 1) * cell, height,
                       (static_cast<float>(r1 - r0) + 1) * cell};
        Block(world, geometry, "Wall " + std::to_string(++walls),
              {(a.x + b.x) * 0.5f, height * 0.5f, (a.z + b.z) * 0.5f}, size, palette.wall,
              palette.wallHit, merged);
    });
    int covers = 0;
    const float coverHeight = 1.1f;
    MergedRuns(map, MapKind::Cover, [&](int c0, int c1, int r0, int r1) {
        glm::vec3 a = map.CellCentre(c0, r0), b = map.CellCentre(c1, r1);
        // The whole run is shrunk, not each cell: three cells of 2 give 5.4, so a gap of 0.3 is
        // left at each end.
        glm::vec3 size{(static_cast<float>(c1 - c0) + 1) * cell * 0.9f, coverHeight,
                       (static_cast<float>(r1 - r0) + 1) * cell * 0.9f};
        Block(world, geometry, "Cover " + std::to_string(++covers),
              {(a.x + b.x) * 0.5f, coverHeight * 0.5f, (a.z + b.z) * 0.5f}, size, palette.cover,
              Hit::Sand, merged);
    });

    SceneObject& markers = world.CreateObject("Markers", &root);
    int crates = 0, soldiers = 0;
    // `object` may be null when the kit builds no goals; the position still counts.
    struct Goal {
        glm::vec3 position;
        SceneObject* object;
    };
    std::vector<Goal> goals;
    for (const MapPlacement& p : map.Placements()) {
        const std::string where =
            map.Name() + " cell (" + std::to_string(p.column) + ", " + std::to_string(p.row) + ")";
        switch (p.kind) {
            case MapKind::Crate: {
                // Placements lie on the ground, so the crate is lifted by half its side to rest on
                // it.
                Block(world, geometry, "Crate " + std::to_string(++crates),
                      p.position + glm::vec3(0, crateSide * 0.5f, 0), glm::vec3(crateSide),
                      palette.crate, Hit::Wood, merged);
                break;
            }
            case MapKind::Player: {
                SceneObject& spawn = world.CreateObject("PlayerSpawner", &markers);
                spawn.SetTag("PlayerSpawner");
                spawn.transform.SetPosition(p.position);
                spawn.transform.SetEulerAngles({0, YawTowards(p.position, middle), 0});
                break;
            }
            case MapKind::RocketSpawner:
            case MapKind::Mm25Spawner:
            case MapKind::RadarSpawner:
            case MapKind::TruckSpawner:
            case MapKind::EnemySpawner: {
                const std::string tag = SpawnerTag(p.kind);
                SceneObject& spawn = world.CreateObject(tag, &markers);
                spawn.SetTag(tag);
                // Enemies start on the ground, while the other spawners are raised by a fixed
                // height.
                const float up = p.kind == MapKind::EnemySpawner ? 0.0f : kTargetSpawnHeight;
                spawn.transform.SetPosition(p.position + glm::vec3(0, up, 0));
                spawn.transform.SetEulerAngles({0, YawTowards(p.position, middle), 0});
                break;
            }
            case MapKind::Guard:
            case MapKind::Soldier: {
                if (!kit.soldier) {
                    engine::Log::Warn("level {}: no soldier factory; soldier skipped", where);
                    break;
                }
                SoldierSpawn spawn;
                spawn.position = p.position;
                spawn.yaw = YawTowards(p.position, middle);
                spawn.guard = p.kind == MapKind::Guard;
                spawn.route = p.route;
                // Guards get the route letter but no waypoints.
                if (!spawn.guard) spawn.waypoints = map.Route(p.route);
                spawn.difficulty = map.Difficulty();
                kit.soldier(world, root, spawn);
                ++soldiers;
                break;
            }
            case MapKind::Hostage:
                break;  // after the goals, below
            case MapKind::RescueGoal: {
                SceneObject* goal = kit.rescueGoal ? kit.rescueGoal(world, root, p) : nullptr;
                if (!kit.rescueGoal)
                    engine::Log::Warn("level {}: nothing builds rescue goals here; skipped", where);
                // Recorded even when no object was made, so hostages still get a nearest goal
                // position.
                goals.push_back({p.position, goal});
                break;
            }
            case MapKind::Briefcase:
            case MapKind::File:
            case MapKind::Newspaper: {
                if (!kit.pickup) {
                    engine::Log::Warn("level {}: nothing builds this kind here; skipped", where);
                    break;
                }
                kit.pickup(world, root, p);
                break;
            }
            case MapKind::Barrel:
            case MapKind::AmmoCrate: {
                if (!kit.explosive) {
                    engine::Log::Warn("level {}: nothing builds explosive props here; skipped",
                                      where);
                    break;
                }
                kit.explosive(world, root, p);
                break;
            }
            default:
                break;
        }
    }
    // Hostages last: each is led to the goal nearest it, and a chain's order is reading order.
    std::map<char, int> chained;
    int hostages = 0;
    for (const MapPlacement& p : map.PlacementsOf(MapKind::Hostage)) {
        if (!kit.hostage) {
            engine::Log::Warn("level {}: no hostage factory; hostage skipped", map.Name());
            continue;
        }
        HostageSpawn spawn;
        spawn.position = p.position;
        spawn.column = p.column;
        spawn.row = p.row;
        spawn.run = map.RescueRuns();
        spawn.chain = p.route;
        // Numbers each chain separately from 0: the first hostage on a route gets 0, the next 1.
        // Hostages without a route keep the default index.
        if (p.route) spawn.chainIndex = chained[p.route]++;
        float nearest = std::numeric_limits<float>::infinity();
        for (const Goal& g : goals) {
            const float d = glm::distance(g.position, p.position);
            // Strictly less, so of two goals equally near the one placed first wins.
            if (d < nearest) {
                nearest = d;
                spawn.goal = g.object;
                spawn.goalPosition = g.position;
            }
        }
        // With no goals on the map the hostage faces the centre instead.
        spawn.yaw = YawTowards(p.position, goals.empty() ? middle : spawn.goalPosition);
        kit.hostage(world, root, spawn);
        ++hostages;
    }
    const auto bakeStart = std::chrono::steady_clock::now();
    // Must follow every Block call, as boxes added later would be missing from the surfaces and
    // their shading. What the kit's functions build is not included, since they are never handed
    // `merged`.
    const engine::StaticGeometry::Built surfaces = merged.Build(world, geometry);
    const double bakeMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bakeStart)
            .count();
    // Last, so its bake (in OnCreate, after every collider of the level exists) sees it all.
    root.AddComponent<engine::NavMeshSurface>();
    engine::Log::Info(
        "level '{}' built: {} wall boxes, {} cover, {} crates, {} soldiers, {} hostages; "
        "surfaces {} meshes, {} triangles, occlusion baked in {:.1f} ms",
        map.Name(), walls, covers, crates, soldiers, hostages, surfaces.meshes, surfaces.triangles,
        bakeMs);
    return root;
}

}  // namespace content
