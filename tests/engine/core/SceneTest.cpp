/*
 * Drives scene loading, object templates, the level clock and the Random source through a
 * TestWorld. RegisterScenes must run before a load or Instantiate, because it supplies the scenes
 * and the template by number or name. LoadSceneNow takes effect at once, while LoadScene waits for
 * the end of the frame, so those tests call Step before looking at the result. Tests that load the
 * menu scene finish with Shutdown, since Keeper leaves a process-wide pointer behind.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The "one copy lives through every scene" pattern.
struct Keeper : Component {
    // One pointer for the whole process, not one per World. If a test left it set, the Keeper of
    // the next test would meet a stale pointer and destroy itself.
    static inline Keeper* instance = nullptr;
    void OnCreate() override {
        if (instance && instance != this) {
            GetWorld().Destroy(&Object());
            return;
        }
        instance = this;
        GetWorld().DontDestroyOnLoad(&Object());
    }
    void OnDestroy() override {
        // A rejected copy is destroyed too, and must not clear the pointer to the survivor.
        if (instance == this) instance = nullptr;
    }
};

struct Spinner : Component {};

void RegisterScenes(World& w) {
    w.scenes.Register(0, "MainMenu", [](World& world) {
        world.CreateObject("Keeper").AddComponent<Keeper>();
        world.CreateObject("Menu");
    });
    // This scene has no Keeper, so a second copy first appears on the way back to scene 0.
    w.scenes.Register(1, "Chapters", [](World& world) {
        world.Instantiate("Props/Spinner", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    });
    w.templates.Register("Props/Spinner", [](World& world, SceneObject* parent) -> SceneObject& {
        auto& root = world.CreateObject("Spinner", parent);
        world.CreateObject("Blade", &root).AddComponent<Spinner>();
        return root;
    });
}

}  // namespace

TEST(Scenes, LoadKeepsSurvivorsAndTheSecondCopyDestroysItself) {
    TestWorld t;
    RegisterScenes(t.GetWorld());
    ASSERT_TRUE(t->LoadSceneNow(0));
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(t->LoadScene("Chapters"));
    EXPECT_NE(t->Find("Menu"), nullptr) << "the load happens at the end of the frame";
    t.Step();
    EXPECT_EQ(t->ActiveScene().name, "Chapters");
    EXPECT_EQ(t->Find("Menu"), nullptr);
    EXPECT_EQ(Keeper::instance, first);
    ASSERT_NE(t->Find("Spinner"), nullptr);
    EXPECT_EQ(t->Find("Spinner")->transform.Position(), glm::vec3(1, 2, 3));
    EXPECT_NE(t->FindObjectOfType<Spinner>(), nullptr);

    t->LoadScene(0);
    // Loading scene 0 again runs its builder, which adds another Keeper. That copy finds instance
    // set and destroys itself, leaving one.
    t.Step(2);
    EXPECT_EQ(t->FindObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(t->FindObjectOfType<Spinner>(), nullptr);
    t->Shutdown();
    EXPECT_EQ(Keeper::instance, nullptr);
}

TEST(Scenes, UnknownSceneOrTemplateIsAnErrorAndChangesNothing) {
    TestWorld t;
    RegisterScenes(t.GetWorld());
    t->LoadSceneNow(0);
    EXPECT_FALSE(t->LoadScene("Nowhere"));
    EXPECT_EQ(t->Instantiate("Menus/Missing"), nullptr);
    t.Step();
    EXPECT_EQ(t->ActiveScene().name, "MainMenu");
    EXPECT_EQ(t.Captured().Count("Nowhere"), 1);
    EXPECT_EQ(t.Captured().Count("Menus/Missing"), 1);
    t->Shutdown();
}

TEST(Scenes, TimeSinceLevelLoadRestartsOnLoad) {
    TestWorld t(0.25f);
    RegisterScenes(t.GetWorld());
    t->LoadSceneNow(0);
    t.Step(8);
    // 8 frames of 0.25 s make 2.0 s, and both are exact in binary, so the sum has no rounding
    // error.
    EXPECT_DOUBLE_EQ(t->clock.TimeSinceLevelLoad(), 2.0);
    t->LoadScene(1);
    t.Step();
    EXPECT_DOUBLE_EQ(t->clock.TimeSinceLevelLoad(), 0.0);
    t->Shutdown();
}

TEST(RandomSource, SeededRunsRepeatAndRangesKeepTheirBounds) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    Random r(1);
    for (int i = 0; i < 10000; ++i) {
        int n = r.Range(2, 5);
        // The integer range leaves out its upper bound, so Range(2, 5) gives 2, 3 or 4. The float
        // range may return either end.
        EXPECT_TRUE(n >= 2 && n < 5);
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
        float v = r.Value();
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
    }
    // Equal bounds leave no value below the top, and the lower bound comes back.
    EXPECT_EQ(r.Range(3, 3), 3);
}
