#pragma once
// UiDriver: works the interface by name in headless behaviour tests, through the real
// pointer routing: a press is a touch down at the widget's centre in one frame and up in
// the next. Names are looked up as UiQuery (and so the scenario runner) looks them up.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "tests/support/TestWorld.h"

namespace engine {
class World;
}

namespace testing_support {

class UiDriver {
public:
    // Adds an Overlay, an Input and a UiSystem to the world, each unless it has one.
    static void Install(engine::World& world);
    // Presses and releases the one pressable button matching `name`. Records a test failure
    // and returns false when there is none or several, or when something else covers it.
    static bool Press(TestWorld& world, std::string_view name);
    // A touch down and up at a screen point (pixels, origin at the bottom left).
    static void Tap(TestWorld& world, glm::vec2 screen);
    // A touch down at `from`, `steps` frames of equal moves to `to`, then up.
    static void Drag(TestWorld& world, glm::vec2 from, glm::vec2 to, int steps = 4);
    // The string of the text matching `name` (see UiQuery::FindText); "" and a test
    // failure when there is none.
    static std::string TextOf(engine::World& world, std::string_view name);
};

}  // namespace testing_support
