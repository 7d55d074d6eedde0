#include <gtest/gtest.h>

#include "app/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "framework/services/PainOverlay.h"
#include "tests/support/TestWorld.h"

namespace {

class PainOverlayTest : public ::testing::Test {
protected:
    PainOverlayTest() {
        app::Host::AddSystems(t.GetWorld(), {});
        t.Build([&](engine::World& w) {
            engine::SceneObject& canvas = w.CreateObject("HUD");
            canvas.AddComponent<engine::Canvas>();
            engine::SceneObject& o = w.CreateObject("Heal Effect", &canvas);
            image = &o.AddComponent<engine::UiImage>();
            overlay = &o.AddComponent<framework::PainOverlay>();
        });
        t.Step();
    }
    testing_support::TestWorld t;
    engine::UiImage* image = nullptr;
    framework::PainOverlay* overlay = nullptr;
};

TEST_F(PainOverlayTest, FadesInToTheColourThenOutOverItsLength) {
    overlay->FadeIn({1.0f, 1.0f, 1.0f, 0.6f}, 2.0f);
    t.Advance(0.2);
    EXPECT_NEAR(overlay->Opacity(), 0.6f, 0.02f);
    EXPECT_NEAR(image->Color().a, overlay->Opacity(), 1e-6f);
    EXPECT_FLOAT_EQ(image->Color().r, 1.0f);
    t.Advance(0.8);
    EXPECT_GT(overlay->Opacity(), 0.0f);
    EXPECT_LT(overlay->Opacity(), 0.6f);
    t.Advance(1.05);
    EXPECT_FALSE(overlay->Fading());
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f);
    EXPECT_FALSE(image->RaycastTarget()) << "an overlay must never take a touch";
}

TEST_F(PainOverlayTest, ANewFadeStartsFromWhatIsShownAndTheImageCanBeGiven) {
    engine::UiImage* other = nullptr;
    t.Build([&](engine::World& w) {
        other = &w.CreateObject("Other", t->Find("HUD")).AddComponent<engine::UiImage>();
    });
    overlay->SetImage(other);
    overlay->FadeIn({1, 0, 0, 0.5f}, 1.0f);
    t.Advance(0.5);
    const float shown = overlay->Opacity();
    overlay->FadeIn({1, 0, 0, 0.5f}, 1.0f);
    t.Step();
    EXPECT_GE(overlay->Opacity(), shown);
    EXPECT_NEAR(other->Color().a, overlay->Opacity(), 1e-6f);
    EXPECT_EQ(overlay->FadeCount(), 2);
}

}  // namespace
