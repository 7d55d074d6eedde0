// Impact marks come from a fixed ring: a fight of any length keeps no more than the ring
// holds, and a carrier never carries more than its share (its list of children stops
// growing), while each hit still shows its mark where it landed.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/services/ObjectRing.h"
#include "framework/weapons/ImpactMark.h"
#include "tests/support/TestWorld.h"

using framework::ImpactMark;
using testing_support::TestWorld;

namespace {

int MarksOn(const engine::SceneObject& carrier) {
    int n = 0;
    for (const engine::SceneObject* child : carrier.Children())
        n += child->GetComponent<ImpactMark>() != nullptr;
    return n;
}

TEST(ImpactMarks, ALongFightKeepsTheRingsMarksAndACarrierItsShare) {
    TestWorld t;
    engine::SceneObject* carrier = nullptr;
    t.Build([&](engine::World& w) { carrier = &w.CreateObject("Crate"); });
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 point(static_cast<float>(i), 1.0f, 0.0f);
        engine::SceneObject* root = nullptr;
        t.Build([&](engine::World& w) {
            root = &ImpactMark::Spawn(w, point, {0, 0, -1}, i % 2 ? carrier : nullptr);
        });
        ASSERT_TRUE(root->ActiveInHierarchy());
        EXPECT_LT(glm::distance(root->transform.Position(), point), 0.01f) << i;
        EXPECT_EQ(root->Parent(), i % 2 ? carrier : nullptr) << i;
        t.Step();
    }
    const std::size_t ring = framework::ObjectRing<ImpactMark>::Of(t.GetWorld(), 0).Capacity();
    EXPECT_EQ(t->FindObjectsOfType<ImpactMark>(true).size(), ring);
    EXPECT_EQ(MarksOn(*carrier), 6);

    // Done, they leave their carrier and hide until their turn comes again.
    t.Advance(7.0);
    EXPECT_EQ(MarksOn(*carrier), 0);
    EXPECT_TRUE(t->FindObjectsOfType<ImpactMark>().empty());
}

}  // namespace
