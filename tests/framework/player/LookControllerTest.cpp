#include <SDL.h>
#include <gtest/gtest.h>

#include "framework/player/LookController.h"
#include "tests/framework/PlayerRange.h"

using framework::LookController;
using Curve = LookController::ResponseCurve;

TEST(LookController, TheTurnFollowsTheTuningAndTheResponseCurve) {
    struct Case {
        const char* what;
        float scaleX, scaleY, aimScale, zoomScale;
        bool invert;
        Curve curve;
        glm::vec2 look;  // look units this frame (60 frames a second)
        glm::vec2 turn;  // degrees
    };
    const float dt = 1.0f / 60.0f;
    // Base sensitivity 2 and 1.6 degrees per unit; the curve's reference speed 60 units/s
    // is one unit a frame.
    const Case cases[] = {
        {"defaults", 1, 1, 1, 1, false, Curve::Linear, {1, 1}, {2.0f, 1.6f}},
        {"each axis its own scale", 1.5f, 0.5f, 1, 1, false, Curve::Linear, {1, 1}, {3.0f, 0.8f}},
        {"inverted vertical", 1, 1, 1, 1, true, Curve::Linear, {1, 1}, {2.0f, -1.6f}},
        {"aim multiplier only while zoomed",
         1,
         1,
         0.5f,
         1,
         false,
         Curve::Linear,
         {1, 0},
         {2.0f, 0.0f}},
        {"aim multiplier with the zoom",
         1,
         1,
         0.5f,
         0.5f,
         false,
         Curve::Linear,
         {1, 0},
         {0.5f, 0.0f}},
        {"accelerated: at the reference speed as linear",
         1,
         1,
         1,
         1,
         false,
         Curve::Accelerated,
         {1, 0},
         {2.0f, 0.0f}},
        {"accelerated: a slow drag turns half",
         1,
         1,
         1,
         1,
         false,
         Curve::Accelerated,
         {0.01f, 0},
         {0.0101f, 0.0f}},
        {"accelerated: a fast drag turns half again",
         1,
         1,
         1,
         1,
         false,
         Curve::Accelerated,
         {0, 4},
         {0.0f, 9.6f}},
        {"linear: a slow drag as it is",
         1,
         1,
         1,
         1,
         false,
         Curve::Linear,
         {0.01f, 0},
         {0.02f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookController look;
        look.sensitivityScale = c.scaleX;
        look.sensitivityScaleY = c.scaleY;
        look.aimScale = c.aimScale;
        look.zoomScale = c.zoomScale;
        look.invertY = c.invert;
        look.curve = c.curve;
        const glm::vec2 turn = look.Turn(c.look, dt);
        EXPECT_NEAR(turn.x, c.turn.x, 1e-4f);
        EXPECT_NEAR(turn.y, c.turn.y, 1e-4f);
    }
}

namespace {

class GyroAim : public framework_test::PlayerRange {
protected:
    // One reading of the device's gyroscope: radians per second about its x and y.
    void Reading(float x, float y) {
        SDL_Event e{};
        e.type = SDL_SENSORUPDATE;
        e.sensor.which = -1;  // no open sensor: read as the gyroscope's
        e.sensor.data[0] = x;
        e.sensor.data[1] = y;
        input->HandleSdlEvent(e);
    }
    // Half a second of steady readings, two a frame; returns the yaw turned.
    float Turn(float x) {
        const float from = look->rotationX;
        for (int i = 0; i < 30; ++i) {
            Reading(x, 0.0f);
            Reading(x, 0.0f);
            t.Step();
        }
        return look->rotationX - from;
    }
};

}  // namespace

TEST_F(GyroAim, TheGyroscopeTurnsTheViewAsSetAndStopsWhenItFallsQuiet) {
    Spawn();
    // The game's landscape: a turn about the device's x axis is a yaw.
    const float rate = -0.5f;  // radians per second: 28.6 degrees a second to the right
    struct Case {
        const char* what;
        float scale;
        bool onlyAiming;
        float expected;  // degrees over the half second
    };
    for (const Case& c : {Case{"off", 0.0f, false, 0.0f}, Case{"always", 1.0f, false, 14.3f},
                          Case{"twice as fast", 2.0f, false, 28.6f},
                          Case{"only while aiming, not aiming", 1.0f, true, 0.0f}}) {
        SCOPED_TRACE(c.what);
        look->gyroScale = c.scale;
        look->gyroOnlyWhileAiming = c.onlyAiming;
        EXPECT_NEAR(Turn(rate), c.expected, 0.8f);
        t.Step(30);
    }
    look->gyroScale = 1.0f;
    look->gyroOnlyWhileAiming = false;
    Turn(rate);
    const float held = look->rotationX;
    t.Step(30);  // no more readings (the sensor closed): the view stops within a quarter second
    EXPECT_NEAR(look->rotationX, held, 28.6f * 0.3f);
    const float stopped = look->rotationX;
    t.Step(30);
    EXPECT_FLOAT_EQ(look->rotationX, stopped);
}
