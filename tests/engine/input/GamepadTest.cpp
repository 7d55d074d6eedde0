/*
 * Runs the Input system against a virtual gamepad, from plugging in to pulling out. The pad's
 * state is set first and read back through named axes and buttons after a Step, because the frame
 * is what picks up pads and their values. Rumble goes the other way, from Input to the pad, and is
 * checked without a further frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"
#include "tests/support/VirtualPad.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::VirtualPad;

namespace {

struct PadWorld {
    TestWorld t;
    // Uses t, so it must stay declared after it: members are initialised in declaration order.
    Input& in = t->AddSystem<Input>();
    // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot be
    // used in a constructor.
    PadWorld() { EXPECT_TRUE(in.EnableDevices()); }
};

}  // namespace

TEST(Gamepad, APadPluggedInMidRunMovesFiresAndReadsReleasedOncePulledOut) {
    PadWorld w;
    w.t.Step();
    EXPECT_EQ(w.in.Devices().PadCount(), 0);
    // Held by pointer so that reset() can unplug the pad in the middle of the test.
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->Plugged());
    w.t.Step();
    ASSERT_EQ(w.in.Devices().PadCount(), 1) << "hot-plugged";

    struct Case {
        GamepadAxis axis;
        float push;
        const char* name;
        float read;  // sign and rough size
    };
    // The round dead zone swallows a resting stick's drift; past it the push grows from 0.
    for (Case c : {Case{GamepadAxis::LeftY, 1.0f, "Vertical", 1.0f},
                   Case{GamepadAxis::LeftY, -1.0f, "Vertical", -1.0f},
                   Case{GamepadAxis::LeftX, 1.0f, "Horizontal", 1.0f},
                   Case{GamepadAxis::LeftX, 0.1f, "Horizontal", 0.0f},
                   Case{GamepadAxis::RightX, -0.59f, "Pad Look X", -0.5f},
                   Case{GamepadAxis::RightY, 1.0f, "Pad Look Y", 1.0f}}) {
        SCOPED_TRACE(c.name);
        pad->SetAxis(c.axis, c.push);
        w.t.Step();
        // The -0.59 push reads near -0.5, which the 0.02 tolerance tells apart from an unscaled
        // value. The 0.1 push reads 0.
        EXPECT_NEAR(w.in.GetAxis(c.name), c.read, 0.02f);
        // Centred before the next case, because both axes of a stick count in its round dead zone.
        pad->SetAxis(c.axis, 0.0f);
        w.t.Step();
        EXPECT_EQ(w.in.GetAxis(c.name), 0.0f);
    }

    EXPECT_FALSE(w.in.GetButton("Fire1")) << "a trigger at rest";
    pad->SetAxis(GamepadAxis::RightTrigger, 0.2f);
    w.t.Step();
    EXPECT_FALSE(w.in.GetButton("Fire1")) << "a light touch of the trigger";
    pad->SetAxis(GamepadAxis::RightTrigger, 0.9f);
    pad->SetButton(GamepadButton::A, true);
    w.t.Step();
    EXPECT_TRUE(w.in.GetButtonDown("Fire1"));
    EXPECT_TRUE(w.in.GetButtonDown("Jump"));
    // Leaves the stick pushed as well, so the unplugging below has an axis to bring back to 0.
    pad->SetAxis(GamepadAxis::LeftY, 1.0f);
    w.t.Step();
    EXPECT_TRUE(w.in.GetButton("Fire1"));
    EXPECT_FALSE(w.in.GetButtonDown("Jump")) << "held, not pressed again";

    pad.reset();  // pulled out mid-press
    w.t.Step();
    EXPECT_EQ(w.in.Devices().PadCount(), 0);
    EXPECT_FALSE(w.in.GetButton("Fire1"));
    // Losing the pad counts as a release, so code waiting for the up edge still gets it.
    EXPECT_TRUE(w.in.GetButtonUp("Jump"));
    EXPECT_EQ(w.in.GetAxis("Vertical"), 0.0f);
}

TEST(Gamepad, RumbleReachesThePadUnlessHapticsAreSwitchedOff) {
    PadWorld w;
    VirtualPad pad;
    w.t.Step();
    ASSERT_EQ(w.in.Devices().PadCount(), 1);
    w.in.Rumble(0.5f, 0.1f);
    EXPECT_EQ(pad.Rumbles(), 1);
    EXPECT_NEAR(pad.LastRumble(), 0.5f, 0.01f);
    w.in.Rumble(3.0f, 0.1f);
    EXPECT_NEAR(pad.LastRumble(), 1.0f, 0.01f) << "clamped";
    w.in.SetHapticsEnabled(false);
    w.in.Rumble(0.5f, 0.1f);
    // Still 2: the calls with 0.5 and 3.0 were counted, the one after switching haptics off was
    // not.
    EXPECT_EQ(pad.Rumbles(), 2);
}
