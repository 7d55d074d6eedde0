// A programmer's mistake at an interface or overlay entry stops a debug or sanitizer run at
// once (a release build logs it and refuses the value or the drawing; see Assert.h).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/UiMesh.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using ui_test::UiScene;

#ifndef NDEBUG

TEST(UiMisuseDeathTest, StopsADebugRunAtTheEntry) {
    const float nan = std::nanf("");
    struct Case {
        const char* message;
        std::function<void(UiScene&)> misuse;
    };
    // The messages are regular expressions, hence the escaped brackets. Each misuse does a single
    // bad call, so the death can only be matched to that entry's own check.
    const Case cases[] = {
        {"RectTransform on Canvas/Panel: anchored position \\(nan, 0\\) is not finite",
         [nan](UiScene& s) {
             // Rect places the panel with finite numbers first, leaving the setter as the only
             // call that sees the nan.
             s.Rect("Panel", {0, 0}, {10, 10})
                 .GetComponent<RectTransform>()
                 ->SetAnchoredPosition({nan, 0});
         }},
        {"Canvas on Canvas: reference resolution 0x720 is not a screen",
         [](UiScene& s) {
             s.canvas->GetComponent<Canvas>()->SetReferenceResolution({0, 720});
         }},
        {"Label 'fps': rectangle \\(0, nan, 10, 10\\) is not finite",
         [nan](UiScene& s) {
             s.Ui().Label({0, nan, 10, 10}, "fps");
         }},
        {"UiMesh: rectangle \\(0, 0\\)-\\(inf, 1\\) is not finite",
         [](UiScene&) {
             // A mesh checks its input by itself, without a scene.
             UiMesh mesh;
             mesh.AddRect({0, 0}, {INFINITY, 1}, glm::vec4(1.0f));
         }},
        {"Overlay: rectangle \\(nan, 0\\)-\\(1, 1\\) is not finite",
         [nan](UiScene& s) {
             s.Screen().AddRect({nan, 0}, {1, 1}, glm::vec4(1.0f));
         }},
    };
    for (const Case& c : cases) {
        // EXPECT_DEATH runs the block in a child process. The scene is built inside it, so every
        // case starts fresh and the abort leaves the test's own process running to the next case.
        EXPECT_DEATH(
            {
                UiScene s;
                c.misuse(s);
            },
            std::string("assertion failed: .*") + c.message)
            << c.message;
    }
}

#endif
