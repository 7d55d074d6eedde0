// The player hears about progress that cannot be saved, once, and again once it is saved.
// Here another copy of the game holds the store when this one starts, then closes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/SettingsStore.h"
#include "game/core/SaveNotice.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameSession.h"

using game::SaveNotice;
using game_test::GameSession;

namespace {

engine::SettingsStore::Options Quick() {
    engine::SettingsStore::Options options;
    options.file.busyTimeoutMs = 50;
    options.retryEvery = std::chrono::milliseconds(20);
    return options;
}

}  // namespace

TEST(SaveNotice, ThePlayerIsToldOnceThatProgressCannotBeSavedAndAgainWhenItIs) {
    platform_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    auto firstCopy = std::make_unique<engine::SettingsStore>(path);
    firstCopy->SetInt("TotalCash", 5200);
    ASSERT_TRUE(firstCopy->Flush());

    GameSession game(path, Quick());
    EXPECT_EQ(game.Text("TotalCash"), "5200") << "the stored progress is played";
    EXPECT_TRUE(game.Shown("SaveMessage"));
    EXPECT_EQ(game.Text("SaveMessage/Message"), SaveNotice::kCannotSave);
    game.Seconds(SaveNotice::kMessageSeconds + 0.5);
    EXPECT_FALSE(game.Shown("SaveMessage"));
    game.Press("PlayButton");  // the armory seeds its keys: this run has progress to save
    game.Seconds(10.0);
    EXPECT_FALSE(game.Shown("SaveMessage")) << "told once while it lasts";

    firstCopy.reset();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!game.Shown("SaveMessage") && std::chrono::steady_clock::now() < giveUp) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(game.Shown("SaveMessage"));
    EXPECT_EQ(game.Text("SaveMessage/Message"), SaveNotice::kSaved);
    EXPECT_EQ(game.T().Captured().Count(SaveNotice::kCannotSave), 1);
    EXPECT_EQ(game.T().Captured().Count(SaveNotice::kSaved), 1);
}

TEST(SaveNotice, ASavingStoreSaysNothing) {
    platform_tests::TempFolder folder;
    GameSession game(folder.File("progress.db"), Quick());
    game.Press("PlayButton");
    game.Seconds(3.0);
    EXPECT_FALSE(game.Shown("SaveMessage"));
    EXPECT_EQ(game.T().Captured().Count("Progress"), 0);
}
