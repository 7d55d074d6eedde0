// Calling the store wrongly stops a debug or sanitizer run at once; a release build logs
// it and the call does nothing (reads give the default).
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/platform/SettingsStore.h"

using engine::SettingsStore;

#ifndef NDEBUG

TEST(StoreMisuseDeathTest, StopsADebugRunAtTheStoresEntry) {
    struct Case {
        const char* message;
        std::function<void(SettingsStore&)> misuse;
    };
    const auto fromAnotherThread = [](std::function<void()> call) {
        std::thread other(std::move(call));
        other.join();
    };
    const Case cases[] = {
        {"SetInt from a thread other than the one that made it",
         [&](SettingsStore& s) { fromAnotherThread([&] { s.SetInt("TotalCash", 1); }); }},
        {"GetInt from a thread other than the one that made it",
         [&](SettingsStore& s) { fromAnotherThread([&] { (void)s.GetInt("TotalCash"); }); }},
        {"Flush from a thread other than the one that made it",
         [&](SettingsStore& s) { fromAnotherThread([&] { s.Flush(); }); }},
        {"SetString needs a key", [](SettingsStore& s) { s.SetString("", "true"); }},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                SettingsStore store("");
                c.misuse(store);
            },
            std::string("assertion failed: .*") + c.message)
            << c.message;
    }
}

#endif
