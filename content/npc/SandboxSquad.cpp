/*
 * Sets up a small combat scene around a centre point: cover and patrol points, a navigation mesh,
 * four enemy soldiers and one friendly follower. Add works in three steps that must stay in order,
 * because the bake has to find the cover in place and the soldiers need a mesh to walk on. The
 * scenery and the soldiers are each created inside a batch of their own, and the first batch
 * closes before the bake starts.
 */
#include "content/npc/SandboxSquad.h"

#include <memory>

#include "content/npc/SoldierTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/PatrolPoint.h"
#include "framework/npc/TacticalAgent.h"

namespace content {

namespace {

using engine::SceneObject;

void Block(engine::World& world, SceneObject& parent, const char* name, glm::vec3 at,
           glm::vec3 size, const engine::MaterialPtr& material, float yaw = 0.0f) {
    SceneObject& o = world.CreateObject(name, &parent);
    o.transform.SetPosition(at + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    o.transform.SetLocalScale(size);
    o.transform.SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    engine::ModelBuilder::AddShape(o, engine::Mesh::Box(), material);
    o.AddComponent<engine::BoxCollider>();
}

}  // namespace

void SandboxSquad::Add(engine::World& world, glm::vec3 c, glm::vec3 followerStart) {
    {
        engine::World::Batch batch(world);
        if (!framework::NpcRoster::Find(world)) {
            SceneObject& manager = world.CreateObject(framework::NpcRoster::kObjectName);
            manager.AddComponent<framework::NpcRoster>();
        }

        // Cover: low walls to duck behind, crates, and a tall wall to break sight.
        auto concrete =
            std::make_shared<engine::Material>("Squad Concrete", glm::vec4(0.55f, 0.55f, 0.52f, 1));
        auto wood =
            std::make_shared<engine::Material>("Squad Crate", glm::vec4(0.52f, 0.38f, 0.2f, 1));
        SceneObject& cover = world.CreateObject("Squad Cover");
        Block(world, cover, "Low Wall A", c + glm::vec3(0.0f, 0.0f, -7.0f), {5.0f, 1.15f, 0.4f},
              concrete);
        Block(world, cover, "Low Wall B", c + glm::vec3(-8.0f, 0.0f, 3.0f), {0.4f, 1.15f, 4.0f},
              concrete);
        Block(world, cover, "Tall Wall", c + glm::vec3(7.0f, 0.0f, 4.0f), {5.0f, 2.6f, 0.5f},
              concrete, 30.0f);
        Block(world, cover, "Crate A", c + glm::vec3(-4.0f, 0.0f, -2.0f), {1.2f, 1.2f, 1.2f}, wood,
              15.0f);
        Block(world, cover, "Crate B", c + glm::vec3(4.5f, 0.0f, -3.5f), {1.2f, 1.2f, 1.2f}, wood,
              -20.0f);
        Block(world, cover, "Crate C", c + glm::vec3(1.0f, 0.0f, 6.0f), {1.5f, 1.0f, 1.5f}, wood);

        // The squad's beat.
        const glm::vec3 beat[] = {{-10, 0, -9}, {10, 0, -9}, {10, 0, 9}, {-10, 0, 9}, {0, 0, 0}};
        // Four corners of a 20 by 18 rectangle and its middle; the corners lie about 13.5 m from
        // the centre. The loop count is written out, so a new point needs it raised too.
        for (int i = 0; i < 5; ++i) {
            SceneObject& point =
                world.CreateObject("Patrol Point " + std::to_string(i + 1), &cover);
            point.transform.SetPosition(c + beat[i]);
            point.AddComponent<framework::PatrolPoint>();
        }
    }
    // The mesh around everything the range holds now, the squad's cover included.
    if (auto* nav = world.System<engine::NavWorld>()) nav->BakeScene(world);

    // This batch stays open to the end of Add, so the position, patrol radius and watch flag set
    // after Build are in place before the soldiers' hooks run.
    engine::World::Batch batch(world);
    // Three on the beat, one standing watch by the low wall.
    const glm::vec3 posts[kSoldiers] = {{-6, 0, -4}, {6, 0, -6}, {3, 0, 8}, {0, 0, -9}};
    const framework::SoldierDifficulty skill[kSoldiers] = {
        framework::SoldierDifficulty::Regular(), framework::SoldierDifficulty::Regular(),
        framework::SoldierDifficulty::Veteran(), framework::SoldierDifficulty::Recruit()};
    // Entry i of both tables describes one soldier: index 3 is the Recruit at z -9, 2 m from the
    // middle of Low Wall A at z -7, and the one that stands watch. The yaws come out as 180, 220,
    // 260 and 300, so no two face the same way.
    for (int i = 0; i < kSoldiers; ++i) {
        SceneObject& soldier = SoldierTemplates::Build(world, nullptr, skill[i], false);
        soldier.SetName("Squad Soldier " + std::to_string(i + 1));
        soldier.transform.SetPosition(c + posts[i]);
        soldier.transform.SetEulerAngles(
            glm::vec3(0.0f, 180.0f + 40.0f * static_cast<float>(i), 0.0f));
        auto* agent = soldier.GetComponent<framework::TacticalAgent>();
        agent->patrolRadius = 15.0f;
        if (i == 3) agent->standWatch = true;
    }
    SceneObject& friendly =
        SoldierTemplates::Build(world, nullptr, framework::SoldierDifficulty::Veteran(), true);
    friendly.transform.SetPosition(followerStart);
}

}  // namespace content
