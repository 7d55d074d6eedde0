/*
 * Checks which colliders rays, sphere casts and overlaps find, how far away, and under which layer
 * mask and trigger option. Many tests put a near and a far box on the +x axis and cast along it,
 * so the box that is hit tells whether the near one was seen or skipped. Queries use the poses and
 * settings the physics world last synced, so tests that edit a transform or a collider's fields
 * step or call SyncTransforms before expecting a change. Enabling, disabling and switching the
 * static flag show in the very next query.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;
const glm::vec3 kOrigin(0.0f);
const glm::vec3 kRight(1.0f, 0.0f, 0.0f);

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class PhysicsQuery : public physics_test::PhysicsFixture {
protected:
    // Two unit boxes on the +x axis; the far one is built first, so Bullet's own order
    // is not the distance order.
    void TwoBoxesInLine(int nearLayer = 0) {
        // With unit boxes the near faces lie at x = 9.5 for this one and x = 4.5 for the other,
        // the distances a ray from the origin reports.
        far = &Box("Far", glm::vec3(10, 0, 0));
        near = &Box("Near", glm::vec3(5, 0, 0), glm::vec3(1.0f), nearLayer);
    }
    // Both pointers are null until TwoBoxesInLine runs.
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
};

}  // namespace

TEST_F(PhysicsQuery, RaycastReportsTheNearerOfTwoBoxesInLine) {
    TwoBoxesInLine();
    auto hit = physics.Raycast(kOrigin, glm::vec3(2, 0, 0));  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_EQ(hit->object, &near->Object());
    EXPECT_EQ(hit->rigidBody, nullptr);
    // The distance is in metres along the ray, not in multiples of the direction's length, which
    // would give 2.25 here.
    EXPECT_NEAR(hit->distance, 4.5f, kEps);
    ExpectNear(hit->point, glm::vec3(4.5f, 0, 0));
    ExpectNear(hit->normal, glm::vec3(-1, 0, 0));

    EXPECT_FALSE(physics.Raycast(kOrigin, kRight, 4.4f)) << "stops at maxDistance";
    EXPECT_FALSE(physics.Raycast(kOrigin, -kRight));
    EXPECT_FALSE(physics.Raycast(kOrigin, glm::vec3(0.0f))) << "no direction, no hit";
}

TEST_F(PhysicsQuery, RaycastAllReturnsEveryColliderCrossedNearestFirst) {
    TwoBoxesInLine();
    auto hits = physics.RaycastAll(kOrigin, kRight);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_NEAR(hits[0].distance, 4.5f, kEps);
    EXPECT_NEAR(hits[1].distance, 9.5f, kEps);
    // A limit of 7 falls between the two faces at 4.5 and 9.5, so only the near box counts.
    EXPECT_EQ(physics.RaycastAll(kOrigin, kRight, 7.0f).size(), 1u);

    // Into a list kept between queries: each query's hits alone, the list cleared first.
    std::vector<engine::RaycastHit> kept;
    physics.RaycastAll(kept, kOrigin, kRight);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].collider, near);
    physics.RaycastAll(kept, kOrigin, kRight, 7.0f);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].collider, near);
    // The list still holds a hit from the query before, so a miss has to empty it and not just add
    // nothing.
    physics.RaycastAll(kept, kOrigin, -kRight);
    EXPECT_TRUE(kept.empty());
}

TEST_F(PhysicsQuery, LayerMaskDecidesWhichLayersAreSeen) {
    TwoBoxesInLine(8);
    struct Case {
        LayerMask mask;
        const char* expected;
    };
    // The near box is on layer 8 and the far one on layer 0. The default mask sees layer 8,
    // leaving out bit 8 lets the ray go on to the far box, and layer 3 holds neither.
    for (const Case& c : {Case{Layers::kDefaultRaycast, "Near"}, Case{~Layers::Bit(8), "Far"},
                          Case{Layers::Bit(8), "Near"}, Case{Layers::Bit(3), nullptr}}) {
        auto hit = physics.Raycast(kOrigin, kRight, PhysicsWorld::kInfinity, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            // Without a hit there is no object to compare, and front() on an empty list would be
            // undefined.
            continue;
        }
        ASSERT_TRUE(hit) << "mask " << c.mask;
        EXPECT_EQ(hit->object->Name(), c.expected) << "mask " << c.mask;
        // The first of all hits must be the same object that the single-hit query picks.
        EXPECT_EQ(
            physics.RaycastAll(kOrigin, kRight, PhysicsWorld::kInfinity, c.mask).front().object,
            hit->object);
    }
}

TEST_F(PhysicsQuery, DefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    TwoBoxesInLine(Layers::kIgnoreRaycast);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, far);
    EXPECT_EQ(physics.SphereCast(kOrigin, 0.2f, kRight)->collider, far);
    // An explicit kAll brings the near box back, so it was the default mask that hid it and not
    // the layer itself.
    EXPECT_EQ(physics.Raycast(kOrigin, kRight, 100.0f, Layers::kAll)->collider, near);
    // Overlaps see every layer unless told otherwise.
    EXPECT_EQ(physics.OverlapSphere(glm::vec3(5, 0, 0), 0.1f).size(), 1u);
}

TEST_F(PhysicsQuery, TriggersAreHitOrSkippedByTheOption) {
    TwoBoxesInLine();
    near->isTrigger = true;
    physics.SyncTransforms();  // the trigger flag changed after the collider was enabled
    struct Case {
        QueryTriggers option;
        bool globalHitsTriggers;
        const char* expected;
    };
    // Collide and Ignore are paired with the opposite global setting, to show that an explicit
    // option overrides it. Only UseGlobal follows queriesHitTriggers, so it is tried with both
    // values.
    for (const Case& c :
         {Case{QueryTriggers::Collide, false, "Near"}, Case{QueryTriggers::Ignore, true, "Far"},
          Case{QueryTriggers::UseGlobal, true, "Near"},
          Case{QueryTriggers::UseGlobal, false, "Far"}}) {
        physics.queriesHitTriggers = c.globalHitsTriggers;
        auto hit =
            physics.Raycast(kOrigin, kRight, PhysicsWorld::kInfinity, Layers::kAll, c.option);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->Name(), c.expected);
        auto all =
            physics.RaycastAll(kOrigin, kRight, PhysicsWorld::kInfinity, Layers::kAll, c.option);
        // The far box is solid and counts in every case; the near trigger makes it two when it is
        // seen.
        EXPECT_EQ(all.size(), std::string(c.expected) == "Near" ? 2u : 1u);
        auto sphere = physics.SphereCast(kOrigin, 0.25f, kRight, PhysicsWorld::kInfinity,
                                         Layers::kAll, c.option);
        EXPECT_EQ(sphere->object->Name(), c.expected);
        // The sphere sits at the near box's centre, 5 m from the far one, so the result is the
        // trigger or nothing.
        auto overlap = physics.OverlapSphere(glm::vec3(5, 0, 0), 0.2f, Layers::kAll, c.option);
        EXPECT_EQ(overlap.size(), std::string(c.expected) == "Near" ? 1u : 0u);
    }
}

TEST_F(PhysicsQuery, SphereCastStopsWhereTheSphereMeetsAWall) {
    BoxCollider& wall = Box("Wall", glm::vec3(5, 0, 0), glm::vec3(1, 4, 4));
    auto hit = physics.SphereCast(kOrigin, 0.5f, kRight, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &wall);
    // The distance is how far the centre travels, while the point lies on the wall: 4.5 for the
    // face less the 0.5 radius gives 4.0.
    EXPECT_NEAR(hit->distance, 4.0f, 0.01f);  // the centre stops one radius short of the face
    ExpectNear(hit->point, glm::vec3(4.5f, 0, 0), 0.01f);
    ExpectNear(hit->normal, glm::vec3(-1, 0, 0), 0.01f);
    // The limit also applies to the centre's travel. After 3.9 m the front of the sphere is at
    // 4.4, still short of the face.
    EXPECT_FALSE(physics.SphereCast(kOrigin, 0.5f, kRight, 3.9f));
}

TEST_F(PhysicsQuery, SphereCastMeetsWhatARayPassesBy) {
    Box("Pole", glm::vec3(5, 0, 0.6f), glm::vec3(0.2f, 4, 0.2f));  // 0.5 from the ray's line
    EXPECT_FALSE(physics.Raycast(kOrigin, kRight));
    // The pole begins at z = 0.5, so a radius of 0.6 reaches it and one of 0.4 passes by.
    EXPECT_TRUE(physics.SphereCast(kOrigin, 0.6f, kRight));
    EXPECT_FALSE(physics.SphereCast(kOrigin, 0.4f, kRight));
}

TEST_F(PhysicsQuery, CastsIgnoreTheColliderTheyStartIn) {
    TwoBoxesInLine();
    EXPECT_EQ(physics.Raycast(glm::vec3(5, 0, 0), kRight)->collider, far);
    EXPECT_EQ(physics.SphereCast(glm::vec3(5, 0, 0), 0.3f, kRight)->collider, far);
    // Here the centre is outside the box, but the sphere reaches x = 4.6, past the face at 4.5.
    // Touching at the start is enough for the box to be left out.
    EXPECT_EQ(physics.SphereCast(glm::vec3(4.3f, 0, 0), 0.3f, kRight)->collider, far)
        << "a sphere already touching the near box at its start";
}

TEST_F(PhysicsQuery, OverlapSphereReturnsWhatTouchesItAndNothingBeyond) {
    Sphere("In", glm::vec3(2, 0, 0), 0.5f);
    Box("Surface in reach", glm::vec3(0, 0, 3.4f), glm::vec3(1.0f));    // near face at 2.9
    Sphere("Beyond", glm::vec3(-4, 0, 0), 0.5f);                        // surface at 3.5
    // Its surface is 10 m away, well outside the query sphere, so it is found only if a box counts
    // as solid.
    Box("Around", glm::vec3(0, 0, 0), glm::vec3(20.0f, 20.0f, 20.0f));  // contains the sphere
    Sphere("Other layer", glm::vec3(0, 2, 0), 0.5f, 9);

    std::vector<std::string> names;
    for (Collider* c : physics.OverlapSphere(kOrigin, 3.0f, ~Layers::Bit(9)))
        names.push_back(c->Object().Name());
    // The order of overlap results is not part of the check, so the names are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Around", "In", "Surface in reach"}));
    // Without the mask the sphere on layer 9 joins the three others. "Beyond" stays out, with its
    // surface at 3.5 against a radius of 3.
    EXPECT_EQ(physics.OverlapSphere(kOrigin, 3.0f).size(), 4u);
}

TEST_F(PhysicsQuery, BodyChildrenAreHitOneByOneWithTheirOwnLayers) {
    BoxCollider* front = nullptr;
    BoxCollider* back = nullptr;
    RigidBody* body = nullptr;
    t.Build([&](World& w) {
        SceneObject& root = Place(w, "Crate", glm::vec3(5, 0, 0));
        body = &root.AddComponent<RigidBody>();
        body->useGravity = false;
        // Child positions are relative to the crate at x = 5, so the boxes are centred at x = 4
        // and x = 6, and the front face is at 3.5.
        front = &Block(w, "Front", glm::vec3(-1, 0, 0), glm::vec3(1.0f), &root, 8);
        back = &Block(w, "Back", glm::vec3(1, 0, 0), glm::vec3(1.0f), &root);
    });
    ASSERT_EQ(body->Colliders().size(), 2u);
    auto hit = physics.Raycast(kOrigin, kRight);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, front);
    EXPECT_EQ(hit->rigidBody, body);
    EXPECT_NEAR(hit->distance, 3.5f, kEps);
    // The mask is applied to each collider and not to the body as a whole: the front box is
    // skipped, yet its sibling on the same body is still hit.
    EXPECT_EQ(physics.Raycast(kOrigin, kRight, 100.0f, ~Layers::Bit(8))->collider, back);
    EXPECT_EQ(physics.RaycastAll(kOrigin, kRight).size(), 2u);
    EXPECT_EQ(physics.OverlapSphere(glm::vec3(6, 0, 0), 0.1f).front(), back);
}

TEST_F(PhysicsQuery, CollidersLeaveQueriesWhenDisabledAndComeBackWhenEnabled) {
    TwoBoxesInLine();
    // No step or sync follows these switches; the next query must already reflect them.
    near->Object().SetActive(false);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, far);
    near->Object().SetActive(true);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, near);
    // This turns off the collider alone, while its object stays active.
    near->SetEnabled(false);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, far);
}

TEST_F(PhysicsQuery, MovedCollidersAreSeenAfterTheNextStep) {
    TwoBoxesInLine();
    // The box now spans y = 4.5 to 5.5, clear of the ray at y = 0, but the physics world still has
    // the old pose.
    near->Object().transform.SetPosition(glm::vec3(5, 5, 0));
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, near) << "not synced yet";
    t.Step();
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, far);
    // Centred at y = 5 with a height of 20, it spans y = -5 to 15 and crosses the ray again.
    near->size = glm::vec3(1, 20, 1);  // now reaches down across the ray again
    physics.SyncTransforms();
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, near);
}

TEST_F(PhysicsQuery, AStaticColliderStaysWhereItJoinedUntilItIsStaticNoMore) {
    TwoBoxesInLine();
    near->SetStatic(true);
    near->Object().transform.SetPosition(glm::vec3(5, 5, 0));
    t.Step();
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, near) << "level geometry is not re-read";
    // Leaving static re-reads the transform at once, so the move that was held back shows without
    // a step.
    near->SetStatic(false);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, far) << "placed again, where it is";
    near->Object().transform.SetPosition(glm::vec3(2, 0, 0));
    // Becoming static takes the pose of this moment. With the earlier one at y = 5 the ray would
    // have reached the far box.
    near->SetStatic(true);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, near);
    near->Object().SetActive(false);
    EXPECT_EQ(physics.Raycast(kOrigin, kRight)->collider, far) << "it still leaves when disabled";
}

TEST_F(PhysicsQuery, ConvexShapesGiveTheNearestPointOfTheirSurface) {
    BoxCollider& box = Box("Box", glm::vec3(10, 0, 0), glm::vec3(2, 4, 2));
    SphereCollider& ball = Sphere("Ball", glm::vec3(0, 0, 10), 1.0f);
    CapsuleCollider* lying = nullptr;
    CapsuleCollider* turned = nullptr;
    CharacterController* player = nullptr;
    t.Build([&](World& w) {
        lying = &Place(w, "Lying", glm::vec3(0, 0, 20)).AddComponent<CapsuleCollider>();
        lying->radius = 0.5f;
        lying->height = 4.0f;
        // The height of 4 includes the round ends, so the capsule reaches 2 m to each side along x
        // and is 0.5 m thick around its axis.
        lying->direction = CapsuleCollider::X;
        SceneObject& on = Place(w, "Turned", glm::vec3(0, 0, 30));
        on.transform.SetEulerAngles(glm::vec3(0, 0, 90));  // its x axis now points up
        turned = &on.AddComponent<CapsuleCollider>();
        turned->radius = 0.5f;
        turned->height = 4.0f;
        turned->direction = CapsuleCollider::X;
        SceneObject& body = Place(w, "Player", glm::vec3(0, 0, 40));
        body.transform.SetEulerAngles(glm::vec3(0, 0, 90));
        player = &body.AddComponent<CharacterController>();  // radius 0.5, 2 m tall
    });
    struct Case {
        const Collider* shape;
        glm::vec3 from;
        glm::vec3 expected;
    };
    // A point outside maps to the surface, as with the box, whose face at z = 1 answers for z = 5.
    // A point inside comes back unchanged. The turned capsule follows its object, so its top is at
    // y = 2, while the player's top stays at y = 1; had it turned too, that would be 0.5.
    for (const Case& c :
         {Case{&box, {10, 0, 5}, {10, 0, 1}}, Case{&box, {10, 1, 0}, {10, 1, 0}},
          Case{&ball, {0, 0, 13}, {0, 0, 11}}, Case{lying, {5, 0, 20}, {2, 0, 20}},
          Case{lying, {1, 3, 20}, {1, 0.5f, 20}}, Case{turned, {0, 5, 30}, {0, 2, 30}},
          Case{player, {0, 5, 40}, {0, 1, 40}} /* upright whatever its turn */}) {
        SCOPED_TRACE(c.shape->Object().Name());
        ExpectNear(c.shape->ClosestPoint(c.from), c.expected);
    }
}

