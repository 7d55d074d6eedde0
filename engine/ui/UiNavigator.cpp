/*
 * Moves a controller focus over the buttons of the top menu and clicks the focused one. Each frame
 * first finds the top menu, then drops a focus that no longer belongs to it, and only then applies
 * the d-pad and the A button. Focus and canvas are held as handles, so a destroyed button reads as
 * no focus.
 */
#include "engine/ui/UiNavigator.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

glm::vec2 Centre(const Button& button) {
    const auto* rect = button.Object().GetComponent<RectTransform>();
    return rect ? UiQuery::ScreenCentre(*rect) : glm::vec2(0.0f);
}

}  // namespace

Canvas* UiNavigator::TopMenu(const UiSystem& ui, std::vector<Button*>* buttons) {
    const std::vector<Canvas*> canvases = ui.Canvases();
    std::vector<Button*> found;
    // Canvases come in draw order, so walking backwards meets the topmost first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->Navigable()) continue;
        found.clear();
        for (Button* b : (*it)->Object().GetComponentsInChildren<Button>(false))
            if (b->IsInteractable()) found.push_back(b);
        if (found.empty()) continue;
        if (buttons) *buttons = std::move(found);
        return *it;
    }
    if (buttons) buttons->clear();
    return nullptr;
}

void UiNavigator::SetFocus(Button* button) {
    // The old button loses its focused look before the new one gets it; focusing the same button
    // again skips this, and nullptr just clears the focus.
    if (Button* old = focused_.Get(); old && old != button) old->SetFocused(false);
    focused_ = button;
    if (button) button->SetFocused(true);
}

void UiNavigator::Move(const std::vector<Button*>& buttons, glm::vec2 direction) {
    if (buttons.empty()) return;
    Button* from = focused_.Get();
    if (!from) {
        // Reading order: the top row first, then its left end.
        SetFocus(*std::min_element(buttons.begin(), buttons.end(), [](Button* a, Button* b) {
            const glm::vec2 pa = Centre(*a), pb = Centre(*b);
            // A quarter of x is taken off the height, so buttons in nearly one row go by their
            // left end: (100, 600) scores 575 and beats (500, 620) with 495.
            return pa.y - pa.x * 0.25f > pb.y - pb.x * 0.25f;
        }));
        return;
    }
    const glm::vec2 origin = Centre(*from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == from) continue;
        const glm::vec2 d = Centre(*b) - origin;
        const float along = glm::dot(d, direction);
        if (along <= 1.0f) continue;  // not that way
        // Straight ahead beats nearer but off to the side.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Going right, a button at (100, 0) from the origin scores 100 and beats a nearer one at
        // (60, 30), which scores 60 + 2 * 30 = 120.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) SetFocus(best);
}

void UiNavigator::FrameBegin(World& world) {
    const Input* input = world.System<Input>();
    const UiSystem* ui = world.System<UiSystem>();
    if (!input || !ui) return;
    const InputDevices& pad = input->Devices();
    // An existing focus is still looked after when the pad is not enabled, so it can be dropped
    // with its menu.
    if (!pad.Enabled() && !focused_) return;

    std::vector<Button*> buttons;
    Canvas* canvas = TopMenu(*ui, &buttons);
    Button* focused = focused_.Get();
    if (focused && (canvas != canvas_.Get() ||
                    std::find(buttons.begin(), buttons.end(), focused) == buttons.end()))
        SetFocus(nullptr);
    canvas_ = canvas;

    glm::vec2 direction(0.0f);
    if (pad.ButtonDown(GamepadButton::DpadUp)) direction = {0.0f, 1.0f};
    if (pad.ButtonDown(GamepadButton::DpadDown)) direction = {0.0f, -1.0f};
    if (pad.ButtonDown(GamepadButton::DpadLeft)) direction = {-1.0f, 0.0f};
    if (pad.ButtonDown(GamepadButton::DpadRight)) direction = {1.0f, 0.0f};
    // Of several directions pressed in one frame the last one tested wins. A click in the same
    // frame goes to the newly focused button.
    if (direction != glm::vec2(0.0f)) Move(buttons, direction);
    if (pad.ButtonDown(GamepadButton::A)) {
        if (Button* b = focused_.Get()) b->Click();
    }
}

}  // namespace engine
