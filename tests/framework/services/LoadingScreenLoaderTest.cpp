/*
 * Builds a small menu scene and a game scene, then follows a load from one to the other through
 * the loading screen and through the menu panels. The loader shows itself, moves out of the scene
 * being left, fills its bar as the load proceeds and disappears once the new scene runs. Since
 * both the menu and the loader go away during a test, they are held by handles that must be tested
 * before use after a step. The panel manager sits on top: it swaps panels and starts the loader
 * after a short wait.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/LoadingScreenLoader.h"
#include "framework/services/MenuPanelManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiDriver.h"

using framework::LoadingScreenLoader;
using framework::MenuPanelManager;

namespace {

// Scene "Menu" (0) holds a menu with a hidden loader; scene "Game" (1) one marker object.
struct Scenes {
    testing_support::TestWorld t;
    // Filled in by the menu scene's builder, not by the constructor directly, so they are empty
    // until that scene has been loaded.
    engine::Handle<LoadingScreenLoader> loader;
    engine::Handle<MenuPanelManager> panels;

    Scenes() {
        testing_support::UiDriver::Install(t.GetWorld());
        // The builder captures this, so the struct must stay where it was made for as long as its
        // world can load scenes.
        t->scenes.Register(0, "Menu", [this](engine::World& w) {
            engine::SceneObject& menu = w.CreateObject("Menu");
            menu.AddComponent<engine::Canvas>();
            engine::SceneObject& screen = w.CreateObject("Loader", &menu);
            screen.AddComponent<engine::Canvas>();
            screen.AddComponent<engine::RectTransform>().Stretch();
            engine::SceneObject& bar = w.CreateObject("Bar", &screen);
            bar.AddComponent<engine::RectTransform>().Stretch();
            auto& image = bar.AddComponent<engine::UiImage>();
            // The fill amount is what the tests compare with the loader's progress.
            image.SetType(engine::UiImage::Type::Filled);
            engine::SceneObject& label = w.CreateObject("Percent", &screen);
            auto& text = label.AddComponent<engine::Text>();
            auto& l = screen.AddComponent<LoadingScreenLoader>();
            l.progressBar = &image;
            l.progressText = &text;
            // Switched off only after its parts are attached and linked, so the loader begins
            // hidden and has to show itself.
            screen.SetActive(false);
            loader = &l;

            auto& p = menu.AddComponent<MenuPanelManager>();
            // Names other than Main and Loading go into otherPanels in this order, so index 0 is
            // Levels and index 1 is Options.
            for (const char* name : {"Main", "Levels", "Options", "Loading"}) {
                engine::SceneObject& panel = w.CreateObject(name, &menu);
                // Making one side a std::string compares the text; two plain character pointers
                // would be compared by address.
                if (name == std::string("Main"))
                    p.mainMenuPanel = &panel;
                else if (name == std::string("Loading"))
                    p.loadingPanel = &panel;
                else
                    p.otherPanels.emplace_back(&panel);
            }
            p.loadingPanel->SetActive(false);
            p.loader = &l;
            p.gameplayScene = "Game";
            panels = &p;
        });
        t->scenes.Register(1, "Game", [](engine::World& w) { w.CreateObject("InGame"); });
        // Loads the menu and runs one frame, so each test starts in a live scene with both handles
        // set.
        t->LoadSceneNow(0);
        t.Step();
    }
};

}  // namespace

TEST(LoadingScreenLoader, ShowsItselfAndItsProgressFollowsTheLoadToTheNewScene) {
    Scenes s;
    LoadingScreenLoader& loader = *s.loader;
    EXPECT_FALSE(loader.Object().ActiveInHierarchy()) << "hidden until a load begins";
    ASSERT_TRUE(loader.LoadScene("Game"));
    EXPECT_TRUE(loader.Object().ActiveInHierarchy());
    EXPECT_EQ(loader.Object().Parent(), nullptr) << "lifted out of the scene being left";
    EXPECT_TRUE(loader.IsLoading());

    // Takes the first sample before any step, so that the list starts at 0.
    std::vector<float> seen{loader.Progress()};
    bool sawFullInOldScene = false;
    while (s.loader && s.loader->IsLoading()) {
        s.t.Step();
        // The step just taken may have freed the loader, so the handle is tested again before it
        // is read.
        if (!s.loader) break;
        seen.push_back(s.loader->Progress());
        // A full bar while the menu is still the active scene would promise a game that is not
        // there yet.
        if (s.loader->Progress() >= 1.0f && s.t->ActiveScene().name != "Game")
            sawFullInOldScene = true;
        EXPECT_FLOAT_EQ(s.loader->progressBar->FillAmount(), s.loader->Progress());
    }
    EXPECT_FALSE(sawFullInOldScene);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    // The bar may pause between two frames but must never go back.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_GE(seen.size(), 4u) << "the bar is seen at several steps";
    EXPECT_EQ(s.t->ActiveScene().name, "Game");
    EXPECT_NE(s.t->Find("InGame"), nullptr);
    s.t.Step(2);
    EXPECT_FALSE(s.loader) << "the screen goes once the new scene runs";
    EXPECT_EQ(s.t->Find("Loader"), nullptr);
}

TEST(LoadingScreenLoader, AnUnknownSceneIsRefusedAndASecondLoadIsIgnored) {
    Scenes s;
    // Shown by hand first, so that finding it hidden afterwards proves the refusal hides it.
    s.loader->Object().SetActive(true);
    EXPECT_FALSE(s.loader->LoadScene("Nowhere"));
    EXPECT_TRUE(s.t.Captured().Contains("no scene 'Nowhere'"));
    EXPECT_FALSE(s.loader->Object().ActiveInHierarchy());
    EXPECT_EQ(s.t->ActiveScene().name, "Menu");

    ASSERT_TRUE(s.loader->LoadScene("Game"));
    // The second call reports true because a load is under way, but its scene name is dropped: the
    // world still ends up in Game.
    EXPECT_TRUE(s.loader->LoadScene("Menu"));
    ASSERT_TRUE(s.t.StepUntil([&] { return !s.loader; }, 2.0));
    EXPECT_EQ(s.t->ActiveScene().name, "Game");
}

TEST(MenuPanelManager, ShowsOnePanelAtATimeAndLoadsTheGameBehindItsLoadingPanel) {
    Scenes s;
    MenuPanelManager& panels = *s.panels;
    panels.ShowPanel(panels.otherPanels[0].Get());
    EXPECT_FALSE(panels.mainMenuPanel->ActiveSelf());
    EXPECT_TRUE(panels.otherPanels[0]->ActiveSelf());
    EXPECT_FALSE(panels.otherPanels[1]->ActiveSelf());
    panels.ShowMainMenuPanel();
    EXPECT_TRUE(panels.mainMenuPanel->ActiveSelf());
    EXPECT_FALSE(panels.otherPanels[0]->ActiveSelf());

    panels.LoadGameplayScene();
    EXPECT_TRUE(panels.loadingPanel->ActiveSelf());
    // The two advances, 0.9 s and then 1.1 s in all, place the start of the load around one second
    // after the loading panel appears.
    s.t.Advance(0.9);
    EXPECT_FALSE(s.loader->IsLoading());
    s.t.Advance(0.2);
    EXPECT_TRUE(s.loader->IsLoading());
    ASSERT_TRUE(s.t.StepUntil([&] { return s.t->ActiveScene().name == "Game"; }, 2.0));
}
