/*
 * Plays small scripts against a screen in a test world and checks the runner's result code and
 * what it prints. CountScreen builds the world and its counting button; its Run parses a script
 * and plays it with a new runner on that same world. Keys, object state and printed output
 * therefore carry over from one Run to the next, while a new CountScreen starts afresh.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Component.h"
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
            // The handler keeps references to the world and the label, both owned by t, so it must
            // not outlive them. The first press finds no key yet and has to arrive at 1, which
            // relies on a missing key reading as 0.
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
        // At 1/60 s a frame, a limit of 0.25 s is about 15 frames and one of 2 s about 120; the
        // wait-until test depends on this.
        app::ScenarioRunner runner(t.GetWorld(), 1.0f / 60.0f, out);
        return runner.Run(*script);
    }
};

// Writes the key "Late" = 3 on its 30th frame, whatever the time scale.
class LateWriter : public Component {
public:
    void Update() override {
        // Comparing with == makes the write happen once, however many frames follow.
        if (++frames_ == 30) GetWorld().System<SettingsStore>()->SetInt("Late", 3);
    }

private:
    int frames_ = 0;
};

}  // namespace

TEST(ScenarioRunner, PressesThroughThePointerAndChecksTextsAndKeys) {
    CountScreen screen;
    // The same button is pressed by name and then by path, so a count of 2 shows that both forms
    // reach it. The later set-key replaces the stored 2, which is why 7 is printed.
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
        {"expect-inactive CountButton", "FAILED line 1: expect-inactive CountButton: 1 active"},
        {"expect-count CountButton 2", "FAILED line 1: expect-count CountButton 2: 1 active"},
        {"expect-state sceneToLoad 2", "FAILED line 1: expect-state sceneToLoad 2: saw 0"},
        {"press CountButton\nexpect-no-key Presses",
         "FAILED line 2: expect-no-key Presses: it holds 1"},
        {"wait-until expect-key Presses 1 0.5",
         "FAILED line 1: wait-until, after 0.5 s: expect-key Presses 1: saw (missing)"},
    };
    for (const auto& [script, expected] : cases) {
        // A new screen for each case keeps presses from leaking: the cases that expect Presses to
        // be missing would otherwise see the 1 left by the case before them.
        CountScreen screen;
        EXPECT_EQ(screen.Run(script), app::ScenarioRunner::kExpectationFailed) << script;
        EXPECT_NE(screen.out.str().find(expected), std::string::npos) << screen.out.str();
    }
}

TEST(ScenarioRunner, NewExpectationsHoldOnTheScreenAsItIs) {
    CountScreen screen;
    screen.t.Build([](World& w) {
        auto& note = w.CreateObject("NoteText", w.Find("Screen"));
        note.AddComponent<RectTransform>().Place({0.5f, 0.2f}, {0, 0}, {400, 60});
        note.AddComponent<Text>().SetText("one\ntwo");
        w.CreateObject("Hidden", w.Find("Screen")).SetActive(false);
    });
    screen.t.Step();
    // In the script a line break is written as a backslash and an n, since a real one would end
    // the command; it has to match the real break in the label and be printed escaped again.
    // Hidden exists but is inactive, so its count is 0.
    EXPECT_EQ(screen.Run("expect-no-key Presses\n"
                         "expect-inactive Hidden\n"
                         "expect-count CountButton 1\n"
                         "expect-count Hidden 0\n"
                         "expect-state sceneToLoad 0\n"
                         "expect-text NoteText one\\ntwo\n"
                         "print-text NoteText\n"
                         "print-health\n"
                         "bot off\n"),
              app::ScenarioRunner::kEnded)
        << screen.out.str();
    EXPECT_NE(screen.out.str().find("NoteText = \"one\\ntwo\""), std::string::npos);
    EXPECT_NE(screen.out.str().find("health: no player"), std::string::npos);
}

TEST(ScenarioRunner, WaitUntilRetriesItsConditionEachFrameEvenWithTimeStopped) {
    CountScreen screen;
    screen.t.Build([](World& w) { w.CreateObject("Writer").AddComponent<LateWriter>(); });
    screen.t.SetTimeScale(0.0f);
    // Written 30 frames (half a second) on: in time for 2 s, not for 0.25 s.
    EXPECT_EQ(screen.Run("wait-until expect-key Late 3 0.25\n"),
              app::ScenarioRunner::kExpectationFailed);
    // The writer's count carries over because both runs use one world: the first used up about 15
    // of the 30 frames, so the key appears about 15 frames into this run.
    EXPECT_EQ(screen.Run("wait-until expect-key Late 3 2\nexpect-key Late 3\n"),
              app::ScenarioRunner::kEnded)
        << screen.out.str();
}

TEST(ScenarioRunner, PressTopPressesTheOneOnTopOfIdenticalPanels) {
    CountScreen screen;
    int top = 0, below = 0;
    screen.t.Build([&](World& w) {
        for (int layer = 0; layer < 2; ++layer) {
            auto& panel = w.CreateObject(layer ? "TopPanel" : "LowPanel");
            panel.AddComponent<Canvas>().SetSortOrder(10 + layer);
            panel.AddComponent<RectTransform>().Stretch();
            auto& ok = w.CreateObject("OkButton", &panel);
            ok.AddComponent<RectTransform>().Place({0.5f, 0.3f}, {0, 0}, {200, 80});
            ok.AddComponent<UiImage>();
            int& count = layer ? top : below;
            // Since count is itself a reference, capturing it by reference binds to the outer
            // integer, which is still there after the loop pass ends.
            ok.AddComponent<Button>().onClick.Add([&count] { ++count; });
        }
    });
    screen.t.Step();
    // Two active buttons answer to this name, so a plain press must fail and click neither: the
    // totals below leave room only for the two press-top commands.
    EXPECT_EQ(screen.Run("press OkButton\n"), app::ScenarioRunner::kExpectationFailed);
    EXPECT_EQ(screen.Run("press-top OkButton\npress-top TopPanel/OkButton\n"),
              app::ScenarioRunner::kEnded)
        << screen.out.str();
    EXPECT_EQ(top, 2);
    EXPECT_EQ(below, 0);
}

TEST(ScenarioRunner, AGameTimeWaitGivesUpWhenTimeIsStopped) {
    CountScreen screen;
    screen.t.SetTimeScale(0.0f);
    // With the time scale at 0 this wait could never elapse, so the runner has to end the run as
    // failed instead of stepping forever.
    EXPECT_EQ(screen.Run("wait 1"), app::ScenarioRunner::kExpectationFailed);
    EXPECT_NE(screen.out.str().find("game time is not running"), std::string::npos);
}
