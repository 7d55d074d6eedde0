/*
 * Plugs a virtual controller into SDL and translates engine values into SDL's raw ones. A non-null
 * `joystick_` marks the pad as usable: the constructor leaves it null on failure and Unplug clears
 * it, after which the setters do nothing. Rumble runs the other way, called by SDL with the pad as
 * user data.
 */
#include "tests/support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace testing_support {

VirtualPad::VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        ADD_FAILURE() << "no joystick subsystem: " << SDL_GetError();
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // SDL hands this pointer back to Rumble, so the pad must stay at one address while attached.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::Rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        ADD_FAILURE() << "no virtual joystick: " << SDL_GetError();
        return;
    }
    joystick_ = SDL_JoystickOpen(index);
    if (!joystick_) {
        ADD_FAILURE() << "virtual joystick not opened: " << SDL_GetError();
        // Unplug does nothing without an open joystick, so the attached device has to be removed
        // here.
        SDL_JoystickDetachVirtual(index);
        return;
    }
    instance_ = SDL_JoystickInstanceID(joystick_);
    // Triggers rest fully released, not half way (a virtual axis starts at 0 of -1..1).
    SetAxis(engine::GamepadAxis::LeftTrigger, 0.0f);
    SetAxis(engine::GamepadAxis::RightTrigger, 0.0f);
}

VirtualPad::~VirtualPad() {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Device indices shift as pads come and go, so the current index is looked up by the instance
    // id, which stays the same.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_JoystickUpdate();
}

int VirtualPad::Rumble(void* self, unsigned short low, unsigned short high) {
    auto* pad = static_cast<VirtualPad*>(self);
    if (low == 0 && high == 0) return 0;  // SDL's own stop at the rumble's end
    ++pad->rumbles_;
    // The stronger motor counts: low 32768 with high 0 gives about 0.5, and 65535 gives 1.
    pad->lastRumble_ = static_cast<float>(std::max(low, high)) / 65535.0f;
    return 0;
}

void VirtualPad::SetAxis(engine::GamepadAxis axis, float value) {
    if (!joystick_) return;
    const bool trigger =
        axis == engine::GamepadAxis::LeftTrigger || axis == engine::GamepadAxis::RightTrigger;
    const bool vertical = axis == engine::GamepadAxis::LeftY || axis == engine::GamepadAxis::RightY;
    // SDL's sticks read up as negative; its triggers run over the whole axis.
    float raw = trigger ? value * 2.0f - 1.0f : (vertical ? -value : value);
    // Without the clamp a value such as 1.5 would scale to 49151, beyond what Sint16 holds. For
    // triggers 0, 0.5 and 1 become -1, 0 and 1.
    raw = std::clamp(raw, -1.0f, 1.0f);
    // The code is passed on as SDL's axis index, so the engine's axis numbering has to match the
    // controller order.
    SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis),
                               static_cast<Sint16>(std::lround(raw * 32767.0f)));
}

void VirtualPad::SetButton(engine::GamepadButton button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), down ? 1 : 0);
}

}  // namespace testing_support
