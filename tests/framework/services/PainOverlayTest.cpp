/*
 * Drives a PainOverlay through a small HUD and reads the result in two places, the overlay's own
 * Opacity() and the alpha of the image it tints. The fixture's constructor builds a canvas with
 * one child that carries both components, then steps once. Each test starts a fade and advances
 * the world by set times.
 */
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

// The hit edges fade in over 1 s and the medikit's white over 2 s: the colour is reached
// at the end of the given length, not before, and only then does it fade out.
TEST_F(PainOverlayTest, FadesInToTheColourOverItsLengthThenOut) {
    overlay->FadeIn({1.0f, 1.0f, 1.0f, 0.6f}, 2.0f);
    // 0.2 s into a 2 s fade to 0.6, an even rise would stand at 0.6 * 0.2 / 2 = 0.06, just over
    // the lower bound.
    t.Advance(0.2);
    const float early = overlay->Opacity();
    EXPECT_GT(early, 0.05f) << "a fade shows from its first moments";
    EXPECT_LT(early, 0.3f);
    EXPECT_NEAR(image->Color().a, early, 1e-6f);
    EXPECT_FLOAT_EQ(image->Color().r, 1.0f);
    t.Advance(1.5);
    EXPECT_GT(overlay->Opacity(), early);
    EXPECT_LT(overlay->Opacity(), 0.6f) << "still coming up 1.7 s into a 2 s fade";
    // 0.2 + 1.5 + 0.3 = 2.0 s, the full length, so this is the peak.
    t.Advance(0.3);
    EXPECT_NEAR(overlay->Opacity(), 0.6f, 0.03f);
    t.Advance(0.5);
    EXPECT_GT(overlay->Opacity(), 0.0f);
    EXPECT_LT(overlay->Opacity(), 0.6f);
    EXPECT_TRUE(overlay->Fading());
    // The fade-out has already run for 0.5 s, so a whole fadeOutLength more ends it with time to
    // spare.
    t.Advance(overlay->fadeOutLength);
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
    // The same fade is asked for again while half up. Starting over from zero would drop the
    // opacity below `shown` on the next step.
    overlay->FadeIn({1, 0, 0, 0.5f}, 1.0f);
    t.Step();
    EXPECT_GE(overlay->Opacity(), shown);
    EXPECT_NEAR(other->Color().a, overlay->Opacity(), 1e-6f);
    EXPECT_EQ(overlay->FadeCount(), 2);
}

// The medikit's glow is deactivated before its fade ends; the next one must start dark.
TEST_F(PainOverlayTest, AnOverlayHiddenMidFadeStartsFromNothingWhenShownAgain) {
    overlay->FadeIn({1, 1, 1, 1}, 2.0f);
    t.Advance(1.0);
    ASSERT_GT(overlay->Opacity(), 0.5f);
    overlay->Object().SetActive(false);
    t.Advance(0.5);
    overlay->Object().SetActive(true);
    // No step runs between the reactivation and these checks, so the reset has to be complete when
    // SetActive returns.
    EXPECT_FALSE(overlay->Fading());
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f);
    overlay->FadeIn({1, 1, 1, 1}, 2.0f);
    t.Step();
    EXPECT_LT(overlay->Opacity(), 0.1f);
}

}  // namespace
