/*
 * Turns SDL events and injected ones into a state of touches, mouse, keys, axes and buttons that
 * holds for one frame and is read by polling. HandleSdlEvent and the Inject calls only fill
 * queue_; FrameBegin applies the queue to the raw records and then derives touches, mouse, axes
 * and buttons from them. That order matters, because the later steps read what the earlier ones
 * left. Last, the pointers go to the interface layer and then to the collider router. Pointer id 0
 * is the mouse, and SDL fingers are numbered from 1.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerLayer.h"
#include "engine/render/Overlay.h"

namespace engine {

// HandleSdlEvent casts SDL key codes straight to ints that GetKey compares with KeyCode values, so
// the two numberings must agree. These samples stop the build if they drift apart.
static_assert(static_cast<int>(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int>(KeyCode::Return) == SDLK_RETURN);
static_assert(static_cast<int>(KeyCode::Space) == SDLK_SPACE);
static_assert(static_cast<int>(KeyCode::A) == SDLK_a && static_cast<int>(KeyCode::Z) == SDLK_z);
static_assert(static_cast<int>(KeyCode::Alpha9) == SDLK_9);
static_assert(static_cast<int>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<int>(KeyCode::Right) == SDLK_RIGHT);
static_assert(static_cast<int>(KeyCode::Up) == SDLK_UP);
static_assert(static_cast<int>(KeyCode::LeftControl) == SDLK_LCTRL);
static_assert(static_cast<int>(KeyCode::RightAlt) == SDLK_RALT);

namespace {

// On equal magnitude b wins: Strongest(0.5, -0.5) is -0.5.
float Strongest(float a, float b) {
    return std::fabs(a) > std::fabs(b) ? a : b;
}

float MoveTowards(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

AxisBinding KeyAxis(KeyCode negative, KeyCode positive, KeyCode altNegative, KeyCode altPositive) {
    AxisBinding b;
    b.negative = negative;
    b.positive = positive;
    b.altNegative = altNegative;
    b.altPositive = altPositive;
    return b;
}

AxisBinding MouseAxis(AxisBinding::Source source) {
    AxisBinding b;
    b.source = source;
    // Ten pixels of movement in a frame read as 1.0, and one wheel notch as 0.1.
    b.sensitivity = 0.1f;
    return b;
}

ButtonBinding Keys(KeyCode key, KeyCode alt = KeyCode::None, int mouseButton = -1) {
    return ButtonBinding{key, alt, mouseButton};
}

ButtonBinding Pad(ButtonBinding binding, GamepadButton button,
                  GamepadAxis trigger = GamepadAxis::None) {
    binding.gamepadButton = button;
    binding.gamepadTrigger = trigger;
    return binding;
}

AxisBinding WithStick(AxisBinding binding, GamepadAxis axis) {
    binding.gamepadAxis = axis;
    return binding;
}

constexpr float kDegreesPerRadian = 57.2957795f;

// A gyroscope's rates (radians per second about its x, y, z) as the view's turn: yaw right
// and pitch up positive, degrees per second. A pad held in front of the player, and a
// phone in portrait, read in the view's own frame; a phone in landscape is turned a
// quarter about its screen's axis.
glm::vec2 GyroToLook(const float* rates, SDL_DisplayOrientation orientation) {
    // The rate about z, a roll around the screen's axis, is not used.
    const float x = rates[0] * kDegreesPerRadian, y = rates[1] * kDegreesPerRadian;
    switch (orientation) {
        case SDL_ORIENTATION_PORTRAIT:
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            // A positive rate about the upward y axis turns to the left, so it is negated to make
            // yaw right positive.
            return {-y, x};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            // Upside down from the default landscape, a half turn about the screen's axis, so both
            // signs flip. A rate of 0.5 about x is about 28.6 degrees per second of yaw here, and
            // -28.6 in the case below.
            return {x, y};
        default:  // landscape, the game's own way up
            return {-x, -y};
    }
}

}  // namespace

// Fills in the default bindings. A later DefineAxis or DefineButton with the same name replaces
// the binding.
Input::Input() {
    DefineAxis("Horizontal",
               WithStick(KeyAxis(KeyCode::A, KeyCode::D, KeyCode::Left, KeyCode::Right),
                         GamepadAxis::LeftX));
    DefineAxis("Vertical", WithStick(KeyAxis(KeyCode::S, KeyCode::W, KeyCode::Down, KeyCode::Up),
                                     GamepadAxis::LeftY));
    DefineAxis("Mouse X", MouseAxis(AxisBinding::Source::MouseX));
    DefineAxis("Mouse Y", MouseAxis(AxisBinding::Source::MouseY));
    DefineAxis("Mouse Scroll Wheel", MouseAxis(AxisBinding::Source::ScrollWheel));
    // A pad's look stick, read as it stands (-1..1); the player's look scales it by time.
    DefineAxis("Pad Look X", WithStick(AxisBinding{}, GamepadAxis::RightX));
    // An empty AxisBinding has the Keys source but no keys, so its own value stays 0 and only the
    // stick or SetAxis moves this axis.
    DefineAxis("Pad Look Y", WithStick(AxisBinding{}, GamepadAxis::RightY));

    // A pad: fire and aim on the triggers, the face buttons under the right thumb, the
    // shoulders for use and grenade, Start pauses.
    DefineButton("Fire1", Pad(Keys(KeyCode::LeftControl, KeyCode::None, 0), GamepadButton::None,
                              GamepadAxis::RightTrigger));
    // Shares the right mouse button with Aim, so that button holds both; the left trigger holds
    // Aim alone.
    DefineButton("Fire2", Keys(KeyCode::LeftAlt, KeyCode::None, 1));
    DefineButton("Aim", Pad(Keys(KeyCode::None, KeyCode::None, 1), GamepadButton::None,
                            GamepadAxis::LeftTrigger));
    DefineButton("Jump", Pad(Keys(KeyCode::Space), GamepadButton::A));
    DefineButton("Crouch", Pad(Keys(KeyCode::C), GamepadButton::B));
    DefineButton("Run", Pad(Keys(KeyCode::LeftShift), GamepadButton::LeftStick));
    DefineButton("Use", Pad(Keys(KeyCode::E), GamepadButton::LeftShoulder));
    DefineButton("Reload", Pad(Keys(KeyCode::R), GamepadButton::X));
    DefineButton("ThrowGrenade", Pad(Keys(KeyCode::G), GamepadButton::RightShoulder));
    DefineButton("ToggleCamera", Pad(Keys(KeyCode::V), GamepadButton::Back));
    DefineButton("NextWeapon", Pad(Keys(KeyCode::Q), GamepadButton::Y));
    DefineButton("Pause", Pad(Keys(KeyCode::None), GamepadButton::Start));
    DefineButton("Medikit", Pad(Keys(KeyCode::H), GamepadButton::DpadUp));
    DefineButton("Submit", Keys(KeyCode::Return));
    DefineButton("Cancel", Keys(KeyCode::Escape));
}

Input::~Input() = default;

// --- events ----------------------------------------------------------------------------

void Input::Queue(Event event) {
    queue_.push_back(event);
}

// Injected events join the same queue as SDL's, so they show up at the next FrameBegin and obey
// the same ordering in ApplyEvents. Ids share one space with the mouse (0) and the SDL fingers (1
// and up).
void Input::InjectTouchDown(int id, glm::vec2 position) {
    Queue({Event::Type::TouchDown, id, position});
}
void Input::InjectTouchMove(int id, glm::vec2 position) {
    Queue({Event::Type::TouchMove, id, position});
}
void Input::InjectTouchUp(int id) {
    Queue({Event::Type::TouchUp, id});
}
void Input::InjectTouchCancel(int id) {
    Queue({Event::Type::TouchCancel, id});
}
void Input::InjectMouseMove(glm::vec2 position) {
    Queue({Event::Type::MouseMove, 0, position});
}
void Input::InjectMouseButton(int button, bool down) {
    // Apply indexes realButtons_ with this number unchecked, so a bad one is dropped here.
    if (!DM_ASSERT(button >= 0 && button <= 2, "Input: no mouse button {}", button)) return;
    Queue({down ? Event::Type::MouseDown : Event::Type::MouseUp, button});
}
void Input::InjectScroll(float notches) {
    Queue({Event::Type::Scroll, 0, {}, notches});
}
void Input::InjectKeyDown(KeyCode key) {
    Queue({Event::Type::KeyDown, static_cast<int>(key)});
}
void Input::InjectKeyUp(KeyCode key) {
    Queue({Event::Type::KeyUp, static_cast<int>(key)});
}
void Input::InjectCancelAll() {
    Queue({Event::Type::CancelAll});
}

glm::vec2 Input::WindowToScreen(unsigned windowId, int x, int y) const {
    // Window coordinates are points from the top left; the screen is pixels from the
    // bottom left (they differ on high-density displays).
    glm::vec2 window(screenSize_);
    // If the window is not found or has no size, window stays equal to the screen size and the
    // coordinates are taken as pixels already.
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) window = glm::vec2(ww, wh);
    }
    glm::vec2 scale = glm::vec2(screenSize_) / window;
    // With a window of 400x300 points on a screen of 800x600 pixels the scale is 2, so the point
    // (100, 50) becomes (200, 500).
    return {static_cast<float>(x) * scale.x, (window.y - static_cast<float>(y)) * scale.y};
}

int Input::FingerId(long long sdlFinger, bool allocate) {
    // SDL's finger ids can be any 64-bit number; the map gives each finger on the glass a small id
    // for as long as it stays down.
    if (auto it = fingerIds_.find(sdlFinger); it != fingerIds_.end()) return it->second;
    // A motion or lift of a finger that is not in the map, such as one still down when the focus
    // was lost, gets -1 and is ignored by the caller.
    if (!allocate) return -1;
    // Searches for the lowest free id, starting at 1 because 0 is the mouse: with 1 and 3 taken
    // the result is 2. The break comes before the loop's increment, so id is still the free one.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = std::any_of(fingerIds_.begin(), fingerIds_.end(),
                            [&](const auto& entry) { return entry.second == id; });
        if (!taken) break;
    }
    fingerIds_[sdlFinger] = id;
    return id;
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // ApplyEvents would count a repeat as the key's one change for the frame and hold back
            // a real release behind it.
            if (e.key.repeat) return;
            // The one key translated by hand; the others keep SDL's value.
            int code = e.key.keysym.sym == SDLK_AC_BACK ? static_cast<int>(KeyCode::Back)
                                                        : static_cast<int>(e.key.keysym.sym);
            Queue({e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp, code});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as fingers
            Queue({Event::Type::MouseMove, 0,
                   WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) return;
            // The move goes first because the button event carries no position: Apply starts touch
            // 0 at realMousePosition_, which must already be the place of the click.
            Queue({Event::Type::MouseMove, 0,
                   WindowToScreen(e.button.windowID, e.button.x, e.button.y)});
            Queue({e.type == SDL_MOUSEBUTTONDOWN ? Event::Type::MouseDown : Event::Type::MouseUp,
                   button});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float amount = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign; turning it back gives the same reading
            // under either system setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            Queue({Event::Type::Scroll, 0, {}, amount});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse comes as the mouse
            // SDL gives finger positions as fractions of the window from its top left, so on an
            // 800x600 screen (0.25, 0.25) becomes (200, 450), counted from the bottom left.
            glm::vec2 position(e.tfinger.x * static_cast<float>(screenSize_.x),
                               (1.0f - e.tfinger.y) * static_cast<float>(screenSize_.y));
            long long finger = static_cast<long long>(e.tfinger.fingerId);
            int id = FingerId(finger, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN) {
                Queue({Event::Type::TouchDown, id, position});
            } else if (e.type == SDL_FINGERMOTION) {
                Queue({Event::Type::TouchMove, id, position});
            } else {
                // TouchUp has no position, so this move puts the touch where the finger was
                // lifted.
                Queue({Event::Type::TouchMove, id, position});
                Queue({Event::Type::TouchUp, id});
                // Frees the id at once. If a new finger takes it before the next frame, its
                // TouchDown waits in ApplyEvents behind this TouchUp, so the two touches do not
                // run together.
                fingerIds_.erase(finger);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive, so
                // everything held is let go now.
                Queue({Event::Type::CancelAll});
                // Fingers still on the glass become unknown, and their motion is ignored until
                // they come down again.
                fingerIds_.clear();
            } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                Queue({Event::Type::MouseLeave});
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            Queue({Event::Type::CancelAll});
            fingerIds_.clear();
            return;
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor == SDL_SENSOR_GYRO)
                Queue({Event::Type::Gyro, 0, GyroToLook(e.csensor.data, SDL_ORIENTATION_PORTRAIT)});
            return;
        case SDL_SENSORUPDATE: {
            // The device's own gyroscope is the one sensor InputDevices opens.
            if (SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
                sensor && SDL_SensorGetType(sensor) != SDL_SENSOR_GYRO)
                return;
            // The orientation can be asked for only while the video subsystem runs; without it,
            // UNKNOWN takes the landscape default in GyroToLook.
            const SDL_DisplayOrientation orientation = SDL_WasInit(SDL_INIT_VIDEO)
                                                           ? SDL_GetDisplayOrientation(0)
                                                           : SDL_ORIENTATION_UNKNOWN;
            Queue({Event::Type::Gyro, 0, GyroToLook(e.sensor.data, orientation)});
            return;
        }
        default:
            return;
    }
}

// Moves events from the queue into the raw state, at most one press or release per subject and
// frame. With A down, A up and B down queued, both downs apply now and A's release waits, so a
// quick tap is seen by GetKeyDown in this frame and by GetKeyUp in the next.
void Input::ApplyEvents() {
    // One change per touch, key and mouse per frame; an event on something that has
    // changed already waits for the next frame, and so does everything after it on that
    // thing, so the order holds.
    // A subject is what an event changes: (kind, touch id or key code); kind 0 is none.
    using Subject = std::pair<int, int>;
    enum { kNone = 0, kTouch = 1, kMouse = 2, kKey = 3 };
    std::set<Subject> changed, deferredSubjects;
    bool barrier = false;  // a deferred cancel-all holds back everything behind it
    std::vector<Event> deferred;
    for (const Event& e : queue_) {
        Subject subject{kNone, 0};
        bool change = false;
        switch (e.type) {
            case Event::Type::TouchDown:
            case Event::Type::TouchUp:
            case Event::Type::TouchCancel:
                // Downs and ups count as changes. A move does not, so many can apply in one frame,
                // but it still waits behind a deferred event of its touch.
                change = true;
                [[fallthrough]];
            case Event::Type::TouchMove:
                subject = {kTouch, e.code};
                break;
            case Event::Type::MouseDown:
            case Event::Type::MouseUp:
                change = true;
                [[fallthrough]];
            case Event::Type::MouseMove:
            case Event::Type::MouseLeave:
                // Movement and all mouse buttons are one subject: if left and right go down in the
                // same frame, the right one waits for the next.
                subject = {kMouse, 0};
                break;
            case Event::Type::KeyDown:
            case Event::Type::KeyUp:
                change = true;
                subject = {kKey, e.code};
                break;
            case Event::Type::Scroll:
            case Event::Type::Gyro:
                // These only add to sums, so they have no subject, and nothing but the barrier
                // holds them back.
                break;
            case Event::Type::CancelAll:
                // If something changed already, the cancel waits so that the change is visible for
                // a frame. Otherwise it applies at once and, since it marks no subject, events
                // behind it can still apply in this frame.
                if (!changed.empty()) barrier = true;
                break;
        }
        bool hasSubject = subject.first != kNone;
        bool hold = barrier || (hasSubject && deferredSubjects.count(subject)) ||
                    (change && changed.count(subject));
        if (hold) {
            deferred.push_back(e);
            // Moves are recorded here too, so later events on the same subject cannot overtake
            // them.
            if (hasSubject) deferredSubjects.insert(subject);
            continue;
        }
        Apply(e);
        if (change) changed.insert(subject);
    }
    // Events that arrive before the next frame are added behind the deferred ones, which keeps the
    // order of arrival.
    queue_ = std::move(deferred);
}

void Input::Apply(const Event& e) {
    switch (e.type) {
        case Event::Type::TouchDown: {
            auto it = touchRecords_.find(e.code);
            // A record marked as ended stays until the next FrameBegin, so being present does not
            // mean being held.
            if (it != touchRecords_.end() && !it->second.ended) {
                it->second.position = e.position;  // a second down of a held touch: a move
                return;
            }
            TouchRecord r;
            r.id = e.code;
            r.position = r.lastFramePosition = e.position;
            r.began = true;
            touchRecords_[e.code] = r;
            return;
        }
        case Event::Type::TouchMove:
            if (auto it = touchRecords_.find(e.code);
                it != touchRecords_.end() && !it->second.ended)
                it->second.position = e.position;
            return;
        case Event::Type::TouchUp:
        case Event::Type::TouchCancel:
            if (auto it = touchRecords_.find(e.code);
                it != touchRecords_.end() && !it->second.ended) {
                it->second.ended = true;
                it->second.cancelled = e.type == Event::Type::TouchCancel;
            }
            return;
        case Event::Type::MouseMove:
            realMousePosition_ = e.position;
            mousePresent_ = true;
            // While the left button is down the mouse is also touch 0, and that touch has to
            // follow it.
            if (auto it = touchRecords_.find(0); it != touchRecords_.end() && !it->second.ended)
                it->second.position = e.position;
            return;
        case Event::Type::MouseLeave:
            // Position and held buttons are kept, so a drag that leaves the window goes on until
            // the button is released.
            mousePresent_ = false;
            return;
        case Event::Type::MouseDown:
            realButtons_[e.code] = true;
            // The left button acts as a touch with id 0, which lets clicks take the same path
            // through UpdateTouches and RoutePointers as fingers do.
            if (e.code == 0) Apply({Event::Type::TouchDown, 0, realMousePosition_});
            return;
        case Event::Type::MouseUp:
            realButtons_[e.code] = false;
            if (e.code == 0) Apply({Event::Type::TouchUp, 0});
            return;
        case Event::Type::Scroll:
            scrollDelta_ += e.amount;
            return;
        case Event::Type::Gyro:
            // For this type the position field carries the yaw and pitch rates. They are summed
            // here and averaged in UpdateGyro.
            gyroSum_ += e.position;
            ++gyroSamples_;
            gyroSeen_ = true;
            return;
        case Event::Type::KeyDown:
            // Only a key that was not held yet counts as pressed, so a second down without an up
            // gives no new GetKeyDown.
            if (keysHeld_.insert(e.code).second) keysDown_.insert(e.code);
            return;
        case Event::Type::KeyUp:
            // An up for a key that is not held, as after a cancel-all, reports nothing.
            if (keysHeld_.erase(e.code)) keysUp_.insert(e.code);
            return;
        case Event::Type::CancelAll:
            // Cancelled keys still report GetKeyUp, so code that waits for the release is not left
            // hanging.
            for (int key : keysHeld_) keysUp_.insert(key);
            keysHeld_.clear();
            for (bool& b : realButtons_) b = false;
            for (auto& [id, r] : touchRecords_) {
                if (r.ended) continue;
                r.ended = true;
                r.cancelled = true;
            }
            return;
    }
}

// --- the frame -------------------------------------------------------------------------

void Input::FrameBegin(World& world) {
    // HandleSdlEvent converts positions with the size stored here. Without an Overlay the last
    // known size stays.
    if (const Overlay* overlay = world.System<Overlay>()) screenSize_ = overlay->ScreenSize();

    // Retire last frame's changes.
    keysDown_.clear();
    keysUp_.clear();
    scrollDelta_ = 0.0f;
    // Ended touches were kept for one frame so that their Ended or Cancelled phase could be read
    // once.
    std::erase_if(touchRecords_, [](const auto& entry) { return entry.second.ended; });
    for (auto& [id, r] : touchRecords_) {
        r.began = false;
        // Must come before ApplyEvents, so that a touch's delta covers all the moves of this
        // frame.
        r.lastFramePosition = r.position;
    }

    ApplyEvents();
    // UpdateAxes and UpdateButtons read the pad through devices_, so it is polled before them.
    devices_.Poll();
    UpdateGyro(world.clock.UnscaledDeltaTime());
    UpdateTouches();
    // Sets mouseDelta_ and mouseHeld_, which the axes and the buttons below read.
    UpdateMouse();
    UpdateAxes(world.clock.UnscaledDeltaTime());
    UpdateButtons();
    RoutePointers(world);
}

void Input::Shutdown(World& world) {
    // Sends the remaining Exit hooks while there is still a world to receive them.
    colliderRouter_.Reset(world);
    raycaster_.reset();
    devices_.Disable();
}

void Input::UpdateGyro(float dt) {
    // The frame's mean rate: a sensor reports many times a frame. One that stops
    // reporting (closed, or the app paused) must not leave the view turning.
    constexpr float kQuietSeconds = 0.25f;
    if (gyroSamples_ > 0) {
        // Three samples of 10, 20 and 30 degrees per second give 20 for the frame.
        gyro_ = gyroSum_ / static_cast<float>(gyroSamples_);
        gyroQuiet_ = 0.0f;
    } else {
        // A frame without samples keeps the last rate, since sensor and frame rate need not match.
        // At 0.02 seconds a frame the rate holds for twelve silent frames and drops to 0 on the
        // thirteenth.
        gyroQuiet_ += dt;
        if (gyroQuiet_ > kQuietSeconds) gyro_ = glm::vec2(0.0f);
    }
    gyroSum_ = glm::vec2(0.0f);
    gyroSamples_ = 0;
}

void Input::Rumble(float strength, float seconds) {
    if (hapticsEnabled_) devices_.Rumble(strength, seconds);
}

// Rebuilds the public list from the records. A touch that began this frame reports a delta of 0
// even if it has moved since, and a finger's lift in that same frame was deferred by ApplyEvents,
// so Began is not lost.
void Input::UpdateTouches() {
    touches_.clear();
    for (const auto& [id, r] : touchRecords_) {
        Touch t;
        t.id = id;
        t.position = r.position;
        if (r.began) {
            t.phase = TouchPhase::Began;
        } else {
            t.delta = r.position - r.lastFramePosition;
            if (r.ended) {
                t.phase = r.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
            } else {
                t.phase = t.delta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        touches_.push_back(t);
    }
}

// Picks what acts as the mouse this frame: the real one (source 0) if in use, otherwise a finger
// if simulation is on (source is its id), otherwise nothing (-1). The last position stays when
// there is no source.
void Input::UpdateMouse() {
    // Last frame's buttons are saved before they are overwritten; GetMouseButtonDown and
    // GetMouseButtonUp compare the two sets.
    std::copy(std::begin(mouseHeld_), std::end(mouseHeld_), std::begin(mouseWasHeld_));
    glm::vec2 previous = mousePosition_;
    int source = -1;
    const TouchRecord* finger = nullptr;
    for (const auto& [id, r] : touchRecords_) {
        if (id != 0) {
            finger = &r;
            break;
        }
    }
    // The record of touch 0 outlives the button by one frame, so the frame of the release still
    // belongs to the real mouse.
    bool realInUse = mousePresent_ || realButtons_[0] || realButtons_[1] || realButtons_[2] ||
                     touchRecords_.count(0);
    if (realInUse || !simulateMouse_ || !finger) {
        if (realInUse) {
            source = 0;
            mousePosition_ = realMousePosition_;
        }
        // When the real mouse is not in use its buttons are all up, so this also releases a button
        // that a finger was holding.
        std::copy(std::begin(realButtons_), std::end(realButtons_), std::begin(mouseHeld_));
    } else {
        source = finger->id;
        mousePosition_ = finger->position;
        // The finger's record is still there in the frame it lifts, which gives GetMouseButtonUp
        // at the finger's last position.
        mouseHeld_[0] = !finger->ended;
        mouseHeld_[1] = mouseHeld_[2] = false;
    }
    // A new source (a finger replacing another) is a jump, not a movement.
    mouseDelta_ =
        source >= 0 && source == mouseSource_ ? mousePosition_ - previous : glm::vec2(0.0f);
    // After a frame without a source this is -1, so the first frame of the next source also has a
    // delta of 0.
    mouseSource_ = source;
}

void Input::UpdateAxes(float dt) {
    auto held = [this](KeyCode k) { return k != KeyCode::None && GetKey(k); };
    for (auto& [name, axis] : axes_) {
        const AxisBinding& b = axis.binding;
        switch (b.source) {
            case AxisBinding::Source::Keys: {
                // Opposite keys held together cancel out: raw is 0 and the value falls back by
                // gravity as if both were released.
                float target = 0.0f;
                if (held(b.positive) || held(b.altPositive)) target += 1.0f;
                if (held(b.negative) || held(b.altNegative)) target -= 1.0f;
                axis.raw = target;
                if (target != 0.0f) {
                    // A negative product means the value still leans the other way. From 0.8 with
                    // the opposite key pressed, sensitivity 3 and dt 0.02, the result is -0.06
                    // with snap and 0.74 without.
                    if (b.snap && axis.value * target < 0.0f) axis.value = 0.0f;
                    axis.value = MoveTowards(axis.value, target, b.sensitivity * dt);
                } else {
                    // With a gravity of 3 a full axis returns to 0 in a third of a second.
                    axis.value = MoveTowards(axis.value, 0.0f, b.gravity * dt);
                }
                break;
            }
            case AxisBinding::Source::MouseX:
                // Not scaled by dt, because the delta is already the movement of one frame.
                axis.value = axis.raw = mouseDelta_.x * b.sensitivity;
                break;
            case AxisBinding::Source::MouseY:
                axis.value = axis.raw = mouseDelta_.y * b.sensitivity;
                break;
            case AxisBinding::Source::ScrollWheel:
                axis.value = axis.raw = scrollDelta_ * b.sensitivity;
                break;
        }
        // Kept apart from the keys' smoothed value, which must not ease down from a stick.
        axis.pad = b.gamepadAxis != GamepadAxis::None ? devices_.Axis(b.gamepadAxis) : 0.0f;
    }
}

void Input::UpdateButtons() {
    for (auto& [name, button] : buttons_) {
        const ButtonBinding& b = button.binding;
        // SetButton's state is picked up only here, so a press and release by code between two
        // frames goes unnoticed.
        bool held = button.codeHeld;
        if (b.key != KeyCode::None && GetKey(b.key)) held = true;
        if (b.altKey != KeyCode::None && GetKey(b.altKey)) held = true;
        if (b.mouseButton >= 0 && b.mouseButton <= 2 && mouseHeld_[b.mouseButton]) held = true;
        if (devices_.Button(b.gamepadButton)) held = true;
        if (b.gamepadTrigger != GamepadAxis::None &&
            devices_.Axis(b.gamepadTrigger) >= ButtonBinding::kTriggerPoint)
            held = true;
        // Shifts the old state before storing the new one; GetButtonDown and GetButtonUp depend on
        // the pair.
        button.wasHeld = button.held;
        button.held = held;
    }
}

void Input::RoutePointers(World& world) {
    std::vector<PointerState> pointers;
    for (const Touch& t : touches_) {
        PointerState p;
        p.id = t.id;
        p.position = t.position;
        p.delta = t.delta;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        p.cancelled = t.phase == TouchPhase::Cancelled;
        pointers.push_back(p);
    }
    // Touch 0 already stands for the mouse while the left button is down and in the frame it is
    // released, so a hover pointer is added only without it; otherwise id 0 would appear twice.
    if (mousePresent_ && !touchRecords_.count(0)) {
        PointerState p;
        p.id = 0;
        p.position = realMousePosition_;
        p.delta = mouseSource_ == 0 ? mouseDelta_ : glm::vec2(0.0f);
        p.hover = true;
        pointers.push_back(p);
    }
    // The layer must run before the collider router, which treats the pointers marked takenByLayer
    // as over nothing.
    if (PointerLayer* layer = world.System<PointerLayer>()) layer->RoutePointers(world, pointers);
    overUi_.clear();
    for (const PointerState& p : pointers) {
        if (p.takenByLayer) overUi_.insert(p.id);
    }
    colliderRouter_.Route(world, raycaster_.get(), pointers);
}

// --- queries ---------------------------------------------------------------------------

const Touch& Input::GetTouch(int index) const {
    // A bad index yields a shared default Touch, so the returned reference is valid even then.
    if (!DM_ASSERT(index >= 0 && index < TouchCount(), "Input: no touch {} (there are {})", index,
                   TouchCount())) {
        static const Touch none{};
        return none;
    }
    // Refers into touches_, which is rebuilt every frame; copy the Touch to keep it longer.
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetKey(KeyCode key) const {
    return keysHeld_.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) const {
    return keysDown_.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) const {
    return keysUp_.count(static_cast<int>(key)) > 0;
}

bool Input::GetMouseButton(int button) const {
    // Reads the derived state, so a finger acting as the mouse counts as button 0. Numbers outside
    // 0..2 read as not held.
    return button >= 0 && button <= 2 && mouseHeld_[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button <= 2 && mouseHeld_[button] && !mouseWasHeld_[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button <= 2 && !mouseHeld_[button] && mouseWasHeld_[button];
}

void Input::WarnUnknown(std::string_view kind, std::string_view name) const {
    std::string key = std::string(kind) + ":" + std::string(name);
    // Queries usually run every frame, so each kind and name is logged once. An axis and a button
    // of the same name warn separately.
    if (warned_.insert(key).second) Log::Warn("Input: no virtual {} named '{}'", kind, name);
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    const Axis& a = it->second;
    // Code, keys or mouse, and pad compete by magnitude and are not added: 0, 0.4 and -0.7 give
    // -0.7.
    return Strongest(Strongest(a.code, a.value), a.pad);
}

float Input::GetAxisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        WarnUnknown("axis", name);
        return 0.0f;
    }
    const Axis& a = it->second;
    // Uses the keys' direction of -1, 0 or 1 without smoothing. For mouse sources raw equals
    // value, so both queries agree.
    return Strongest(Strongest(a.code, a.raw), a.pad);
}

bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        WarnUnknown("button", name);
        return false;
    }
    return it->second.held;
}

bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        WarnUnknown("button", name);
        return false;
    }
    // Compares the combined state of all sources: pressing a second bound key while the first is
    // held gives no new down, and the up comes only when the last one is let go.
    return it->second.held && !it->second.wasHeld;
}

bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        WarnUnknown("button", name);
        return false;
    }
    return !it->second.held && it->second.wasHeld;
}

void Input::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;  // code-only axis
    // Stays in force until set again, so the caller has to write 0 when its control is released.
    // GetAxis sees the new value at once.
    it->second.code = value;
}

void Input::SetButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    // Unlike an axis, this shows in GetButton only after the next UpdateButtons.
    it->second.codeHeld = held;
}

void Input::DefineAxis(std::string name, AxisBinding binding) {
    // Redefining an existing axis swaps only the binding; its current value and the value set by
    // code stay.
    axes_[std::move(name)].binding = binding;
}

void Input::DefineButton(std::string name, ButtonBinding binding) {
    buttons_[std::move(name)].binding = binding;
}

void Input::SetPointerRaycaster(std::unique_ptr<PointerRaycaster> raycaster) {
    // Takes ownership and destroys the previous one. With null, the next Route finds nothing under
    // the pointers, and the objects they were over get their Exit.
    raycaster_ = std::move(raycaster);
}

}  // namespace engine
