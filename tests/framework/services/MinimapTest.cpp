/*
 * Places markers around a player and checks which dots the minimap widget reports and where.
 * Markers belong to a world-wide list that holds them while they are enabled, and the widget turns
 * each one's offset from the player into map units relative to the player's heading. Dots are
 * worked out afresh on each request, so moves, hiding and deactivation show without a frame,
 * whereas destroyed objects need a step to go.
 */
#include <gtest/gtest.h>

#include "app/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MinimapMarker.h"
#include "framework/services/MinimapMarkers.h"
#include "framework/services/MinimapWidget.h"
#include "tests/support/TestWorld.h"

using framework::MinimapMarker;

namespace {

class MinimapTest : public ::testing::Test {
protected:
    MinimapTest() {
        app::Host::AddSystems(t.GetWorld(), {});
        t.Build([&](engine::World& w) {
            engine::SceneObject& p = w.CreateObject("Player");
            p.SetTag("Player");
            engine::SceneObject& canvas = w.CreateObject("HUD");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& map = w.CreateObject("Minimap", &canvas);
            map.AddComponent<engine::RectTransform>().Place({1, 1}, {-110, -110}, {200, 200});
            widget = &map.AddComponent<framework::MinimapWidget>();
            // Sets the scale for the expected numbers: 40 m reaches the edge of the map at 1, so
            // 10 m is 10 / 40 = 0.25.
            widget->range = 40.0f;
        });
        player = t->Find("Player");
    }
    // Creates one object with a marker and returns a reference that is good until the marker is
    // removed or its object destroyed.
    MinimapMarker& Marker(glm::vec3 at, MinimapMarker::Kind kind) {
        MinimapMarker* marker = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject("Thing");
            o.transform.SetPosition(at);
            marker = &o.AddComponent<MinimapMarker>();
            marker->kind = kind;
        });
        return *marker;
    }
    testing_support::TestWorld t;
    framework::MinimapWidget* widget = nullptr;
    engine::SceneObject* player = nullptr;
};

TEST_F(MinimapTest, PlacesMarkersAroundThePlayerWithTheViewUpAndFarOnesOnTheRim) {
    Marker({0.0f, 0.0f, 10.0f}, MinimapMarker::Kind::Enemy);
    Marker({100.0f, 0.0f, 0.0f}, MinimapMarker::Kind::Target);
    t.Step();
    // Dots come in the order the markers were made: index 0 is the enemy 10 m ahead, index 1 the
    // target 100 m to the right.
    auto dots = widget->Dots();
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0].local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(dots[0].local.y, 0.25f, 1e-4f);
    EXPECT_FALSE(dots[0].onRim);
    EXPECT_EQ(dots[0].color, MinimapMarker::ColorOf(MinimapMarker::Kind::Enemy));
    EXPECT_TRUE(dots[1].onRim);
    // At 100 m the target is beyond the 40 m range, so it is held at the rim instead of being left
    // out.
    EXPECT_GT(dots[1].local.x, 0.9f);

    // Turned to face +X, the target ahead is straight up the map.
    player->transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
    dots = widget->Dots();
    EXPECT_NEAR(dots[1].local.x, 0.0f, 1e-3f);
    EXPECT_GT(dots[1].local.y, 0.9f);
    // After the right turn the enemy, formerly ahead, lies 10 m to the left: the same 0.25, now on
    // the negative x axis.
    EXPECT_NEAR(dots[0].local.x, -0.25f, 1e-3f);

    t.Step();
    EXPECT_FALSE(t->System<engine::Overlay>()->Commands().empty()) << "the map is drawn";
}

TEST_F(MinimapTest, RemovalIsImmediateOrAtTheEndOfTheFrame) {
    MinimapMarker& now = Marker({0, 0, 5}, MinimapMarker::Kind::Target);
    MinimapMarker& later = Marker({0, 0, 6}, MinimapMarker::Kind::Enemy);
    MinimapMarker& hidden = Marker({0, 0, 7}, MinimapMarker::Kind::Pickup);
    t.Step();
    engine::Handle<MinimapMarker> laterHandle(&later);
    // True takes the marker off at once, while false leaves it until the frame ends. Hiding drops
    // the dot at once but keeps the marker for a later Show.
    now.RemoveMarker(true);
    later.RemoveMarker(false);
    hidden.Hide();
    ASSERT_EQ(widget->Dots().size(), 1u);
    EXPECT_EQ(widget->Dots()[0].marker, &later) << "still shown for the rest of this frame";
    t.Step();
    EXPECT_TRUE(widget->Dots().empty());
    EXPECT_FALSE(laterHandle);
    // Returns without a step, and alone, since the two removed markers are gone for good.
    hidden.Show();
    EXPECT_EQ(widget->Dots().size(), 1u);
}

}  // namespace

TEST_F(MinimapTest, AMarkerIsOnTheMapWhileItsObjectIsActiveAndLeavesWhenDestroyed) {
    MinimapMarker& a = Marker({0, 0, 5}, MinimapMarker::Kind::Enemy);
    MinimapMarker& b = Marker({0, 0, 6}, MinimapMarker::Kind::Enemy);
    Marker({0, 0, 7}, MinimapMarker::Kind::Target);
    t.Step();
    ASSERT_EQ(widget->Dots().size(), 3u);
    // Deactivating the object takes its marker off the list immediately, with no step in between.
    a.Object().SetActive(false);
    EXPECT_EQ(widget->Dots().size(), 2u);
    t->Destroy(&b.Object());
    // Destruction takes effect at the end of the frame, so this count has to wait for a step.
    t.Step();
    EXPECT_EQ(widget->Dots().size(), 1u);
    a.Object().SetActive(true);
    EXPECT_EQ(widget->Dots().size(), 2u);
    // The reactivated marker and the untouched target are the two left; the destroyed one does not
    // come back.
    EXPECT_EQ(framework::MinimapMarkers::Find(t.GetWorld())->All().size(), 2u)
        << "the list holds the enabled markers only";
}
