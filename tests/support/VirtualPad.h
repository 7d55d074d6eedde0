#pragma once
// VirtualPad: a game controller for tests, through SDL's virtual joystick: it plugs in as
// a standard-layout pad (so SDL's game controller interface maps it button for button),
// is worked from code and pulled out when destroyed or on Unplug. Values are the
// engine's: sticks -1..1 with up positive, triggers 0..1. Input sees a change at its next
// FrameBegin (InputDevices::Poll), as it would a real pad's.
#include "engine/input/GamepadCodes.h"

struct _SDL_Joystick;

namespace testing_support {

class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    void Unplug();
    void SetAxis(engine::GamepadAxis axis, float value);
    void SetButton(engine::GamepadButton button, bool down);
    // Rumbles asked of the pad so far, and the strength of the last (0..1).
    int Rumbles() const { return rumbles_; }
    float LastRumble() const { return lastRumble_; }

private:
    _SDL_Joystick* joystick_ = nullptr;
    int instance_ = -1;
    int rumbles_ = 0;
    float lastRumble_ = 0.0f;
    static int Rumble(void* self, unsigned short low, unsigned short high);
};

}  // namespace testing_support
