/*
 * Checks the arithmetic and the text form of a touch layout without a world or any UI. Each
 * control lies at an offset from a screen anchor, so its centre depends on the screen size passed
 * in. Moves, growth and mirroring are judged by Valid() or by exact centres, and whole layouts are
 * compared through their text.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/touch/TouchLayout.h"

using framework::TouchLayout;

namespace {

const glm::vec2 kScreen{1600.0f, 720.0f};  // a 20:9 phone in canvas units

// Three buttons from the bottom-right corner, as the built controls lie.
TouchLayout Three() {
    TouchLayout l;
    // The centre is anchor * screen + offset: on kScreen, Fire is at (1600 - 150, 150) = (1450,
    // 150) and Switch at (1600 - 110, 720 - 90) = (1490, 630).
    l.controls = {{"Fire Button", {1, 0}, {-150, 150}, 150, 0.45f},
                  {"Aim Button", {1, 0}, {-320, 110}, 100, 0.45f},
                  {"Switch Button", {1, 1}, {-110, -90}, 110, 0.45f}};
    return l;
}

}  // namespace

TEST(TouchLayout, ADragOrAGrowthOntoAnotherControlOrOffTheScreenNeverOverlaps) {
    struct Case {
        const char* what;
        const char* control;
        glm::vec2 to;  // absolute centre; size 0: a move only
        float size;
    };
    for (const Case& c : {Case{"onto Fire", "Aim Button", {1450, 150}, 0},
                          Case{"half over Fire", "Aim Button", {1400, 180}, 0},
                          Case{"off the right edge", "Fire Button", {1700, 150}, 0},
                          Case{"into the corner under Fire", "Aim Button", {1600, 0}, 0},
                          Case{"Fire grown over its neighbours", "Fire Button", {1450, 150}, 220},
                          Case{"Switch dragged onto Fire", "Switch Button", {1450, 150}, 0}}) {
        SCOPED_TRACE(c.what);
        TouchLayout l = Three();
        ASSERT_TRUE(l.Valid(kScreen));
        l.Move(c.control, c.to, kScreen);
        // The growing case first moves Fire to the centre it already has, so only its size
        // changes.
        if (c.size > 0) l.Resize(c.control, c.size, kScreen);
        EXPECT_TRUE(l.Valid(kScreen)) << l.ToText();
    }
}

TEST(TouchLayout, TheMirrorSwapsHandsAndTwiceIsTheSame) {
    TouchLayout l = Three();
    l.Mirror();
    EXPECT_TRUE(l.stickOnRight);
    const TouchLayout::Control& fire = *l.Find("Fire Button");
    // Fire crosses from x = 1450 to 1600 - 1450 = 150 and keeps its height.
    EXPECT_EQ(l.Centre(fire, kScreen), glm::vec2(150, 150)) << "under the left thumb";
    const TouchLayout::Control& top = *l.Find("Switch Button");
    EXPECT_EQ(l.Centre(top, kScreen), glm::vec2(1490, 630)) << "the top row stays";
    EXPECT_TRUE(l.Valid(kScreen));
    l.Mirror();
    EXPECT_EQ(l.ToText(), Three().ToText());
}

TEST(TouchLayout, TheTextReadsBackAndANonLayoutIsRefused) {
    TouchLayout l = Three();
    // A changed opacity and the other hand take the layout off its starting values, so a reader
    // that skipped either would give back different text.
    l.SetOpacity("Aim Button", 0.8f);
    l.Mirror();
    std::string error;
    auto back = TouchLayout::FromText(l.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToText(), l.ToText());

    // One fault to a line: a wrong version, an unknown side, a record cut short, a letter for a
    // number, an anchor outside the screen. The nan matters because standard float parsers accept
    // it, and it compares false with any bound.
    for (const char* bad : {"", "v2 stick=L;", "v1 stick=X;", "v1 stick=L;Fire Button:1,0,-150",
                            "v1 stick=L;Fire Button:1,0,x,150,150,0.4;",
                            "v1 stick=L;Fire Button:7,0,-150,150,150,0.4;",
                            "v1 stick=L;Fire Button:1,0,nan,150,150,0.4;"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TouchLayout::FromText(bad, error));
        EXPECT_FALSE(error.empty());
    }
}
