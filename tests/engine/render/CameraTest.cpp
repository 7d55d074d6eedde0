/*
 * Checks a camera by its arithmetic alone, with no window or GL context: a small world is built, a
 * camera is posed in it, and world points are projected to pixels or pixels turned back into rays.
 * Expected values assume a 1280 by 720 screen with its origin at the bottom left, which is what
 * the camera works with until an Overlay supplies another size. The later tests cover
 * letterboxing, the choice of the main camera and the refusal of bad settings, where the world's
 * captured log shows what was turned down.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Overlay.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

Camera& AddCamera(World& world, const char* name, glm::vec3 position, glm::vec3 euler) {
    SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition(position);
    object.transform.SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

}  // namespace

// The engine's axes are left-handed: what lies along a camera's forward (+Z) is the
// screen centre, its right (+X) is to the right and its up (+Y) is up, whatever its pose.
TEST(Camera, ForwardRightAndUpLandWhereTheScreenShowsThem) {
    struct Case {
        glm::vec3 position, euler;
    };
    // The poses run from none, through a pure yaw and a pure pitch, to all three angles at once,
    // so an error in rotation order or handedness cannot hide behind a symmetric case.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}},
                          {{3, 1, -2}, {0, 90, 0}},
                          {{0, 5, 0}, {60, 0, 0}},
                          {{1, 2, 3}, {-20, 135, 10}}};
    for (const Case& c : cases) {
        TestWorld t;
        Camera& camera = AddCamera(t.GetWorld(), "cam", c.position, c.euler);
        const Transform& pose = camera.GetTransform();
        const glm::vec3 ahead = pose.Position() + pose.Forward() * 5.0f;
        const glm::vec3 centre = camera.WorldToScreenPoint(ahead);
        EXPECT_NEAR(centre.x, 640.0f, 0.01f);
        EXPECT_NEAR(centre.y, 360.0f, 0.01f);
        // The z of a screen point is the distance along the camera's forward in metres, not a 0-1
        // depth, and it turns negative for points behind the camera.
        EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
        // With a half view of 30 degrees, one metre at 5 m covers 360 / tan(30) / 5, about 125
        // pixels, so the point lands near x 765. The bound of 700 leaves slack while still proving
        // the direction.
        EXPECT_GT(camera.WorldToScreenPoint(ahead + pose.Right()).x, 700.0f);
        EXPECT_GT(camera.WorldToScreenPoint(ahead + pose.Up()).y, 420.0f);
        EXPECT_LT(camera.WorldToScreenPoint(pose.Position() - pose.Forward()).z, 0.0f);

        const ViewRay ray = camera.ScreenPointToRay({640.0f, 360.0f});
        EXPECT_NEAR(glm::dot(ray.direction, pose.Forward()), 1.0f, 1e-5f);
        const ViewRay corner = camera.ScreenPointToRay({1280.0f, 720.0f});
        EXPECT_GT(glm::dot(corner.direction, pose.Right()), 0.0f);
        EXPECT_GT(glm::dot(corner.direction, pose.Up()), 0.0f);
    }
}

TEST(Camera, FieldOfViewSetsHowFarFromTheCentreAnOffsetLands) {
    TestWorld t;
    Camera& camera = AddCamera(t.GetWorld(), "cam", {0, 0, 0}, {0, 0, 0});
    // A point at the top edge of a 60 degree view: 30 degrees up.
    const glm::vec3 topEdge(0.0f, std::tan(glm::radians(30.0f)) * 10.0f, 10.0f);
    EXPECT_NEAR(camera.WorldToScreenPoint(topEdge).y, 720.0f, 0.05f);
    camera.SetFieldOfView(90.0f);
    // At 90 degrees the half view has tangent 1, so the same point moves in from the top edge to
    // 360 + 360 * 0.577, about 568.
    EXPECT_NEAR(camera.WorldToScreenPoint(topEdge).y,
                360.0f + 360.0f * std::tan(glm::radians(30.0f)), 0.05f);
}

TEST(Camera, ForcedAspectLetterboxesInsideTheScreen) {
    struct Case {
        glm::ivec2 screen;
        float aspect;
        PixelRect expected;
    };
    // The picture keeps the full size of the tighter side: 720 * 16 / 9 is 1280, leaving (1600 -
    // 1280) / 2 = 160 on either side; 1280 * 9 / 16 is 720, leaving (1024 - 720) / 2 = 152 above
    // and below.
    const Case cases[] = {
        {{1600, 720}, 16.0f / 9.0f, {160, 0, 1280, 720}},   // wider screen: bars left and right
        {{1280, 1024}, 16.0f / 9.0f, {0, 152, 1280, 720}},  // taller screen: bars top and bottom
        {{1280, 720}, 16.0f / 9.0f, {0, 0, 1280, 720}},
        {{1280, 720}, 0.0f, {0, 0, 1280, 720}},  // not forced: the whole screen
        {{0, 0}, 1.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Camera::Letterbox(c.screen, c.aspect), c.expected)
            << c.screen.x << "x" << c.screen.y << " at " << c.aspect;
    }

    // A camera follows the overlay's screen and keeps its view centred in the bars.
    TestWorld t;
    Overlay& overlay = t->AddSystem<Overlay>();
    overlay.SetScreenSize({1600, 720});
    Camera& camera = AddCamera(t.GetWorld(), "cam", {0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera.Aspect(), 1600.0f / 720.0f);
    camera.SetAspect(16.0f / 9.0f);
    EXPECT_EQ(camera.Viewport(), (PixelRect{160, 0, 1280, 720}));
    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 0, 4});
    EXPECT_NEAR(ahead.x, 800.0f, 0.01f);
    // The point lies on the right edge of a 16:9 view at 4 m, so it lands half a viewport, 640
    // pixels, right of the centre at 800.
    const glm::vec3 edge = camera.WorldToScreenPoint(
        {std::tan(glm::radians(30.0f)) * 16.0f / 9.0f * 4.0f, 0.0f, 4.0f});
    EXPECT_NEAR(edge.x, 1440.0f, 0.05f);  // the right edge of the view, not of the screen
    camera.ResetAspect();
    EXPECT_EQ(camera.Viewport(), (PixelRect{0, 0, 1600, 720}));
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCameraElseTheFirstEnabledOne) {
    TestWorld t;
    World& w = t.GetWorld();
    EXPECT_EQ(Camera::Main(w), nullptr);
    Camera& first = AddCamera(w, "first", {}, {});
    Camera& tagged = AddCamera(w, "tagged", {}, {});
    EXPECT_EQ(Camera::Main(w), &first);
    tagged.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(w), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(w), &first);
    tagged.SetEnabled(true);
    // An enabled camera on an inactive object does not count either, so with the first one
    // disabled there is no main camera left.
    tagged.Object().SetActive(false);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(w), nullptr);
}

TEST(Camera, KeepsItsValuesHeadlessAndRefusesBadOnes) {
    TestWorld t;
    Camera& camera = AddCamera(t.GetWorld(), "cam", {}, {});
    camera.SetFieldOfView(40.0f);
    camera.SetClipPlanes(0.1f, 500.0f);
    camera.SetAspect(16.0f / 9.0f);
    t.Step(3);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(camera.FarClip(), 500.0f);

    camera.SetFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);  // clamped
    camera.SetClipPlanes(5.0f, 1.0f);
    camera.SetAspect(-1.0f);
    EXPECT_FLOAT_EQ(camera.NearClip(), 0.1f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 16.0f / 9.0f);
    // The reversed clip planes and the negative aspect are logged as ignored and leave the old
    // values; the field of view is clamped to 1 without such a message.
    EXPECT_EQ(t.Captured().Count("ignored"), 2);
}
