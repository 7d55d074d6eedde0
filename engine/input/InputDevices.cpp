/*
 * Merges all open pads into one set of axes and buttons, and owns the SDL handles behind them.
 * Poll saves the previous buttons, has SDL update, drops pads that are gone, adds new ones and
 * then reads; the getters return that stored result until the next Poll. Until Enable succeeds,
 * Poll only copies the buttons and Rumble does nothing. Disable closes the handles and puts the
 * state back to rest, so Enable can be called again later.
 */
#include "engine/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Log.h"

namespace engine {

// Read casts a loop index straight to SDL's button type and stores the answer in held_ at that
// same index, so the two numberings must agree. These checks sample both enums and stop the build
// if they drift apart.
static_assert(static_cast<int>(GamepadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY);
static_assert(static_cast<int>(GamepadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

namespace {

// Sint16 reaches -32768, and -32768 / 32767 falls just below -1, hence the clamp; 32767 gives
// exactly 1.
float Unit(Sint16 value) {
    return std::max(-1.0f, static_cast<float>(value) / 32767.0f);
}

// A stick's two axes past a round dead zone, rescaled so the push grows from 0 at its edge.
glm::vec2 DeadZoned(glm::vec2 v) {
    const float length = glm::length(v);
    // Also catches a centred stick, whose zero length would be a divisor below.
    if (length <= InputDevices::kStickDeadZone) return glm::vec2(0.0f);
    // A push of 0.59 gives (0.59 - 0.18) / 0.82 = 0.5. The cap matters on diagonals, where both
    // axes at 1 make a length of 1.41.
    const float scaled = std::min(
        1.0f, (length - InputDevices::kStickDeadZone) / (1.0f - InputDevices::kStickDeadZone));
    return v / length * scaled;
}

}  // namespace

InputDevices::~InputDevices() {
    Disable();
}

bool InputDevices::Enable() {
    if (enabled_) return true;
    Uint32 wanted = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
#ifdef __ANDROID__
    wanted |= SDL_INIT_HAPTIC;  // the phone's vibrator; a desktop's haptics are its pads
#endif
    if (SDL_InitSubSystem(wanted) != 0) {
        Log::Warn("input: no game controllers or sensors ({})", SDL_GetError());
        return false;
    }
    // Kept so Disable quits exactly the subsystems started here.
    subsystems_ = wanted;
    enabled_ = true;
#ifdef __ANDROID__
    if (SDL_NumHaptics() > 0) {
        vibrator_ = SDL_HapticOpen(0);
        // A vibrator that opens but cannot do simple rumble is closed and nulled, so Rumble only
        // has to test the pointer.
        if (vibrator_ && SDL_HapticRumbleInit(vibrator_) != 0) {
            SDL_HapticClose(vibrator_);
            vibrator_ = nullptr;
        }
    }
#endif
    // Stops at the first gyroscope that opens; a failed open leaves gyro_ null and the search goes
    // on.
    for (int i = 0; i < SDL_NumSensors() && !gyro_; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) gyro_ = SDL_SensorOpen(i);
    }
    OpenNew();
    return true;
}

void InputDevices::Disable() {
    if (!enabled_) return;
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (vibrator_) SDL_HapticClose(vibrator_);
    if (gyro_) SDL_SensorClose(gyro_);
    vibrator_ = nullptr;
    gyro_ = nullptr;
    SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
    enabled_ = false;
    // Poll no longer reaches Read once disabled, so a button held at this moment would stay held
    // if it were not cleared here.
    axes_.fill(0.0f);
    held_.fill(false);
    wasHeld_.fill(false);
    used_ = false;
}

void InputDevices::Poll() {
    // Must come before Read overwrites held_, since ButtonDown compares the two. A second Poll in
    // the same frame would hide a fresh press.
    wasHeld_ = held_;
    if (!enabled_) return;
    SDL_GameControllerUpdate();
    CloseGone();
    OpenNew();
    Read();
}

void InputDevices::OpenNew() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The device index shifts as pads come and go, while the instance id stays with one
        // connection, so the id tells whether this pad is already open.
        const int instance = SDL_JoystickGetDeviceInstanceID(i);
        if (std::any_of(pads_.begin(), pads_.end(),
                        [&](const Pad& p) { return p.instance == instance; }))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) {
            Log::Warn("input: game controller {} could not be opened ({})", i, SDL_GetError());
            continue;
        }
        Pad pad;
        pad.controller = controller;
        pad.instance = instance;
        const char* name = SDL_GameControllerName(controller);
        pad.name = name ? name : "game controller";
        if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_GYRO))
            pad.gyro =
                SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_GYRO, SDL_TRUE) == 0;
        Log::Info("input: gamepad connected: {}", pad.name);
        pads_.push_back(std::move(pad));
    }
}

