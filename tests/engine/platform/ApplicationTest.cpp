/*
 * Tests the calls that leave the game, opening an address, quitting and sharing, without leaving
 * the test process. Recording lambdas stand in for the platform's opener and sharer, and the
 * captured log shows what was reported. Each test builds its own TestWorld and adds the system it
 * needs, so requests and logs do not carry over from one test to another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/ShareBridge.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Application, OpensOnlyWebAndStoreAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme decides, in any letter case. The last row has an accepted scheme and is still
    // refused, because its line break would split the log line that repeats the address.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.dunmorrow.game", true},
        {"http://dunmorrow.example/privacy", true},
        {"market://details?id=com.dunmorrow.game", true},
        {"HTTPS://DUNMORROW.EXAMPLE", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"content://contacts/people", false},
        {"https//missing-colon.example", false},
        {"://no-scheme", false},
        {"", false},
        {"https://dunmorrow.example/\nforged log line", false},
    };
    TestWorld t;
    auto& app = t->AddSystem<Application>(t.GetWorld());
    std::vector<std::string> opened;
    app.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The log and the vector outlive one case, so both are emptied to make the counts below
        // belong to this address alone.
        t.Captured().Clear();
        opened.clear();
        EXPECT_EQ(app.OpenUrl(c.url), c.opened);
        // A refused address must not reach the opener at all; a false result alone would not show
        // that.
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(opened.front(), c.url);
            EXPECT_EQ(t.Captured().Count("open url: " + c.url, spdlog::level::info), 1);
        } else {
            EXPECT_EQ(t.Captured().Count("refused", spdlog::level::warn), 1);
        }
    }
}

TEST(Application, QuitFromAComponentStopsTheRunAfterTheFrame) {
    struct QuitButton : Component {
        void Update() override { GetWorld().System<Application>()->Quit(); }
    };
    TestWorld t;
    t->AddSystem<Application>(t.GetWorld());
    EXPECT_FALSE(t->QuitRequested());
    t.Build([](World& w) { w.CreateObject("quit").AddComponent<QuitButton>(); });
    // Quit() is called from inside this step, which still runs to its end. The call only leaves a
    // request for the run loop to read afterwards.
    t.Step();
    EXPECT_TRUE(t->QuitRequested());
}

TEST(Application, StorePageIsTheDetailsAddressFollowedByTheIdentifier) {
    TestWorld t;
    BuildSettings settings;
    settings.applicationId = "com.example.shooter";
    auto& app = t->AddSystem<Application>(t.GetWorld(), settings);
    EXPECT_EQ(app.Identifier(), "com.example.shooter");
    EXPECT_EQ(app.StorePageUrl(app.Identifier()),
              "https://play.google.com/store/apps/details?id=com.example.shooter");
    // Built from the same settings, so this holds for whatever identifier they carry, while the
    // literal above pins the default address.
    EXPECT_EQ(app.StorePageUrl(app.Settings().quendaleGameId),
              settings.storeDetailsAddress + settings.quendaleGameId);
}

TEST(ShareBridge, OnTheDesktopAShareIsLoggedAndKept) {
    TestWorld t;
    auto& share = t->AddSystem<ShareBridge>();
    EXPECT_FALSE(share.LastShare().has_value());
    std::vector<ShareRequest> sent;
    share.SetPlatformSharer([&](const ShareRequest& r) { sent.push_back(r); });
    // Looked up through the world, this is the same instance as `share`, so the reference sees the
    // result. A platform sharer is called in addition to the logging and keeping, not instead of
    // them.
    t->System<ShareBridge>()->Share("Dunmorrow", "https://store.example/?id=x", "Share Via");
    ASSERT_TRUE(share.LastShare().has_value());
    EXPECT_EQ(share.LastShare()->subject, "Dunmorrow");
    EXPECT_EQ(share.LastShare()->text, "https://store.example/?id=x");
    EXPECT_EQ(share.LastShare()->chooserTitle, "Share Via");
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().text, "https://store.example/?id=x");
    EXPECT_EQ(t.Captured().Count("share via 'Share Via'", spdlog::level::info), 1);
}
