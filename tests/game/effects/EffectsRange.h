#pragma once
// EffectsRange: the player range (every runtime system, a floor, the real player rig) with
// the game's content registered, and builders for bare targets, the receivers a blast
// reaches and NPC stand-ins, for the explosives' behaviour tests. The shared game state
// starts fresh.
#include <glm/vec3.hpp>
#include <string>

#include "content/catalog/Catalog.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "framework/npc/BodyPartDamage.h"
#include "framework/npc/NpcVitals.h"
#include "game/core/Constants.h"
#include "game/effects/ExplodeableObject.h"
#include "tests/framework/PlayerRange.h"

namespace effects_test {

class EffectsRange : public framework_test::PlayerRange {
protected:
    EffectsRange() {
        game::Constants::ResetForNewRun();
        content::Catalog::RegisterAll(t.GetWorld());
    }

    // A 2 m cube target whose position (its middle) is at `at`, with a mesh, a health bar
    // and nothing else: no box explosion, no marker.
    game::ExplodeableObject& Target(const std::string& name, glm::vec3 at,
                                    float hitPoints = 100.0f) {
        game::ExplodeableObject* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = Block(w, name, at, glm::vec3(2.0f)).Object();
            o.SetTag("Explodeable");
            o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), nullptr);
            made = &o.AddComponent<game::ExplodeableObject>();
            made->hitPoints = hitPoints;
            made->healthBar = &w.CreateObject(name + " Bar").AddComponent<engine::UiImage>();
        });
        t.Step();
        return *made;
    }

    // An NPC stand-in on the NPC layer: a capsule, a body, its health and one body part.
    framework::NpcVitals& Npc(glm::vec3 feet) {
        framework::NpcVitals* vitals = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject("Npc");
            o.SetLayer(game::ExplodeableObject::kNpcLayer);
            o.transform.SetPosition(feet + glm::vec3(0.0f, 1.0f, 0.0f));
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            o.AddComponent<engine::RigidBody>().mass = 70.0f;
            vitals = &o.AddComponent<framework::NpcVitals>();
            vitals->hitPoints = 1000.0f;
            o.AddComponent<framework::BodyPartDamage>();
        });
        t.Step();
        return *vitals;
    }

    static bool Shown(const game::ExplodeableObject& target) {
        return target.Object().GetComponent<engine::MeshRenderer>()->IsEnabled();
    }
};

}  // namespace effects_test