void InputDevices::CloseGone() {
    // Pad has no destructor that closes its controller, so the predicate does it just before the
    // entry is erased.
    std::erase_if(pads_, [](Pad& pad) {
        if (SDL_GameControllerGetAttached(pad.controller)) return false;
        Log::Info("input: gamepad disconnected: {}", pad.name);
        SDL_GameControllerClose(pad.controller);
        return true;
    });
}

void InputDevices::Read() {
    axes_.fill(0.0f);
    held_.fill(false);
    used_ = false;
    // The larger magnitude wins with its sign: -0.8 from one pad beats 0.5 from another. X and Y
    // are merged separately, so they may come from different pads.
    auto keepLarger = [](float& into, float value) {
        if (std::fabs(value) > std::fabs(into)) into = value;
    };
    for (const Pad& pad : pads_) {
        auto axis = [&](SDL_GameControllerAxis a) {
            return Unit(SDL_GameControllerGetAxis(pad.controller, a));
        };
        // SDL reads a stick pushed up as negative.
        const glm::vec2 left =
            DeadZoned({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
        const glm::vec2 right =
            DeadZoned({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)});
        keepLarger(axes_[static_cast<int>(GamepadAxis::LeftX)], left.x);
        keepLarger(axes_[static_cast<int>(GamepadAxis::LeftY)], left.y);
        keepLarger(axes_[static_cast<int>(GamepadAxis::RightX)], right.x);
        keepLarger(axes_[static_cast<int>(GamepadAxis::RightY)], right.y);
        keepLarger(axes_[static_cast<int>(GamepadAxis::LeftTrigger)],
                   std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
        keepLarger(axes_[static_cast<int>(GamepadAxis::RightTrigger)],
                   std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
            if (SDL_GameControllerGetButton(pad.controller,
                                            static_cast<SDL_GameControllerButton>(b)))
                held_[static_cast<std::size_t>(b)] = true;
        }
    }
    // Stick values are already rescaled here, so a push along one axis counts from about 0.18 +
    // 0.05 * 0.82 = 0.22. Triggers have no dead zone, and this threshold ignores their slight
    // drift.
    for (float a : axes_) used_ = used_ || std::fabs(a) > 0.05f;
    // A button counts only in the poll where it goes down, unlike an axis, which counts for as
    // long as it is pushed.
    for (std::size_t b = 0; b < held_.size(); ++b) used_ = used_ || (held_[b] && !wasHeld_[b]);
}

std::vector<std::string> InputDevices::PadNames() const {
    std::vector<std::string> names;
    for (const Pad& pad : pads_) names.push_back(pad.name);
    return names;
}

float InputDevices::Axis(GamepadAxis axis) const {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < static_cast<int>(GamepadAxis::Count) ? axes_[static_cast<std::size_t>(i)]
                                                              : 0.0f;
}

bool InputDevices::Button(GamepadButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < static_cast<int>(GamepadButton::Count) &&
           held_[static_cast<std::size_t>(i)];
}

bool InputDevices::ButtonDown(GamepadButton button) const {
    const int i = static_cast<int>(button);
    // Button goes first because it rejects values out of range, which keeps the wasHeld_ index
    // valid.
    return Button(button) && !wasHeld_[static_cast<std::size_t>(i)];
}

bool InputDevices::HasGyro() const {
    return gyro_ != nullptr ||
           std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return p.gyro; });
}

void InputDevices::Rumble(float strength, float seconds) {
    if (!enabled_) return;
    strength = std::clamp(strength, 0.0f, 1.0f);
    const auto ms = static_cast<Uint32>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    // Returns without calling SDL, so a zero request does not cut short a rumble already running.
    // Durations under half a millisecond round to 0 and end here too.
    if (strength <= 0.0f || ms == 0) return;
    const auto level = static_cast<Uint16>(std::lround(strength * 65535.0f));
    for (const Pad& pad : pads_) {
        // The heavy motor for strength, the light one for bite: a hit feels like one.
        SDL_GameControllerRumble(pad.controller, level, level, ms);
    }
    if (vibrator_) SDL_HapticRumblePlay(vibrator_, strength, ms);
}

}  // namespace engine
