#include <gtest/gtest.h>

#include "framework/player/LookController.h"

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
