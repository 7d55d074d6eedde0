/*
 * Checks a small level list by pressing its buttons and reading back the settings store, the start
 * button, the lock and the panels. LevelList does the set-up in its constructor: the store first,
 * then the objects and their wiring, then one step before a test looks at anything. The pointers
 * it keeps lead into its own TestWorld, so they are of use only while the fixture lives. One test
 * leaves the store as the list fills it, the other writes flags beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/MenuPanelManager.h"
#include "game/frontend/LevelSelection.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiDriver.h"

namespace {

// A level list: three level buttons, the start button with its picture, the lock and the
// level's name, beside a panel manager with a main panel.
struct LevelList {
    testing_support::TestWorld t;
    engine::SettingsStore* store = nullptr;
    game::LevelSelection* list = nullptr;
    engine::Button* start = nullptr;
    engine::SceneObject* lock = nullptr;
    framework::MenuPanelManager* panels = nullptr;

    // `seed` writes to the store before an object exists, so the list finds those values when it
    // starts. It is a plain function pointer, so a lambda passed here cannot capture.
    explicit LevelList(void (*seed)(engine::SettingsStore&) = nullptr) {
        testing_support::UiDriver::Install(t.GetWorld());
        store = &t->AddSystem<engine::SettingsStore>("");
        if (seed) seed(*store);
        t.Build([&](engine::World& w) {
            engine::SceneObject& root = w.CreateObject("LevelList");
            root.AddComponent<engine::Canvas>();
            list = &root.AddComponent<game::LevelSelection>();
            auto& panels = root.AddComponent<framework::MenuPanelManager>();
            panels.mainMenuPanel = &w.CreateObject("MainPanel", &root);
            panels.mainMenuPanel->SetActive(false);
            panels.otherPanels.emplace_back(&w.CreateObject("LevelsPanel", &root));
            panels.loadingPanel = &w.CreateObject("LoadingPanel", &root);
            panels.loadingPanel->SetActive(false);
            panels.gameplayScene = "Game";
            // The local reference hides the member of the same name, hence `this->`.
            this->panels = &panels;
            auto button = [&](std::string name, float x) -> engine::Button& {
                engine::SceneObject& o = w.CreateObject(std::move(name), &root);
                o.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {x, 0.0f}, {100, 60});
                o.AddComponent<engine::UiImage>();
                return o.AddComponent<engine::Button>();
            };
            for (int k = 1; k <= 3; ++k) {
                // Each button hands its own k to OnClickLevel. The x values are -250, -100 and 50,
                // which keeps the buttons, 100 wide, clear of each other and of the start button
                // at 300.
                button("Level" + std::to_string(k) + "Button", -400.0f + 150.0f * k)
                    .onClick.Add(list, &game::LevelSelection::OnClickLevel, k);
            }
            start = &button("StartLevelButton", 300.0f);
            list->LoadLevelBtn = start;
            lock = &w.CreateObject("Lock", &root);
            list->LockImage = lock;
            list->LevelName = &w.CreateObject("LevelName", &root).AddComponent<engine::Text>();
            // Circle gets 9, 10 and 11, so a test can tell which level's picture is on the start
            // button.
            for (int k = 1; k <= 3; ++k)
                list->LevelImages.push_back(engine::SpriteFactory::Circle(8 + k));
        });
        t.Step();
    }
};

}  // namespace

TEST(LevelSelection, SeedsItsOwnFlagsOnceAndOnlyOpenLevelsCanBeStarted) {
    LevelList l;
    EXPECT_EQ(l.store->GetInt("UnlockLevel1"), 1);
    // The fallback of 7 tells a stored 0 from a missing key: a level without a flag would read 7
    // and fail.
    for (int k = 2; k <= 10; ++k)
        EXPECT_EQ(l.store->GetInt("UnlockLevel" + std::to_string(k), 7), 0) << k;
    EXPECT_EQ(l.store->GetInt("CurrentLevel"), 1);

    // A closed level still shows its name and picture, but the start button goes dead and the
    // stored level stays 1.
    ASSERT_TRUE(testing_support::UiDriver::Press(l.t, "Level2Button"));
    EXPECT_FALSE(l.start->Interactable());
    EXPECT_TRUE(l.lock->ActiveSelf());
    EXPECT_EQ(l.list->LevelName->GetText(), "Level 2");
    // LevelImages counts from 0, so level 2 has index 1.
    EXPECT_EQ(l.start->TargetImage()->GetSprite(), l.list->LevelImages[1]);
    EXPECT_EQ(l.store->GetInt("CurrentLevel"), 1);

    ASSERT_TRUE(testing_support::UiDriver::Press(l.t, "Level1Button"));
    EXPECT_TRUE(l.start->Interactable());
    EXPECT_FALSE(l.lock->ActiveSelf());
    EXPECT_EQ(l.list->LevelName->GetText(), "Level 1");

    // The fixture has no back or next button, so both handlers are called directly.
    l.list->onClickBack();
    EXPECT_TRUE(l.panels->mainMenuPanel->ActiveSelf());
    EXPECT_FALSE(l.panels->otherPanels[0]->ActiveSelf());
    l.list->OnClickNext();
    EXPECT_TRUE(l.panels->loadingPanel->ActiveSelf());
}

TEST(LevelSelection, KeepsExistingFlagsButAlwaysStartsAtLevelOne) {
    LevelList l([](engine::SettingsStore& s) {
        // UnlockLevel1 is left out on purpose: if the list had seeded its flags again, the key
        // would exist afterwards.
        s.SetInt("UnlockLevel2", 1);
        s.SetInt("UnlockLevel3", 0);
        s.SetInt("CurrentLevel", 6);
    });
    EXPECT_FALSE(l.store->HasKey("UnlockLevel1")) << "not seeded again";
    EXPECT_EQ(l.store->GetInt("CurrentLevel"), 1) << "before its first frame";
    ASSERT_TRUE(testing_support::UiDriver::Press(l.t, "Level2Button"));
    EXPECT_TRUE(l.start->Interactable());
    EXPECT_EQ(l.store->GetInt("CurrentLevel"), 2);
}
