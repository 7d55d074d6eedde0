#include <gtest/gtest.h>

#include <sstream>

#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A one-button screen: pressing "CountButton" counts presses into a text and a key.
struct CountScreen {
    testing_support::TestWorld t;
    std::ostringstream out;

    CountScreen() {
        app::Host::AddSystems(t.GetWorld(), {});
        t.Build([&](World& w) {
            auto& root = w.CreateObject("Screen");
            root.AddComponent<Canvas>();
            root.AddComponent<RectTransform>().Stretch();
            auto& label = w.CreateObject("CountText", &root);
            label.AddComponent<RectTransform>().Place({0.5f, 0.8f}, {0, 0}, {400, 60});
            Text& text = label.AddComponent<Text>();
            text.SetText("0");
            auto& button = w.CreateObject("CountButton", &root);
            button.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {300, 100});
            button.AddComponent<UiImage>();
            Button& b = button.AddComponent<Button>();
            b.onClick.Add([&w, &text] {
                auto* store = w.System<SettingsStore>();
                int n = store->GetInt("Presses") + 1;
                store->SetInt("Presses", n);
                text.SetText(std::to_string(n));
            });
        });
        t.Step();
    }

    int Run(const std::string& text) {
        std::string error;
        auto script = app::ScenarioScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        app::ScenarioRunner runner(t.GetWorld(), 1.0f / 60.0f, out);
        return runner.Run(*script);
    }
};

}  // namespace

TEST(ScenarioRunner, PressesThroughThePointerAndChecksTextsAndKeys) {
    CountScreen screen;
    EXPECT_EQ(screen.Run("press CountButton\n"
                         "press Screen/CountButton\n"
                         "expect-text CountText 2\n"
                         "expect-key Presses 2\n"
                         "set-key Presses 7\n"
                         "print-key Presses\n"
                         "print-state sceneToLoad\n"
                         "wait 0.5\n"),
              app::ScenarioRunner::kEnded)
        << screen.out.str();
    EXPECT_NE(screen.out.str().find("Presses = 7"), std::string::npos);
    EXPECT_NE(screen.out.str().find("sceneToLoad = 0"), std::string::npos);
}

TEST(ScenarioRunner, StopsAtTheFirstFailedExpectationWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"press CountButton\nexpect-text CountText 5\npress CountButton",
         "FAILED line 2: expect-text CountText \"5\": saw \"1\""},
        {"expect-key Presses 1", "FAILED line 1: expect-key Presses 1: saw (missing)"},
        {"press NoSuchButton", "FAILED line 1: press NoSuchButton"},
        {"print-state noSuchField", "FAILED line 1: print-state: no field 'noSuchField'"},
        {"expect-scene Chapters", "FAILED line 1: expect-scene Chapters"},
    };
    for (const auto& [script, expected] : cases) {
        CountScreen screen;
        EXPECT_EQ(screen.Run(script), app::ScenarioRunner::kExpectationFailed) << script;
        EXPECT_NE(screen.out.str().find(expected), std::string::npos) << screen.out.str();
    }
}

TEST(ScenarioRunner, AGameTimeWaitGivesUpWhenTimeIsStopped) {
    CountScreen screen;
    screen.t.SetTimeScale(0.0f);
    EXPECT_EQ(screen.Run("wait 1"), app::ScenarioRunner::kExpectationFailed);
    EXPECT_NE(screen.out.str().find("game time is not running"), std::string::npos);
}
