/*
 * Turns interface actions into injected touches and steps the world so they are handled. Press
 * resolves a name to a screen point and hands it to Tap; Tap and Drag share the lookup of the
 * Input system and of an unused finger id. Failures are recorded with ADD_FAILURE, which does not
 * stop the test, so each method also returns early.
 */
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

namespace {

// Null after a recorded failure; callers must check before using it.
engine::Input* InputOf(TestWorld& world) {
    engine::Input* input = world->System<engine::Input>();
    if (!input) ADD_FAILURE() << "UiDriver: the world has no Input (call UiDriver::Install)";
    return input;
}

// A finger id no test touch is using.
int FreeTouchId(const engine::Input& input) {
    // Takes the lowest free id: with fingers 1 and 2 held down it gives 3, so a tap does not
    // disturb a touch the test is still holding.
    int id = 1;
    while (std::any_of(input.Touches().begin(), input.Touches().end(),
                       [id](const engine::Touch& t) { return t.id == id; }))
        ++id;
    return id;
}

}  // namespace

void UiDriver::Install(engine::World& world) {
    if (!world.System<engine::Overlay>()) world.AddSystem<engine::Overlay>();
    if (!world.System<engine::Input>()) world.AddSystem<engine::Input>();
    if (!world.System<engine::UiSystem>()) world.AddSystem<engine::UiSystem>();
}

bool UiDriver::Press(TestWorld& world, std::string_view name) {
    std::string error;
    glm::vec2 point;
    if (!engine::UiQuery::PressPoint(world.GetWorld(), name, point, error)) {
        ADD_FAILURE() << "UiDriver::Press: " << error;
        return false;
    }
    // True means only that the button was found; a missing Input is reported inside Tap.
    Tap(world, point);
    return true;
}

void UiDriver::Tap(TestWorld& world, glm::vec2 screen) {
    engine::Input* input = InputOf(world);
    if (!input) return;
    int id = FreeTouchId(*input);
    input->InjectTouchDown(id, screen);
    // Down and up each get a frame of their own, so the press is seen before its release.
    world.Step();
    input->InjectTouchUp(id);
    world.Step();
}

void UiDriver::Drag(TestWorld& world, glm::vec2 from, glm::vec2 to, int steps) {
    engine::Input* input = InputOf(world);
    if (!input) return;
    int id = FreeTouchId(*input);
    // Keeps the division below from dividing by zero, and ensures at least one move.
    steps = std::max(steps, 1);
    input->InjectTouchDown(id, from);
    world.Step();
    for (int i = 1; i <= steps; ++i) {
        // Measured from `from` each time, so rounding does not build up: x from 100 to 300 in 4
        // steps gives 150, 200, 250, 300. With the down and up frames that drag takes 6 frames.
        input->InjectTouchMove(
            id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        world.Step();
    }
    input->InjectTouchUp(id);
    world.Step();
}

std::string UiDriver::TextOf(engine::World& world, std::string_view name) {
    std::string error;
    engine::Text* text = engine::UiQuery::FindText(world, name, error);
    if (!text) {
        ADD_FAILURE() << "UiDriver::TextOf: " << error;
        return {};
    }
    return text->GetText();
}

}  // namespace testing_support