TEST_F(PhysicsQuery, MeshCollidersAreHitAndHoldBodiesAndBadMeshesStayOut) {
    auto quad = std::make_shared<MeshCollider::Mesh>();
    // A flat 10 x 10 square. The order of the indices makes both triangles face up, which the
    // normal check below relies on.
    quad->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    MeshCollider* floor = nullptr;
    MeshCollider* broken = nullptr;
    t.Build([&](World& w) {
        floor = &Place(w, "Floor", glm::vec3(0, 1, 0)).AddComponent<MeshCollider>();
        floor->mesh = quad;
        auto bad = std::make_shared<MeshCollider::Mesh>();
        bad->vertices = {{0, 0, 0}};
        // Indices 1 and 2 point past the only vertex, so the collider is kept out of the world
        // with a single warning.
        bad->indices = {0, 1, 2};
        broken = &w.CreateObject("Broken").AddComponent<MeshCollider>();
        broken->mesh = bad;
    });
    EXPECT_TRUE(floor->InWorld());
    EXPECT_FALSE(broken->InWorld());
    EXPECT_EQ(t.Captured().Count("MeshCollider on Broken", spdlog::level::warn), 1);

    auto hit = physics.Raycast(glm::vec3(2, 5, 2), glm::vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, floor);
    // The object sits at y = 1, so a ray starting at y = 5 travels 4 m.
    EXPECT_NEAR(hit->distance, 4.0f, kEps);
    ExpectNear(hit->normal, glm::vec3(0, 1, 0));
    // The point lies beyond the edge, so it is brought back to x = 5 as well as down to the
    // floor's height.
    ExpectNear(floor->ClosestPoint(glm::vec3(7, 3, 0)), glm::vec3(5, 1, 0));

    RigidBody& crate = Body(Box("Crate", glm::vec3(0, 3, 0)));
    t.Advance(2.0);
    // The unit crate rests half its height above the floor at y = 1.
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.03f);
}
