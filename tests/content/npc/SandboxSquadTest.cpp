/*
 * Runs the sandbox squad and the player's follower in a small walled arena and checks that they
 * stand on the nav mesh, are enrolled, and move. The order matters: systems and the player's
 * template go in before the world is built, the player is placed before the squad is added, and
 * starting positions are noted before the player is teleported. What happens afterwards is judged
 * against those positions.
 */
#include <gtest/gtest.h>

#include "app/Host.h"
#include "content/npc/SandboxSquad.h"
#include "content/player/PlayerRig.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "framework/npc/NpcGun.h"
#include "framework/npc/NpcRoster.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerMotor.h"
#include "framework/player/PlayerVitals.h"
#include "tests/support/TestWorld.h"

namespace {

using framework::TacticalAgent;

// The squad on a bare walled floor with the real player rig, as the test range has it.
TEST(SandboxSquadTest, TheSquadStandsOnTheMeshPatrolsAndItsFollowerKeepsUp) {
    testing_support::TestWorld t;
    app::Host::AddSystems(t.GetWorld(), {});
    content::PlayerRig::Register(t.GetWorld());
    t.Build([](engine::World& w) {
        // Each pair is a box's centre and size. The floor is 1 m thick and centred at y = -0.5, so
        // its top lies at y = 0. The walls are 4 m high and centred at y = 2, so they stand on it.
        for (const auto& [centre, size] : {std::pair{glm::vec3(0, -0.5f, 0), glm::vec3(60, 1, 60)},
                                           std::pair{glm::vec3(0, 2, 30), glm::vec3(60, 4, 1)},
                                           std::pair{glm::vec3(0, 2, -30), glm::vec3(60, 4, 1)},
                                           std::pair{glm::vec3(30, 2, 0), glm::vec3(1, 4, 60)},
                                           std::pair{glm::vec3(-30, 2, 0), glm::vec3(1, 4, 60)}}) {
            engine::SceneObject& o = w.CreateObject("Scenery");
            o.transform.SetPosition(centre);
            o.AddComponent<engine::BoxCollider>().size = size;
        }
    });
    engine::SceneObject* player = t->Instantiate(content::PlayerRig::kPath);
    ASSERT_NE(player, nullptr);
    player->transform.SetPosition({0, 0, -20});
    player->GetComponent<framework::PlayerVitals>()->blocking = true;  // the squad shoots well
    t.Step();
    content::SandboxSquad::Add(t.GetWorld(), {14, 0, 14}, {-2, 0, -21});
    t.Step();

    EXPECT_EQ(t->FindAllWithTag("Flesh").size(),
              static_cast<std::size_t>(content::SandboxSquad::kSoldiers));
    framework::NpcRoster* roster = framework::NpcRoster::Find(t.GetWorld());
    ASSERT_NE(roster, nullptr);
    // One more than the soldiers: the follower is on the roster too but is not tagged "Flesh".
    EXPECT_EQ(roster->Count(), static_cast<std::size_t>(content::SandboxSquad::kSoldiers + 1));
    TacticalAgent* follower = nullptr;
    std::vector<std::pair<TacticalAgent*, glm::vec3>> squad;
    for (TacticalAgent* s : t->FindObjectsOfType<TacticalAgent>()) {
        EXPECT_TRUE(s->Object().GetComponent<engine::NavAgent>()->IsOnNavMesh())
            << s->Object().Name();
        // The faction number tells the follower from the soldiers, whose starting positions are
        // kept for the check at the end.
        if (s->factionNum == 1) {
            follower = s;
        } else {
            squad.emplace_back(s, s->GetTransform().Position());
        }
    }
    ASSERT_NE(follower, nullptr);

    // The player walks off to a far corner: the follower comes along, or stops to fight
    // the squad when it sees a soldier on the way; the squad walks its beat or fights.
    player->GetComponent<framework::PlayerMotor>()->Teleport({-20, 0, -5}, 0.0f);
    ASSERT_TRUE(t.StepUntil(
        [&] {
            const bool along =
                glm::distance(follower->GetTransform().Position(), player->transform.Position()) <
                follower->followDistance + 0.5f;
            // Asked again on each step, as the contact can change or be null. Seeing a soldier is
            // not enough to excuse the follower from keeping up: it must also have fired.
            const auto* foe = follower->ContactObject();
            return along ||
                   (foe && foe->CompareTag("Flesh") &&
                    follower->Object().GetComponent<framework::NpcGun>()->ShotsFired() > 0);
        },
        20.0));
    int moved = 0;
    // Each comparison adds 0 or 1. The soldiers have had as long to walk as the wait above took.
    for (const auto& [s, start] : squad)
        moved += glm::distance(s->GetTransform().Position(), start) > 1.0f;
    EXPECT_GE(moved, 2) << "soldiers walk their beat";
    t->Shutdown();
}

}  // namespace
