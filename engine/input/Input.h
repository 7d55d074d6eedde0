#pragma once
// Input: the frame's view of touches, mouse, keys and the named virtual axes and buttons.
// Events come in between frames (HandleSdlEvent from the window loop, or the Inject*
// calls of headless tests) and are applied together at FrameBegin, so every hook of a
// frame reads the same state. A touch, key or mouse button changes at most once per frame:
// a press and release that arrive together show as down in one frame and up in the next.
//
// The mouse is touch 0 while its left button is held (desktop); on a phone the first
// finger also drives the mouse button 0, the mouse position and "Mouse X"/"Mouse Y".
// After updating the state, FrameBegin routes the pointers: first to the interface layer
// (a system implementing PointerLayer), then what it did not take to the pointer hooks of
// colliders through the PointerRaycaster, when one is set.
//
// Positions are screen pixels with the origin at the bottom left; the screen size is the
// Overlay's when the World has one.
//
// Game controllers, the gyroscopes and rumble (InputDevices) start with EnableDevices;
// their state is read at FrameBegin too, and the bindings' gamepad parts read it. Gyro
// readings arrive as SDL sensor events; GyroLook gives the frame's mean rate, turned into
// the view's yaw and pitch.
#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/AxisBinding.h"
#include "engine/input/ButtonBinding.h"
#include "engine/input/ColliderPointerRouter.h"
#include "engine/input/InputDevices.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class Input : public EngineSystem {
public:
    // Defines the standard axes and buttons (see Input.cpp for their keys).
    Input();
    ~Input() override;

    void FrameBegin(World& world) override;
    void Shutdown(World& world) override;

    // --- events ---
    // Window loop: every SDL event (keys, mouse, fingers, focus, sensors); others are
    // ignored.
    void HandleSdlEvent(const SDL_Event& event);
    // Headless injection; applied at the next FrameBegin, in the order given.
    void InjectTouchDown(int id, glm::vec2 position);
    void InjectTouchMove(int id, glm::vec2 position);
    void InjectTouchUp(int id);
    void InjectTouchCancel(int id);
    void InjectMouseMove(glm::vec2 position);
    void InjectMouseButton(int button, bool down);
    void InjectScroll(float notches);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Lifts every key and button and cancels every touch (the window lost focus).
    void InjectCancelAll();

    // --- touches ---
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` in Touches(); index must be below TouchCount().
    const Touch& GetTouch(int index) const;

    // --- keys ---
    bool GetKey(KeyCode key) const;      // held
    bool GetKeyDown(KeyCode key) const;  // went down this frame
    bool GetKeyUp(KeyCode key) const;    // went up this frame
    bool AnyKeyDown() const { return !keysDown_.empty(); }

    // --- mouse ---
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return mousePosition_; }
    glm::vec2 MouseDelta() const { return mouseDelta_; }
    float ScrollDelta() const { return scrollDelta_; }
    // True while a real mouse is over the window.
    bool MousePresent() const { return mousePresent_; }
    // On (the default), the first finger also acts as the mouse: button 0, position, the
    // mouse axes and the virtual buttons bound to mouse buttons. Gameplay with on-screen
    // controls turns it off so a finger on a stick does not also turn the view or fire.
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }
    bool SimulatesMouseWithTouches() const { return simulateMouse_; }

    // --- virtual axes and buttons ---
    // Smoothed by the binding's sensitivity and gravity; in -1..1 for key axes.
    float GetAxis(std::string_view name) const;
    // Without smoothing: -1, 0 or 1 for key axes.
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Code feeds: the on-screen controls (and tests) write these. An axis value stays until
    // written again; a held button stays held until released.
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool held);
    // (Re)defines an axis or button; its code value is kept.
    void DefineAxis(std::string name, AxisBinding binding);
    void DefineButton(std::string name, ButtonBinding binding);
    bool HasAxis(std::string_view name) const { return axes_.find(name) != axes_.end(); }
    bool HasButton(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }

    // --- pointers ---
    void SetPointerRaycaster(std::unique_ptr<PointerRaycaster> raycaster);
    PointerRaycaster* GetPointerRaycaster() const { return raycaster_.get(); }
    // True when the interface layer took pointer `id` this frame (over or held by a widget),
    // so gameplay can ignore a click that pressed a button.
    bool IsPointerOverUi(int id = 0) const { return overUi_.count(id) > 0; }

    glm::ivec2 ScreenSize() const { return screenSize_; }

    // --- gamepads, gyroscopes, rumble ---
    // Opens SDL's controllers and sensors; false when SDL has none to give.
    bool EnableDevices() { return devices_.Enable(); }
    InputDevices& Devices() { return devices_; }
    const InputDevices& Devices() const { return devices_; }
    // The gyroscope's turn, degrees per second: x yaw (right positive), y pitch (up
    // positive); zero without readings for a quarter of a second.
    glm::vec2 GyroLook() const { return gyro_; }
    // A gyroscope is open, or has reported.
    bool HasGyro() const { return devices_.HasGyro() || gyroSeen_; }
    // A short shake of every pad and the phone, strength 0..1; nothing while switched off.
    void Rumble(float strength, float seconds);
    void SetHapticsEnabled(bool on) { hapticsEnabled_ = on; }
    bool HapticsEnabled() const { return hapticsEnabled_; }

private:
    struct Event {
        enum class Type {
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,
            MouseMove,
            MouseDown,
            MouseUp,
            MouseLeave,
            Scroll,
            KeyDown,
            KeyUp,
            CancelAll,
            Gyro,  // position: yaw and pitch, degrees per second
        };
        Type type;
        int code = 0;  // touch id, mouse button or key code
        glm::vec2 position{0.0f};
        float amount = 0.0f;
    };
    struct TouchRecord {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 lastFramePosition{0.0f};
        bool began = false;
        bool ended = false;
        bool cancelled = false;
    };
    struct Axis {
        AxisBinding binding;
        float value = 0.0f;  // smoothed device value
        float raw = 0.0f;    // device value without smoothing
        float code = 0.0f;   // written by SetAxis
        float pad = 0.0f;    // the bound stick or trigger, as it stands
    };
    struct Button {
        ButtonBinding binding;
        bool codeHeld = false;
        bool held = false;
        bool wasHeld = false;
    };

    void Queue(Event event);
    void ApplyEvents();
    void Apply(const Event& event);
    void UpdateTouches();
    void UpdateMouse();
    void UpdateAxes(float dt);
    void UpdateButtons();
    void RoutePointers(World& world);
    int FingerId(long long sdlFinger, bool allocate);
    glm::vec2 WindowToScreen(unsigned windowId, int x, int y) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;
    void UpdateGyro(float dt);

    std::vector<Event> queue_;

    std::map<int, TouchRecord> touchRecords_;  // by id
    std::vector<Touch> touches_;
    std::map<long long, int> fingerIds_;  // SDL finger id -> our touch id

    std::set<int> keysHeld_, keysDown_, keysUp_;

    // The real mouse, as the events leave it.
    bool realButtons_[3] = {false, false, false};
    glm::vec2 realMousePosition_{0.0f};
    bool mousePresent_ = false;
    // The mouse as the frame sees it (real, or the first finger on a phone).
    bool mouseHeld_[3] = {false, false, false};
    bool mouseWasHeld_[3] = {false, false, false};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    int mouseSource_ = -1;  // touch id driving the mouse last frame (0: the real mouse)
    float scrollDelta_ = 0.0f;
    bool simulateMouse_ = true;

    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, Button, std::less<>> buttons_;
    mutable std::set<std::string, std::less<>> warned_;

    std::unique_ptr<PointerRaycaster> raycaster_;
    ColliderPointerRouter colliderRouter_;
    std::set<int> overUi_;

    glm::ivec2 screenSize_{1280, 720};

    InputDevices devices_;
    glm::vec2 gyro_{0.0f};
    glm::vec2 gyroSum_{0.0f};
    int gyroSamples_ = 0;
    float gyroQuiet_ = 0.0f;  // seconds since the last reading
    bool gyroSeen_ = false;
    bool hapticsEnabled_ = true;
};

}  // namespace engine
