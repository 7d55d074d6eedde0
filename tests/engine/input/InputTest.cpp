/*
 * Feeds keys, mouse buttons, touches and SDL events into the Input system and reads them back as
 * axes, buttons, touches and pointer hooks. Injected events are queued up for the next Step, which
 * turns them into per-frame state, so the order is inject, step, then check. Down and up edges
 * last a single frame, and a press and release within one frame are spread over two. TestWorld
 * runs at 0.1 s a frame, which the smoothing figures depend on.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/PointerEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRaycaster.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct InputWorld {
    TestWorld t{0.1f};  // ten frames a second keeps the smoothing figures round
    // Declared after t because its initialiser needs the world to exist already.
    Input& in = t->AddSystem<Input>();
};

// The braces zero the whole event, so key.repeat is 0 and a key-down counts as a fresh press
// unless the caller changes it.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

}  // namespace

TEST(Input, KeyAxesReadRawAtOnceAndSmoothWithSensitivityAndGravity) {
    InputWorld w;
    w.in.InjectKeyDown(KeyCode::D);
    w.t.Step();
    EXPECT_FLOAT_EQ(w.in.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(w.in.GetAxis("Horizontal"), 0.3f, 1e-5f);  // 3 per second for 0.1 s
    w.t.Step(5);
    // 0.3 plus five more steps of 0.3 would be 1.8, so the value has stopped at the raw target of
    // 1.
    EXPECT_FLOAT_EQ(w.in.GetAxis("Horizontal"), 1.0f);

    // Snap: pressing the other way starts from 0.
    w.in.InjectKeyUp(KeyCode::D);
    w.in.InjectKeyDown(KeyCode::Left);
    w.t.Step();
    EXPECT_FLOAT_EQ(w.in.GetAxisRaw("Horizontal"), -1.0f);
    // Without the snap the axis would only have come down from 1.0 to 0.7 in this frame.
    EXPECT_NEAR(w.in.GetAxis("Horizontal"), -0.3f, 1e-5f);
    w.in.InjectKeyUp(KeyCode::Left);
    w.t.Step();
    EXPECT_FLOAT_EQ(w.in.GetAxisRaw("Horizontal"), 0.0f);
    // One frame of gravity takes 0.3 off the size of the value, so -0.3 lands on 0.
    EXPECT_NEAR(w.in.GetAxis("Horizontal"), 0.0f, 1e-5f);  // gravity 3 per second

    w.in.InjectKeyDown(KeyCode::W);
    w.t.Step();
    EXPECT_FLOAT_EQ(w.in.GetAxisRaw("Vertical"), 1.0f);

    // The on-screen stick writes the same axis; the stronger of the two is read.
    w.in.SetAxis("Vertical", -0.5f);
    // No Step in between: SetAxis does not disturb the key's reading, since 1.0 is larger in size
    // than -0.5.
    EXPECT_FLOAT_EQ(w.in.GetAxisRaw("Vertical"), 1.0f);
    w.in.InjectKeyUp(KeyCode::W);
    w.t.Step(10);
    // With the key up, the value written by SetAxis still holds after ten frames. It stays until
    // it is written again.
    EXPECT_FLOAT_EQ(w.in.GetAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(w.in.GetAxis("NoSuchAxis"), 0.0f);
    // An unknown name reads as 0 and is reported in the log instead of failing.
    EXPECT_EQ(w.t.Captured().Count("no virtual axis named 'NoSuchAxis'"), 1);
}

TEST(Input, ButtonsFollowTheirKeysMouseAndCodeWithOneFrameEdges) {
    InputWorld w;
    w.in.InjectKeyDown(KeyCode::Space);
    w.in.InjectKeyUp(KeyCode::Space);  // a tap within one frame still shows
    w.t.Step();
    EXPECT_TRUE(w.in.GetButtonDown("Jump"));
    EXPECT_TRUE(w.in.GetKeyDown(KeyCode::Space));
    w.t.Step();
    // The release was held back one frame. Had both events landed in the first frame, the press
    // could have been missed by code that polls once a frame.
    EXPECT_TRUE(w.in.GetButtonUp("Jump"));
    EXPECT_FALSE(w.in.GetButton("Jump"));

    w.in.InjectMouseButton(0, true);
    w.t.Step();
    EXPECT_TRUE(w.in.GetButtonDown("Fire1"));
    w.t.Step();
    EXPECT_TRUE(w.in.GetButton("Fire1"));
    // The button is still held, but its down edge was used up by the frame before.
    EXPECT_FALSE(w.in.GetButtonDown("Fire1"));

    w.in.SetButton("ThrowGrenade", true);  // a touch button
    w.t.Step();
    EXPECT_TRUE(w.in.GetButtonDown("ThrowGrenade"));
    w.in.SetButton("ThrowGrenade", false);
    w.t.Step();
    EXPECT_TRUE(w.in.GetButtonUp("ThrowGrenade"));
}

TEST(Input, TheBackKeyIsKeyCode27FromEscapeAndFromTheAndroidBackButton) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // A fresh world for each key, so that nothing held or logged for one can affect the other.
        InputWorld w;
        w.in.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, key));
        w.t.Step();
        EXPECT_TRUE(w.in.GetKeyDown(KeyCode::Back)) << key;
        EXPECT_EQ(static_cast<int>(KeyCode::Back), 27);
        SDL_Event repeat = KeyEvent(SDL_KEYDOWN, key);
        // SDL sets this to non-zero on the key-downs it generates while a key is held.
        repeat.key.repeat = 1;
        w.in.HandleSdlEvent(repeat);
        w.t.Step();
        EXPECT_FALSE(w.in.GetKeyDown(KeyCode::Back)) << "key repeat is not a press";
        EXPECT_TRUE(w.in.GetKey(KeyCode::Back));
        w.in.HandleSdlEvent(KeyEvent(SDL_KEYUP, key));
        w.t.Step();
        EXPECT_TRUE(w.in.GetKeyUp(KeyCode::Back));
    }
}

TEST(Input, TouchesGoThroughTheirPhasesWithMovementSinceTheLastFrame) {
    InputWorld w;
    w.in.InjectTouchDown(1, {100, 100});
    w.t.Step();
    ASSERT_EQ(w.in.TouchCount(), 1);
    EXPECT_EQ(w.in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(w.in.GetTouch(0).delta, glm::vec2(0));
    EXPECT_TRUE(w.in.GetMouseButtonDown(0)) << "the first finger acts as the mouse";

    w.in.InjectTouchMove(1, {110, 95});
    // Two moves in one frame add up: (130, 90) minus last frame's (100, 100) gives a delta of (30,
    // -10).
    w.in.InjectTouchMove(1, {130, 90});
    w.in.InjectTouchDown(2, {600, 300});
    w.t.Step();
    ASSERT_EQ(w.in.TouchCount(), 2);
    EXPECT_EQ(w.in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(w.in.GetTouch(0).delta, glm::vec2(30, -10));
    EXPECT_EQ(w.in.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(w.in.GetAxis("Mouse X"), 3.0f) << "30 pixels at 0.1 per pixel";

    w.in.InjectTouchUp(1);
    w.in.InjectTouchCancel(2);
    w.t.Step();
    // Finished touches stay in the list for the one frame that reports Ended or Cancelled. The
    // count drops to 0 in the next.
    EXPECT_EQ(w.in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(w.in.GetTouch(1).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(w.in.GetMouseButtonUp(0));
    w.t.Step();
    EXPECT_EQ(w.in.TouchCount(), 0);

    // Down and up before one frame: began in one frame, ended in the next.
    w.in.InjectTouchDown(1, {50, 50});
    w.in.InjectTouchUp(1);
    w.t.Step();
    ASSERT_EQ(w.in.TouchCount(), 1);
    EXPECT_EQ(w.in.GetTouch(0).phase, TouchPhase::Began);
    w.t.Step();
    EXPECT_EQ(w.in.GetTouch(0).phase, TouchPhase::Ended);

    // On desktop the held left button is touch 0.
    w.in.InjectMouseMove({400, 200});
    w.in.InjectMouseButton(0, true);
    // The first frame reports Began. The second finds the button held and the pointer unmoved,
    // which makes it Stationary.
    w.t.Step(2);
    ASSERT_EQ(w.in.TouchCount(), 1);
    EXPECT_EQ(w.in.GetTouch(0).id, 0);
    EXPECT_EQ(w.in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(w.in.GetTouch(0).position, glm::vec2(400, 200));
}

TEST(Input, PointerHooksReachTheObjectUnderThePointer) {
    // Records the hooks in the order they arrive, with the horizontal movement added to each drag,
    // so one comparison checks order and amounts together.
    struct Journal : Component {
        std::vector<std::string> seen;
        void OnPointerEnter(const PointerEvent&) override { seen.push_back("enter"); }
        void OnPointerExit(const PointerEvent&) override { seen.push_back("exit"); }
        void OnPointerDown(const PointerEvent&) override { seen.push_back("down"); }
        void OnPointerDrag(const PointerEvent& e) override {
            seen.push_back("drag" + std::to_string(int(e.delta.x)));
        }
        void OnPointerUp(const PointerEvent&) override { seen.push_back("up"); }
    };
    struct BoxRaycaster : PointerRaycaster {
        Handle<SceneObject> box;
        SceneObject* ObjectAt(World&, glm::vec2 p) override {
            // Everything left of x = 200 counts as the box, whatever the height. Anywhere else
            // there is no object under the pointer.
            return p.x < 200 ? box.Get() : nullptr;
        }
    };
    InputWorld w;
    auto& journal = w.t->CreateObject("Button3D").AddComponent<Journal>();
    auto raycaster = std::make_unique<BoxRaycaster>();
    // The target is set before the move below, which hands the raycaster over and leaves this
    // pointer empty.
    raycaster->box = &journal.Object();
    w.in.SetPointerRaycaster(std::move(raycaster));

    w.in.InjectTouchDown(1, {100, 100});
    w.t.Step();
    w.in.InjectTouchMove(1, {300, 100});  // dragged off the box
    w.t.Step();
    w.in.InjectTouchUp(1);  // released away from it: up still goes to the box
    w.t.Step();
    // The move from x = 100 to 300 gives drag200. The exit comes before the drag, and the drag
    // still goes to the object that was pressed.
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"enter", "down", "exit", "drag200", "up"}));

    journal.seen.clear();
    w.in.InjectMouseMove({100, 300});  // a hovering mouse enters and leaves
    w.t.Step();
    w.in.InjectMouseMove({500, 300});
    w.t.Step();
    // No button is held here, so moving over the box brings no down, drag or up.
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"enter", "exit"}));
}
