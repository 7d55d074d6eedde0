#pragma once
// InputDevices: the SDL devices beyond keys, mouse and touch: game controllers (through
// SDL's game controller interface, so every pad reads in the standard layout), their
// rumble and gyroscopes, and on a phone its own gyroscope and vibrator. Input owns one and
// polls it at the start of each frame; nothing is opened until Enable, so tests and
// headless runs that never ask pay nothing.
//
// Controllers are hot-plugged: each Poll opens the ones plugged in since the last and
// closes the ones gone (a pad pulled out mid-press reads released). The state read is the
// merge of every open pad: a button is held when it is held on any, a stick reads the pad
// that pushes it furthest. Sticks have a radial dead zone and read up and right positive.
//
// The gyroscopes report through SDL events (Input::HandleSdlEvent); Enable only opens
// them. Call from the main thread only.
#include <array>
#include <string>
#include <vector>

#include "engine/input/GamepadCodes.h"

struct _SDL_GameController;
struct _SDL_Haptic;
struct _SDL_Sensor;

namespace engine {

class InputDevices {
public:
    static constexpr float kStickDeadZone = 0.18f;

    InputDevices() = default;
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Starts SDL's controller and sensor subsystems (and the phone's vibrator) and opens
    // what is there. False, with a warning, when SDL cannot.
    bool Enable();
    void Disable();
    bool Enabled() const { return enabled_; }

    // Once a frame: reads the controllers, opens new ones, closes those gone.
    void Poll();

    int PadCount() const { return static_cast<int>(pads_.size()); }
    std::vector<std::string> PadNames() const;
    float Axis(GamepadAxis axis) const;
    bool Button(GamepadButton button) const;
    bool ButtonDown(GamepadButton button) const;  // went down this frame
    // Something on a pad moved past its dead zone or went down this frame.
    bool UsedThisFrame() const { return used_; }

    // A pad or the device's own gyroscope is open.
    bool HasGyro() const;

    // Shakes every pad that can and the phone's vibrator: strength 0..1 for `seconds`.
    void Rumble(float strength, float seconds);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int instance = -1;
        std::string name;
        bool gyro = false;
    };

    void OpenNew();
    void CloseGone();
    void Read();

    bool enabled_ = false;
    unsigned subsystems_ = 0;
    std::vector<Pad> pads_;
    _SDL_Haptic* vibrator_ = nullptr;
    _SDL_Sensor* gyro_ = nullptr;

    std::array<float, static_cast<int>(GamepadAxis::Count)> axes_{};
    std::array<bool, static_cast<int>(GamepadButton::Count)> held_{};
    std::array<bool, static_cast<int>(GamepadButton::Count)> wasHeld_{};
    bool used_ = false;
};

}  // namespace engine
