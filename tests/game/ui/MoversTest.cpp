/*
 * Checks the small components that move, turn or recolour objects: constant movers, a chaser, an
 * orbiting camera, finger and mouse turning, and a button's colour fades. Each test builds a bare
 * world, injects input where the component reads it, steps a fixed number of frames and compares
 * the result with numbers worked out from the component's rates. Several then set the time scale
 * to 0 to see whether the motion follows game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/PointerEvent.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "game/ui/ButtonBehaviour.h"
#include "game/ui/RotateCamers.h"
#include "game/ui/Rotate_Move.h"
#include "game/ui/Spinner.h"
#include "game/ui/chopperMove.h"
#include "game/ui/rotateGO.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiDriver.h"

using engine::SceneObject;
using engine::World;
using testing_support::TestWorld;

namespace {

// A fixed step makes the sums exact enough to check: 60 frames are one second, so a rate per
// second is also the expected result after Step(60, kDt).
constexpr float kDt = 1.0f / 60.0f;

// The angle in degrees between an object's rotation and where it started.
float TurnedDegrees(const SceneObject& o, glm::quat from = glm::quat(1, 0, 0, 0)) {
    // Gives the size of the turn only, not its axis or direction, so tests that care about
    // direction need another check.
    return glm::degrees(glm::angle(o.transform.Rotation() * glm::inverse(from)));
}

struct Moved {
    TestWorld t;
    Moved() { testing_support::UiDriver::Install(t.GetWorld()); }
    engine::Input& In() { return *t->System<engine::Input>(); }
};

}  // namespace

TEST(Rotate_Move, SpinsAndDriftsAtItsRatesInOwnOrWorldAxesAndStopsWithGameTime) {
    struct Row {
        glm::vec3 turn, move;
        bool world;
        glm::vec3 expectPosition;
    };
    // The object starts turned 90 degrees about y, so its own x axis is the world's -z.
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}, false, {0, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, true, {2, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, false, {0, 0, -2}},
        {{0, 30, 0}, {0, 1, 0}, false, {0, 1, 0}},
    };
    // Each row gets its own world. The last row moves along y while turning about y, so the turn
    // cannot bend its path and the end point stays (0, 1, 0).
    for (const Row& row : rows) {
        Moved m;
        SceneObject* o = nullptr;
        m.t.Build([&](World& w) {
            o = &w.CreateObject("Mover");
            o->transform.SetEulerAngles({0, 90, 0});
            auto& mover = o->AddComponent<game::Rotate_Move>();
            mover.TurnX = row.turn.x, mover.TurnY = row.turn.y, mover.TurnZ = row.turn.z;
            mover.MoveX = row.move.x, mover.MoveY = row.move.y, mover.MoveZ = row.move.z;
            mover.World = row.world;
        });
        const glm::quat start = o->transform.Rotation();
        m.t.Step(60, kDt);
        EXPECT_NEAR(glm::distance(o->transform.Position(), row.expectPosition), 0.0f, 1e-3f);
        // Only one turn axis is set in a row, so the vector's length is simply that rate: 30
        // degrees after one second.
        EXPECT_NEAR(TurnedDegrees(*o, start), glm::length(row.turn), 0.05f);
        const glm::vec3 at = o->transform.Position();
        // From here frames still run but game time does not, so the position must match exactly,
        // with no tolerance.
        m.t.SetTimeScale(0.0f);
        m.t.Step(30, kDt);
        EXPECT_EQ(o->transform.Position(), at) << "stopped with the game";
    }
}

TEST(chopperMove, FliesAtItsSpeedNeverPastTheTargetAndFollowsIt) {
    Moved m;
    SceneObject *chopper = nullptr, *target = nullptr;
    m.t.Build([&](World& w) {
        target = &w.CreateObject("Target");
        target->transform.SetPosition({10, 0, 0});
        chopper = &w.CreateObject("Chopper");
        auto& flight = chopper->AddComponent<game::chopperMove>();
        flight.MoveTowards = target;
        flight.moveSpeed = 6.0f;
    });
    // One second at speed 6 covers 6 of the 10 units.
    m.t.Step(60, kDt);
    EXPECT_NEAR(chopper->transform.Position().x, 6.0f, 1e-3f);
    // A second more would reach 12; the chopper must land on the target at exactly 10 instead.
    m.t.Step(60, kDt);
    EXPECT_EQ(chopper->transform.Position(), target->transform.Position()) << "no overshoot";
    target->transform.SetPosition({10, 0, 1});
    // One frame covers 6 / 60 = 0.1 of the new 1 unit gap, which shows that the target's position
    // is read again and not kept from the start.
    m.t.Step(1, kDt);
    EXPECT_NEAR(chopper->transform.Position().z, 0.1f, 1e-4f);
    m.t.SetTimeScale(0.0f);
    m.t.Step(30, kDt);
    EXPECT_NEAR(chopper->transform.Position().z, 0.1f, 1e-4f);
}

TEST(RotateCamers, IdlesAtATenthOfADegreeAFrameWithNoFingerOrTwoAndADragNarrowsTheView) {
    // No finger and two fingers must behave alike, as only a single finger counts as a drag.
    for (int fingers : {0, 2}) {
        SCOPED_TRACE(fingers);
        Moved m;
        SceneObject *camera = nullptr, *centre = nullptr;
        m.t.Build([&](World& w) {
            centre = &w.CreateObject("Centre");
            camera = &w.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>().SetFieldOfView(55.0f);
            camera->transform.SetPosition({0, 2, -10});
            camera->AddComponent<game::RotateCamers>().GO = centre;
        });
        for (int f = 0; f < fingers; ++f) m.In().InjectTouchDown(f + 1, {600.0f + 100 * f, 300});
        // Ten seconds, long enough for the eased values to settle: the turn at 0.1 degrees a frame
        // and the view, begun at 55, at 60.
        m.t.Step(600, kDt);
        auto& orbit = *camera->GetComponent<game::RotateCamers>();
        EXPECT_NEAR(orbit.x, 0.1f, 1e-4f);
        // The camera starts 10 units from the centre on the ground plane and must keep that radius
        // while it circles.
        EXPECT_NEAR(
            glm::length(glm::vec2(camera->transform.Position().x, camera->transform.Position().z)),
            10.0f, 1e-3f)
            << "it circles the centre";
        EXPECT_NEAR(camera->GetComponent<engine::Camera>()->FieldOfView(), 60.0f, 0.1f);
    }

    Moved m;
    SceneObject* camera = nullptr;
    m.t.Build([&](World& w) {
        SceneObject& centre = w.CreateObject("Centre");
        camera = &w.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>().SetFieldOfView(70.0f);
        camera->AddComponent<game::RotateCamers>().GO = &centre;
    });
    m.In().InjectTouchDown(1, {300, 300});
    m.t.Step(1, kDt);
    for (int i = 0; i < 120; ++i) {
        // The finger moves 20 pixels further each frame for two seconds, so the speed has time to
        // climb close to its limit of 10.
        m.In().InjectTouchMove(1, {300.0f + 20.0f * static_cast<float>(i + 1), 300});
        m.t.Step(1, kDt);
    }
    auto& orbit = *camera->GetComponent<game::RotateCamers>();
    EXPECT_GT(orbit.x, 9.0f) << "a fast drag spins at up to 10 degrees a frame";
    EXPECT_LE(orbit.x, 10.0f);
    const float fov = camera->GetComponent<engine::Camera>()->FieldOfView();
    EXPECT_LT(fov, 60.0f) << "clamped into 50-60, then easing toward 50";
    EXPECT_GT(fov, 50.0f);
    // A finger resting keeps both.
    m.t.Step(1, kDt);
    // Read one frame after the last move, once no drag is left; ten more resting frames must then
    // leave it exactly the same, with no drift back to the idle speed.
    const float rest = orbit.x;
    m.t.Step(10, kDt);
    EXPECT_EQ(orbit.x, rest);
}

TEST(rotateGO, AFingerTurnsTheModelOnlyInsideTheMiddleOfTheScreen) {
    Moved m;
    SceneObject* model = nullptr;
    m.t.Build([&](World& w) {
        model = &w.CreateObject("Model");
        model->AddComponent<game::rotateGO>();
    });
    m.t.Step(1, kDt);
    // Read from the input system so the rows can be fractions of whatever size the test screen
    // has.
    const glm::vec2 screen = glm::vec2(m.In().ScreenSize());
    struct Row {
        glm::vec2 at;  // fraction of the screen
        float turned;
    };
    const Row rows[] = {{{0.1f, 0.5f}, 0.0f},
                        {{0.9f, 0.5f}, 0.0f},
                        {{0.5f, 0.1f}, 0.0f},
                        {{0.5f, 0.9f}, 0.0f},
                        {{0.5f, 0.5f}, 20.0f * 0.5f}};
    for (const Row& row : rows) {
        // Makes a distinct label for each row: (0.1, 0.5) shows as 1.5 and (0.5, 0.1) as 5.1.
        SCOPED_TRACE(row.at.x * 10 + row.at.y);
        // Undoes the previous row's turn, so the angle measured below belongs to this touch alone.
        model->transform.SetRotation(glm::quat(1, 0, 0, 0));
        const glm::vec2 at = row.at * screen;
        m.In().InjectTouchDown(1, at);
        // The touch gets a frame of its own before it moves, so the 20 pixels count as a drag. In
        // the middle they turn the model 10 degrees, half a degree a pixel.
        m.t.Step(1, kDt);
        m.In().InjectTouchMove(1, at + glm::vec2(20.0f, 0.0f));
        m.t.Step(1, kDt);
        EXPECT_NEAR(TurnedDegrees(*model), row.turned, 0.01f);
        // Every row uses finger 1 again, so the release needs its frames before the next touch
        // begins.
        m.In().InjectTouchUp(1);
        m.t.Step(2, kDt);
    }
}

TEST(Spinner, AReleaseAfterAFastDragCoastsDownInSmallStepsAndNeverStops) {
    Moved m;
    SceneObject* top = nullptr;
    m.t.Build([&](World& w) {
        top = &w.CreateObject("Top");
        top->AddComponent<game::Spinner>();
    });
    auto& spinner = *top->GetComponent<game::Spinner>();
    m.In().InjectMouseButton(0, true);
    m.t.Step(1, kDt);
    EXPECT_EQ(spinner.f_difX, 0.0f) << "the press frame resets the step";
    // A mouse movement of 3 to the right becomes a step of 3 degrees a frame, with the direction
    // kept apart as -1.
    m.In().SetAxis("Mouse X", 3.0f);
    m.t.Step(1, kDt);
    EXPECT_FLOAT_EQ(spinner.f_difX, 3.0f);
    EXPECT_EQ(spinner.i_direction, -1);
    m.In().InjectMouseButton(0, false);
    m.In().SetAxis("Mouse X", 0.0f);
    m.t.Step(1, kDt);
    // Each frame after the release takes 0.05 off the step, so 3 becomes 2.95.
    EXPECT_NEAR(spinner.f_difX, 2.95f, 1e-5f);
    // Unchecked, 100 frames would take off 5 and pass zero. The step reaches its floor after about
    // 49 and stays between 0.5 and 0.55.
    m.t.Step(100, kDt);
    EXPECT_GE(spinner.f_difX, 0.5f);
    EXPECT_LE(spinner.f_difX, 0.55f);
    const glm::quat before = top->transform.Rotation();
    m.t.Step(1, kDt);
    EXPECT_NEAR(TurnedDegrees(*top, before), spinner.f_difX, 1e-3f) << "still turning";
}

TEST(ButtonBehaviour, PressAndReleaseJumpAndFadesRunSideBySideInGameTime) {
    Moved m;
    SceneObject* button = nullptr;
    const glm::vec4 rest{0.2f, 0.2f, 0.2f, 1}, over{1, 0.6f, 0.2f, 1}, click{1, 1, 1, 1};
    m.t.Build([&](World& w) {
        button = &w.CreateObject("Button3D");
        engine::ModelBuilder::AddShape(*button, engine::Mesh::Box(),
                                       std::make_shared<engine::Material>("Button", rest));
        auto& fade = button->AddComponent<game::ButtonBehaviour>();
        fade.overState = over;
        fade.clickState = click;
    });
    m.t.Step(1, kDt);
    auto& fade = *button->GetComponent<game::ButtonBehaviour>();
    auto colour = [&] {
        return button->GetComponent<engine::MeshRenderer>()->GetMaterial()->Color();
    };
    // The test sets the over and click colours only; the rest colour is taken from the button's
    // material by the first frame.
    EXPECT_EQ(fade.offState, rest);
    const engine::PointerEvent event;

    // The handlers are called directly with an empty event, and the colour is read with no step in
    // between, so both changes have to be immediate jumps.
    fade.OnPointerDown(event);
    EXPECT_EQ(colour(), click);
    fade.OnPointerUp(event);
    EXPECT_EQ(colour(), over);

    // Enter then leave within 0.1 s: both fades write; the later one ends near rest.
    fade.OnPointerExit(event);
    m.t.Step(20, kDt);
    EXPECT_LT(glm::distance(colour(), rest), 0.1f);
    fade.OnPointerEnter(event);
    // Five frames are about 0.083 s, so the enter fade is still running when the exit fade starts.
    m.t.Step(5, kDt);
    fade.OnPointerExit(event);
    m.t.Step(30, kDt);
    // Over and rest lie about 0.89 apart, so the colour must end within about 0.09 of rest.
    EXPECT_LT(glm::distance(colour(), rest), glm::distance(over, rest) * 0.1f);
    EXPECT_NE(colour(), rest) << "a fade stops one frame short";

    // A fade follows game time.
    fade.OnPointerEnter(event);
    // Two frames leave the fade part way; with time stopped, 30 more frames must hold that colour.
    m.t.Step(2, kDt);
    m.t.SetTimeScale(0.0f);
    const glm::vec4 held = colour();
    m.t.Step(30, kDt);
    EXPECT_LT(glm::distance(colour(), held), 1e-4f);
}
