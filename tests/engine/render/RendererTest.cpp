// The renderer against a real GL context: Mesa on SDL's offscreen driver, so no display is
// needed. Each test reads back the composed frame.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SurfaceTexture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Small, so that reading frames back is quick, and 16:9. At the camera's 60 degree view one metre
// at distance d covers 45 / tan(30) / d, about 78 / d pixels; the pixel offsets in the tests below
// follow from that.
constexpr int kWidth = 160, kHeight = 90;
// Blue against the red shapes: the two differ in two channels, so a pixel that shows the wrong one
// cannot pass within the tolerance.
constexpr glm::vec4 kClear{0.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Sets up a world with a window, the render systems and a tagged main camera at the origin looking
// along +Z. Tests add shapes and lights, call Frame() to run one step and get its picture, then
// compare pixels with At() and Near().
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { Open(false); }

    // Also called by tests to start over, on OpenGL ES when `gles` is true. It replaces the whole
    // world, so references to earlier objects are dead afterwards, and the raw pointers of the
    // fixture are all set again here.
    void Open(bool gles) {
        t_ = std::make_unique<TestWorld>();
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.gles = gles;
        options.videoDriver = "offscreen";
        std::unique_ptr<Window> window = Window::Open(options);
        ASSERT_TRUE(window) << "no GL context on the offscreen driver";
        overlay_ = &World().AddSystem<Overlay>();
        settings_ = &World().AddSystem<RenderSettings>();
        quality_ = &World().AddSystem<QualitySettings>();
        // The window moves into the renderer, which owns it from here on; tests reach it through
        // GetWindow().
        renderer_ = &World().AddSystem<Renderer>(std::move(window));
        ASSERT_TRUE(renderer_->Ready());
        camera_ = &World().CreateObject("Main Camera").AddComponent<Camera>();
        camera_->Object().SetTag("MainCamera");
        // A flat background gives an exact colour wherever nothing is drawn.
        camera_->SetClearMode(Camera::ClearMode::SolidColor);
        camera_->SetClearColor(kClear);
    }

    engine::World& World() { return t_->GetWorld(); }

    // One frame, read back; rows from the top.
    Image Frame() {
        // The request has to come before the step, because the frame drawn during that step is the
        // one captured.
        renderer_->RequestCapture();
        t_->Step();
        std::optional<Image> image = renderer_->TakeCapture();
        EXPECT_TRUE(image);
        // A missing capture has already failed the test one line up; the empty image avoids
        // reading an optional that holds nothing.
        return image ? *image : Image();
    }

    MeshRenderer& Add(MeshPtr mesh, MaterialPtr material, glm::vec3 position,
                      glm::vec3 scale = {1, 1, 1}) {
        SceneObject& o = World().CreateObject("shape");
        o.transform.SetPosition(position);
        o.transform.SetLocalScale(scale);
        return ModelBuilder::AddShape(o, std::move(mesh), std::move(material));
    }

    // Leaves lighting out, so the colour arrives on the screen as given and can be compared
    // exactly.
    static MaterialPtr Unlit(glm::vec4 color) {
        auto m = std::make_shared<Material>("unlit", color);
        m->SetLit(false);
        return m;
    }

    // A white floor under a sun that travels down and north (+Z), seen from straight above,
    // with a box 2 m up whose shadow falls 1.15 m north of the middle: 9 pixels up the screen.
    Light& SunOverFloor() {
        // The floor's colour where the sun is blocked is this ambient light alone, which is the
        // 0.2 grey that the shadow tests look for.
        settings_->SetAmbientLight({0.2f, 0.2f, 0.2f});
        Add(Mesh::Plane(), std::make_shared<Material>("floor", glm::vec4(1, 1, 1, 1)), {0, 0, 0});
        Add(Mesh::Box(), std::make_shared<Material>("box", glm::vec4(1, 1, 1, 1)), {0, 2, 0},
            glm::vec3(0.6f));
        // Looking straight down with a pitch of 90 degrees, the top of the screen is north, so the
        // shadow appears above the middle.
        camera_->GetTransform().SetPosition({0, 10, 0});
        camera_->GetTransform().SetEulerAngles({90, 0, 0});
        SceneObject& sun = World().CreateObject("sun");
        sun.transform.SetEulerAngles({60, 0, 0});
        Light& light = sun.AddComponent<Light>(Light::Type::Directional);
        light.SetShadows(true);
        return light;
    }
    // The row through the middle of the shadow: 2 m / tan(60) is 1.15 m, at 10 m and 78 pixels per
    // metre about 9 rows. The box itself covers only some 3 or 4 rows around the centre and does
    // not hide it.
    static constexpr int kShadowY = kHeight / 2 + 9;

    std::unique_ptr<TestWorld> t_;
    Overlay* overlay_ = nullptr;
    RenderSettings* settings_ = nullptr;
    QualitySettings* quality_ = nullptr;
    Renderer* renderer_ = nullptr;
    Camera* camera_ = nullptr;
};

// The pixel at x, y counted from the bottom left, as 0-1 colour.
glm::vec4 At(const Image& image, int x, int y) {
    // Image rows run from the top, so y is flipped: in a frame 90 high, y = 2 reads row 87. This
    // matches the bottom-left origin of the overlay's coordinates.
    return glm::vec4(image.At(x, image.Height() - 1 - y)) / 255.0f;
}

::testing::AssertionResult Near(glm::vec4 actual, glm::vec4 expected, float tolerance = 0.02f) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
                   << expected.r << ", " << expected.g << ", " << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(RendererTest, DrawsWhatLiesAlongTheCamerasForwardAtTheScreenCentre) {
    MeshRenderer& box = Add(Mesh::Box(), Unlit(kRed), {0, 0, 5});
    Image frame = Frame();
    EXPECT_EQ(frame.Width(), kWidth);
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2), kRed));
    EXPECT_TRUE(Near(At(frame, 2, 2), kClear));
    EXPECT_EQ(overlay_->ScreenSize(), glm::ivec2(kWidth, kHeight));
    EXPECT_TRUE(overlay_->IsDrawn());

    // To the right of the camera is the right of the screen.
    box.GetTransform().SetPosition({2, 0, 5});
    frame = Frame();
    // Two metres at a distance of 5 are about 31 pixels, so 30 to the right hits the box and the
    // same distance to the left must miss it.
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 30, kHeight / 2), kRed));
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 30, kHeight / 2), kClear));

    // Behind the camera nothing shows, until the camera turns round.
    box.GetTransform().SetPosition({0, 0, -5});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kClear));
    camera_->GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kRed));

    // A disabled renderer is hidden.
    box.SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kClear));
    // The box must not merely be invisible: nothing may be sent to the GPU for it.
    EXPECT_EQ(renderer_->Stats().triangles, 0);
}

TEST_F(RendererTest, SurfacesShowFromTheFrontAndAreCulledFromBehind) {
    // The plane is one-sided with its face up. Seen from 3 m above and then from 3 m below it
    // fills the centre both times, so culling alone makes the difference.
    Add(Mesh::Plane(), Unlit(kRed), {0, 0, 0});
    camera_->GetTransform().SetPosition({0, 3, 0});
    camera_->GetTransform().SetEulerAngles({90, 0, 0});  // looking down at its face
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kRed));
    camera_->GetTransform().SetPosition({0, -3, 0});
    camera_->GetTransform().SetEulerAngles({-90, 0, 0});  // looking up at its back
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kClear));
}

TEST_F(RendererTest, AChangeToASharedMaterialShowsOnEveryRendererUsingIt) {
    MaterialPtr shared = Unlit({0, 1, 0, 1});
    Add(Mesh::Box(), shared, {-1.5f, 0, 5});
    Add(Mesh::Box(), shared, {1.5f, 0, 5});
    Image frame = Frame();
    const int left = kWidth / 2 - 25, right = kWidth / 2 + 25;
    EXPECT_TRUE(Near(At(frame, left, kHeight / 2), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(frame, right, kHeight / 2), {0, 1, 0, 1}));
    // Changes only the material object; neither renderer is touched, and both must pick up the
    // colour in the next frame.
    shared->SetColor({1, 1, 0, 1});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, left, kHeight / 2), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(frame, right, kHeight / 2), {1, 1, 0, 1}));
}

TEST_F(RendererTest, LightsShineAlongTheirForwardAndPointLightsReachTheirRangeOnly) {
    // Without ambient light a surface that no light reaches is exactly black.
    settings_->SetAmbientLight({0, 0, 0});
    auto white = std::make_shared<Material>("white", glm::vec4(1, 1, 1, 1));
    Add(Mesh::Quad(), white, {0, 0, 5}, {4, 4, 1});  // faces the camera (-Z)
    SceneObject& lightObject = World().CreateObject("light");
    Light& light = lightObject.AddComponent<Light>(Light::Type::Directional);
    const glm::vec2 centre(kWidth / 2, kHeight / 2);

    lightObject.transform.SetEulerAngles({0, 0, 0});  // travels +Z: onto the face
    EXPECT_TRUE(Near(At(Frame(), centre.x, centre.y), {1, 1, 1, 1}));
    lightObject.transform.SetEulerAngles({0, 180, 0});  // travels -Z: onto its back
    EXPECT_TRUE(Near(At(Frame(), centre.x, centre.y), {0, 0, 0, 1}));
    // Turns the sun off, so that the point light below is measured alone.
    light.SetIntensity(0.0f);

    Light& point = World().CreateObject("bulb").AddComponent<Light>(Light::Type::Point);
    point.GetTransform().SetPosition({0, 0, 4});
    point.SetColor({1, 0.5f, 0, 1});
    // A range of 50 m makes the falloff over one metre too small to leave the tolerance, so the
    // surface shows the light's own colour.
    point.SetRange(50.0f);
    EXPECT_TRUE(Near(At(Frame(), centre.x, centre.y), {1, 0.5f, 0, 1}, 0.03f));
    point.SetRange(0.5f);  // one metre from the surface
    EXPECT_TRUE(Near(At(Frame(), centre.x, centre.y), {0, 0, 0, 1}));
}

TEST_F(RendererTest, TheSkyShowsItsTopColourUpwardsAndItsGroundColourDownwards) {
    auto sky = std::make_shared<SkyMaterial>("sky", glm::vec4(0, 0, 1, 1), glm::vec4(1, 1, 1, 1),
                                             glm::vec4(0, 1, 0, 1));
    settings_->SetSky(sky);
    camera_->SetClearMode(Camera::ClearMode::Sky);
    // A negative pitch looks up, a positive one down.
    camera_->GetTransform().SetEulerAngles({-90, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), sky->TopColor()));
    camera_->GetTransform().SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), sky->GroundColor()));
    camera_->GetTransform().SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), sky->HorizonColor()));

    // A camera's own single-colour sky wins over the scene's.
    camera_->SetSky(std::make_shared<SkyMaterial>("own", glm::vec4(1, 0, 1, 1)));
    // The view is still level here, so the colour seen at the horizon must also come from the
    // camera's own sky.
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), {1, 0, 1, 1}));
}

TEST_F(RendererTest, QualityLevelsSwitchRenderScaleAndFogAtRunTime) {
    FogSettings fog;
    fog.enabled = true;
    fog.start = 0.0f;
    // The quad stands at 5 m in fog that runs from 0 to 10, so its red is mixed half and half with
    // the white fog.
    fog.end = 10.0f;
    fog.color = {1, 1, 1, 1};
    settings_->SetFog(fog);
    Add(Mesh::Quad(), Unlit(kRed), {0, 0, 5}, {2, 2, 1});
    const glm::vec4 halfFogged{1.0f, 0.5f, 0.5f, 1.0f};  // halfway into the fog

    quality_->SetLevel("High");
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), halfFogged));
    EXPECT_EQ(renderer_->Stats().sceneSize, glm::ivec2(kWidth, kHeight));

    quality_->SetLevel("Low");
    // Low has no fog, so the plain red shows, and it renders the scene at half size, 80 by 45,
    // without multisampling. The frame read back keeps the window's size.
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kRed));
    EXPECT_EQ(renderer_->Stats().sceneSize, glm::ivec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(renderer_->Stats().samples, 0);

    // Going back up proves that the render targets are made again at full size with their samples,
    // and not just shrunk once.
    quality_->SetLevel("High");
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), halfFogged));
    EXPECT_EQ(renderer_->Stats().sceneSize, glm::ivec2(kWidth, kHeight));
    EXPECT_GT(renderer_->Stats().samples, 0);
}

TEST_F(RendererTest, AForcedAspectLeavesBlackBarsThatTheOverlayStillCovers) {
    camera_->SetAspect(1.0f);  // a square view on a 16:9 screen
    // The square view is 90 wide, which leaves (160 - 90) / 2 = 35 black columns on each side. The
    // view covers columns 35 to 124, and the samples at 17, 37, 122 and 143 lie on either side of
    // its edges.
    const int bar = (kWidth - kHeight) / 2;
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, bar / 2, kHeight / 2), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(At(frame, bar + 2, kHeight / 2), kClear));
    EXPECT_TRUE(Near(At(frame, kWidth - bar - 3, kHeight / 2), kClear));
    EXPECT_TRUE(Near(At(frame, kWidth - bar / 2, kHeight / 2), {0, 0, 0, 1}));

    // Overlay rectangles are queued from OnGui, so a small component is needed to add one during
    // the frame.
    struct Queue : Component {
        void OnGui() override {
            GetWorld().System<Overlay>()->AddRect({0, 0}, {10, 10}, {1, 1, 0, 1});
        }
    };
    World().CreateObject("gui").AddComponent<Queue>();
    // The pixel (5, 5) lies in the left bar, outside the camera's view: the overlay is laid out
    // over the whole screen.
    EXPECT_TRUE(Near(At(Frame(), 5, 5), {1, 1, 0, 1}));
}

TEST_F(RendererTest, OverlayCommandsBlendInOrderInsideTheirClipRectangles) {
    // Left to right, top row first: red, green / blue, white.
    auto image = std::make_shared<Image>(2, 2);
    image->Set(0, 0, {255, 0, 0, 255});
    image->Set(1, 0, {0, 255, 0, 255});
    image->Set(0, 1, {0, 0, 255, 255});
    image->Set(1, 1, {255, 255, 255, 255});
    struct Queue : Component {
        ImagePtr image;
        void OnGui() override {
            Overlay& o = *GetWorld().System<Overlay>();
            // An opaque black base gives the half-transparent white after it a known result of
            // 0.5. Drawn in the other order the area would be plain black.
            o.AddRect({0, 0}, {80, 90}, {0, 0, 0, 1});
            o.AddRect({0, 0}, {80, 90}, {1, 1, 1, 0.5f});  // half over the black
            // Limits the green rectangle, 80 wide, to x below 40: x = 20 turns green and x = 60
            // keeps the grey beneath.
            OverlayClip clip{true, {0, 0}, {40, 90}};
            o.AddRect({0, 0}, {80, 45}, {0, 1, 0, 1}, nullptr, {0, 0}, {1, 1}, clip);
            // Each of the four image pixels covers 20 by 20 screen pixels, so the samples at (105,
            // 45) and (135, 15) fall well inside the top left and bottom right ones.
            o.AddRect({100, 10}, {140, 50}, {1, 1, 1, 1}, image);
        }
    };
    // The image is set after the component is added but before the frame runs, so OnGui finds it
    // in place.
    World().CreateObject("gui").AddComponent<Queue>().image = image;
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 60, 70), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(At(frame, 20, 20), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(frame, 60, 20), {0.5f, 0.5f, 0.5f, 1}));  // clipped away
    EXPECT_TRUE(Near(At(frame, 105, 45), {1, 0, 0, 1}));          // the image's top left
    EXPECT_TRUE(Near(At(frame, 135, 15), {1, 1, 1, 1}));          // its bottom right
    EXPECT_TRUE(Near(At(frame, 150, 80), kClear));
}

TEST_F(RendererTest, MeshTexturesKeepTheImagesTopAtTheTop) {
    auto image = std::make_shared<Image>(8, 8, glm::u8vec4(0, 255, 0, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) image->Set(x, y, {255, 0, 0, 255});  // the top half
    }
    MaterialPtr material = Unlit({1, 1, 1, 1});
    material->SetMainTexture(image);
    // Two metres at a distance of 3 are about 52 pixels high, so 13 above and below the centre is
    // the middle of the red and of the green half. The wider tolerance allows for texture
    // filtering.
    Add(Mesh::Quad(), material, {0, 0, 3}, {2, 2, 1});
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 + 13), {1, 0, 0, 1}, 0.1f));
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 - 13), {0, 1, 0, 1}, 0.1f));
    // The image changes in place: the next frame shows the new pixels.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) image->Set(x, y, {0, 0, 255, 255});
    }
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2 + 13), {0, 0, 1, 1}, 0.1f));
}

TEST_F(RendererTest, TheSameShadersBuildAndDrawOnOpenGlEs3) {
    // SetUp has already opened a desktop GL world; this replaces it. The check after it makes sure
    // that an ES context was really given, since otherwise the test would repeat the desktop case.
    Open(true);
    ASSERT_TRUE(renderer_->GetWindow().Gl().gles);
    Add(Mesh::Sphere(), Unlit(kRed), {0, 0, 4});
    camera_->SetClearMode(Camera::ClearMode::Sky);
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2), kRed));
    EXPECT_FALSE(Near(At(frame, 2, kHeight - 2), kRed));

    // The shadow map and its sampler work on ES too.
    Open(true);
    SunOverFloor();
    frame = Frame();
    EXPECT_GT(renderer_->Stats().shadowDraws, 0);
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kShadowY), {0.2f, 0.2f, 0.2f, 1}, 0.05f));
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 - 20), {1, 1, 1, 1}));
}

TEST_F(RendererTest, TheSunCastsShadowsOnlyWhereTheQualityLevelDrawsThem) {
    Light& sun = SunOverFloor();
    const glm::vec4 shade{0.2f, 0.2f, 0.2f, 1}, lit{1, 1, 1, 1};
    quality_->SetLevel("High");
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kShadowY), shade, 0.05f));
    // Twenty rows below the centre is about 2.6 m south on the floor, away from both the box and
    // its shadow.
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 - 20), lit));  // south of the box
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 25, kShadowY), lit));     // beside its shadow
    // The floor and the box are each drawn once into the shadow map.
    EXPECT_EQ(renderer_->Stats().shadowDraws, 2);

    quality_->SetLevel("Medium");  // no shadow map
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kShadowY), lit));
    EXPECT_EQ(renderer_->Stats().shadowDraws, 0);
    quality_->SetLevel("High");
    // High draws shadows again, so if the spot is lit now it is the light's own setting that did
    // it.
    sun.SetShadows(false);  // a light that casts none
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kShadowY), lit));
}

TEST_F(RendererTest, HemisphereAmbientAndToneMappingShadeLitSurfaces) {
    // The first colour lights surfaces that face up and the second those that face down. Red and
    // blue keep the two apart.
    settings_->SetHemisphereAmbient({0.5f, 0, 0}, {0, 0, 0.5f});
    auto white = std::make_shared<Material>("white", glm::vec4(1, 1, 1, 1));
    Add(Mesh::Plane(), white, {0, 0, 0});
    camera_->GetTransform().SetPosition({0, 3, 0});
    camera_->GetTransform().SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), {0.5f, 0, 0, 1}));  // faces the sky
    camera_->GetTransform().SetPosition({0, -3, 0});
    camera_->GetTransform().SetEulerAngles({-90, 0, 0});
    // The plane is the one mesh renderer in this world. Turned over, its face looks down at the
    // camera below; unturned it would be culled and the background would show.
    World().FindObjectsOfType<MeshRenderer>()[0]->GetTransform().SetEulerAngles({180, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), {0, 0, 0.5f, 1}));  // the ground

    // Light beyond white rolls off below it once tone mapped, instead of clipping.
    settings_->SetAmbientLight({1.5f, 1.5f, 1.5f});
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), {1, 1, 1, 1}));
    // Setting an exposure turns tone mapping on, and 1.5 then lands below white while staying
    // bright. The test accepts a span and does not fix the curve.
    settings_->SetExposure(1.0f);
    const glm::vec4 mapped = At(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(mapped.r, 0.75f);
    EXPECT_LT(mapped.r, 0.95f);
}

// The quality level decides at once whether baked occlusion darkens a mesh's ambient light
// and how large the material textures the GPU keeps are (Low halves ours).
TEST_F(RendererTest, QualityLevelsSwitchBakedOcclusionAndTextureSizeAtRunTime) {
    settings_->SetAmbientLight({0.8f, 0.8f, 0.8f});
    // Copies the built-in quad's vertices, since the shared mesh must stay unchanged, and bakes in
    // half the ambient light. High then shows 0.8 * 0.5 = 0.4, and Low, which ignores the baked
    // value, 0.8.
    std::vector<MeshVertex> vertices = Mesh::Quad()->Vertices();
    for (MeshVertex& v : vertices) v.ambient = 0.5f;
    auto shaded = std::make_shared<const Mesh>("shaded", vertices, Mesh::Quad()->Indices());
    Add(shaded, std::make_shared<Material>("white", glm::vec4(1, 1, 1, 1)), {-0.6f, 0, 3});
    // 256 texels of one-texel stripes, eight of them across a quad.
    auto stripes = std::make_shared<Image>(256, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 256; x += 2) stripes->Set(x, y, {0, 0, 0, 255});
    }
    MaterialPtr striped = Unlit({1, 1, 1, 1});
    striped->SetMainTexture(stripes);
    // Shows 8 of the 256 texels across the quad, which is 26 pixels wide, so a stripe is about 3
    // pixels and can be told apart at full size.
    striped->SetMainTextureScale({8.0f / 256.0f, 1.0f});
    Add(Mesh::Quad(), striped, {0.6f, 0, 3});
    auto stripeRange = [](const Image& frame) {
        float lo = 1.0f, hi = 0.0f;
        // These 16 columns lie inside the right-hand quad, which covers roughly 83 to 108, and
        // span several stripes. The darkest and brightest red found tell whether the stripes
        // survive.
        for (int x = kWidth / 2 + 8; x < kWidth / 2 + 24; ++x) {
            const float r = At(frame, x, kHeight / 2).r;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        return std::pair(lo, hi);
    };

    quality_->SetLevel("High");
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 16, kHeight / 2), {0.4f, 0.4f, 0.4f, 1}));
    auto [lo, hi] = stripeRange(frame);
    EXPECT_GT(hi - lo, 0.6f) << "every stripe shows";

    quality_->SetLevel("Low");
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 16, kHeight / 2), {0.8f, 0.8f, 0.8f, 1}));
    // Halving the texture from 256 to 128 texels averages each black and white pair, so the whole
    // row comes out near 0.5 with almost no spread.
    std::tie(lo, hi) = stripeRange(frame);
    EXPECT_LT(hi - lo, 0.1f) << "halved: stripe pairs become one grey";
    EXPECT_NEAR(lo, 0.5f, 0.1f);

    quality_->SetLevel("High");
    std::tie(lo, hi) = stripeRange(Frame());
    EXPECT_GT(hi - lo, 0.6f) << "full size again";
}

TEST_F(RendererTest, MadeTexturesAreBoxMappedInMetresWithURunningToTheViewersRight) {
    int made = 0;
    // The maps are made by this function when needed. The counter shows that it runs once although
    // several frames use the result and the mapping changes in between.
    auto halves = std::make_shared<SurfaceTexture>("halves", [&made] {
        ++made;
        SurfaceTexture::Maps maps{Image(8, 8, {255, 0, 0, 255}), Image()};
        for (int y = 0; y < 8; ++y) {
            // Red on the left half and blue on the right: a mirrored u would swap the two samples
            // below.
            for (int x = 4; x < 8; ++x) maps.color.Set(x, y, {0, 0, 255, 255});
        }
        return maps;
    });
    MaterialPtr material = Unlit({1, 1, 1, 1});
    material->SetSurface(halves);
    material->SetMapping(Material::Mapping::World);
    material->SetMainTextureScale({0.25f, 0.25f});  // one tile per 4 m
    // Puts the middle of the tile at x = 0, so the 4 m quad shows exactly one tile. Ten pixels are
    // 0.64 m here, giving u of 0.34 in the red half and 0.66 in the blue.
    material->SetMainTextureOffset({0.5f, 0.5f});
    MeshRenderer& quad = Add(Mesh::Quad(), material, {0, 0, 5}, {4, 4, 1});
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 10, kHeight / 2), kRed));
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 10, kHeight / 2), {0, 0, 1, 1}));

    // In object space the texture moves with the object: 2 m right, same picture.
    material->SetMapping(Material::Mapping::Object);
    // Quad and camera move together, so the view stays the same. Under world mapping the 2 m would
    // shift u by half a tile and swap the colours; mapping in object space must keep them.
    quad.GetTransform().SetPosition({2, 0, 5});
    camera_->GetTransform().SetPosition({2, 0, 0});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 10, kHeight / 2), kRed));
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 10, kHeight / 2), {0, 0, 1, 1}));
    EXPECT_EQ(made, 1);
}

TEST_F(RendererTest, ARequestedResolutionBecomesTheScreenOnTheNextFrame) {
    // The window takes the new size, and the overlay and the unforced camera follow it within the
    // same frame, without a call to either.
    renderer_->GetWindow().SetResolution(200, 120, false);
    Image frame = Frame();
    EXPECT_EQ(frame.Width(), 200);
    EXPECT_EQ(frame.Height(), 120);
    EXPECT_EQ(overlay_->ScreenSize(), glm::ivec2(200, 120));
    EXPECT_NEAR(camera_->Aspect(), 200.0f / 120.0f, 1e-5f);
}

// Static geometry is placed once and culled by its cluster; it still comes and goes with
// its component and its object like any renderer.
TEST_F(RendererTest, StaticRenderersShowWhereTheyWereEnabledAndLeaveWhenDisabledOrDestroyed) {
    MeshRenderer& near = Add(Mesh::Box(), Unlit(kRed), {0, 0, 5});
    near.SetStatic(true);
    // The ten boxes stand 500 m to the side, far outside the view, and close enough together to be
    // culled as a group.
    for (int i = 0; i < 10; ++i)
        Add(Mesh::Box(), Unlit({0, 1, 0, 1}), {500.0f + i, 0, 5}).SetStatic(true);
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2), kRed));
    EXPECT_EQ(renderer_->Stats().culled, 10) << "the far cluster is out of view";
    // Culled renderers still count as registered: ten far boxes and the near one.
    EXPECT_EQ(renderer_->RendererCount(), 11u);

    near.SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kClear));
    near.SetEnabled(true);
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kRed));
    // Deactivating the object must hide the box just as disabling the component did, and
    // reactivating it must bring it back.
    near.Object().SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2, kHeight / 2), kClear));
    near.Object().SetActive(true);
    // A static renderer made dynamic follows its object again.
    near.SetStatic(false);
    // Moved only after it stopped being static, since a static renderer keeps the place it was
    // enabled at.
    near.GetTransform().SetPosition({2, 0, 5});
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 30, kHeight / 2), kRed));
    World().Destroy(&near.Object());
    EXPECT_TRUE(Near(At(Frame(), kWidth / 2 + 30, kHeight / 2), kClear))
        << "gone in the frame it was destroyed in";
    EXPECT_EQ(renderer_->RendererCount(), 10u);
}

// A plain test without the fixture, because the fixture adds its renderer before any object. Here
// the objects are made first, and a step runs without a renderer, so the renderer has to find what
// is already enabled when it joins.
TEST(RendererJoining, RenderersAndLightsEnabledBeforeTheRendererExistedAreDrawn) {
    TestWorld t;
    World& world = t.GetWorld();
    Camera& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
    camera.Object().SetTag("MainCamera");
    camera.SetClearMode(Camera::ClearMode::SolidColor);
    camera.SetClearColor(kClear);
    SceneObject& box = world.CreateObject("box");
    box.transform.SetPosition({0, 0, 5});
    ModelBuilder::AddShape(box, Mesh::Box(),
                           std::make_shared<Material>("white", glm::vec4(1, 1, 1, 1)));
    // With no ambient light the box can only be white if both it and the sun were picked up:
    // without the sun it would be black, without the box the background would show.
    world.AddSystem<RenderSettings>().SetAmbientLight({0, 0, 0});
    world.CreateObject("sun").AddComponent<Light>(Light::Type::Directional);
    t.Step();

    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.videoDriver = "offscreen";
    std::unique_ptr<Window> window = Window::Open(options);
    ASSERT_TRUE(window);
    world.AddSystem<Overlay>();
    Renderer& renderer = world.AddSystem<Renderer>(std::move(window));
    renderer.RequestCapture();
    t.Step();
    std::optional<Image> frame = renderer.TakeCapture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Near(At(*frame, kWidth / 2, kHeight / 2), {1, 1, 1, 1})) << "lit by the sun";
}

TEST_F(RendererTest, ParticlesDrawAsFacingSpotsInOneDrawPerMaterialAndTheirFlashLights) {
    for (const bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES 3" : "OpenGL 3.3");
        // The first round uses the world from SetUp and the second a new one. Everything the round
        // needs is therefore created inside the loop.
        if (gles) Open(true);
        auto& particles = World().AddSystem<ParticleSystem>();
        settings_->SetAmbientLight({0, 0, 0});
        // A wall 8 m away and large enough to fill the view. It is black in the first frame, so
        // any light on it later comes from the flash.
        Add(Mesh::Quad(), std::make_shared<Material>("wall", glm::vec4(1, 1, 1, 1)), {0, 0, 8},
            {20, 20, 1});
        auto fire = std::make_shared<ParticleMaterial>("fire", ParticleMaterial::Blend::Additive);
        auto smoke = std::make_shared<ParticleMaterial>("smoke", ParticleMaterial::Blend::Alpha);
        auto emitter = [&](glm::vec3 at, const ParticleMaterialPtr& material, glm::vec4 color) {
            SceneObject& o = World().CreateObject("emitter");
            o.transform.SetPosition(at);
            auto& e = o.AddComponent<ParticleEmitter>();
            e.bursts = {{0.0f, 40}};
            e.lifetime = {10.0f, 10.0f};
            // Without speed the 40 particles stay stacked at the emitter, so each group is a spot
            // 2 m across whose place on the screen is known.
            e.speed = {0.0f, 0.0f};
            e.size = {2.0f, 2.0f};
            e.colorA = e.colorB = color;
            e.material = material;
            return &e;
        };
        const glm::vec2 centre(kWidth / 2, kHeight / 2);
        const Image dark = Frame();
        EXPECT_TRUE(Near(At(dark, centre.x, centre.y), {0, 0, 0, 1}));
        // The draw calls of the bare scene, so that the later count shows what the particles add.
        const int without = renderer_->Stats().drawCalls;

        ParticleEmitter* flame = emitter({-1.5f, 0, 5}, fire, {1, 0.5f, 0, 1});
        emitter({1.5f, 0, 5}, smoke, {0.3f, 0.3f, 0.3f, 1});
        emitter({1.5f, 1.0f, 5}, smoke, {0.3f, 0.3f, 0.3f, 1});
        flame->flash.enabled = true;
        flame->flash.color = {0, 0, 1};
        // So slow a fade that the flash is practically at full strength in the frame that is read.
        flame->flash.fadeTime = 100.0f;
        flame->flash.range = 30.0f;
        flame->Play();
        const Image lit = Frame();
        EXPECT_EQ(particles.ParticleCount(), 120u);
        // The two smoke emitters share a material and go out in one draw; the fire needs its own
        // because it blends differently.
        EXPECT_EQ(renderer_->Stats().drawCalls, without + 2);  // two materials, three emitters
        const glm::vec4 flameSpot =
            At(lit, static_cast<int>(centre.x - 25), static_cast<int>(centre.y));
        EXPECT_GT(flameSpot.r, 0.9f);  // additive orange over the blue-lit wall
        EXPECT_GT(flameSpot.g, 0.4f);
        const glm::vec4 smokeSpot =
            At(lit, static_cast<int>(centre.x + 25), static_cast<int>(centre.y));
        EXPECT_TRUE(Near(smokeSpot, {0.3f, 0.3f, 0.3f, 1}, 0.05f));  // opaque grey covers the wall
        const glm::vec4 wall = At(lit, 3, 3);
        EXPECT_GT(wall.b, 0.2f);  // the flash lights the wall
        // The flash is pure blue while the particles are orange, so red on the wall would mean the
        // light had taken the particles' colour.
        EXPECT_LT(wall.r, 0.05f);
    }
}

TEST_F(RendererTest, SurfacesSharingAMeshAndMaterialDrawAsOneBatchEachInItsOwnPlace) {
    MaterialPtr red = Unlit(kRed);
    auto lit = std::make_shared<Material>("lit", glm::vec4(1, 1, 1, 1));
    settings_->SetAmbientLight({0.3f, 0.3f, 0.3f});
    for (float x : {-2.5f, 0.0f, 2.5f}) Add(Mesh::Box(), red, {x, 0, 6});
    MeshRenderer& other = Add(Mesh::Box(), lit, {0, 1.6f, 6});
    Image frame = Frame();
    EXPECT_EQ(renderer_->Stats().drawCalls, 2);  // the three red boxes, the grey one
    // Batching saves draw calls, not triangles: four boxes of 12 are counted in full.
    EXPECT_EQ(renderer_->Stats().triangles, 4 * 12);
    for (int dx : {-26, 0, 26}) EXPECT_TRUE(Near(At(frame, kWidth / 2 + dx, kHeight / 2), kRed));
    // Background between the boxes shows that the instances were drawn in their own places and not
    // smeared or piled up.
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 13, kHeight / 2), kClear));  // between them
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 + 17), {0.3f, 0.3f, 0.3f, 1}));

    // A surface a point light reaches is drawn on its own, lit by it; a mirrored one too.
    Light& bulb = World().CreateObject("bulb").AddComponent<Light>(Light::Type::Point);
    bulb.GetTransform().SetPosition({0, 1.6f, 5});
    bulb.SetColor({1, 0, 0, 1});
    bulb.SetRange(1.5f);
    // A negative scale reverses the winding of the triangles, so without allowing for it the
    // renderer would cull the front of the box.
    other.GetTransform().SetLocalScale({-1, 1, 1});
    frame = Frame();
    // Still two: the red boxes are unlit and stay one batch, and the box by the bulb takes a draw
    // of its own.
    EXPECT_EQ(renderer_->Stats().drawCalls, 2);
    const glm::vec4 reddened = At(frame, kWidth / 2, kHeight / 2 + 17);
    EXPECT_GT(reddened.r, 0.8f);
    // The red is compared with itself, so this checks the other two channels: a pure red light
    // must leave green and blue at the ambient 0.3.
    EXPECT_TRUE(Near(reddened, {reddened.r, 0.3f, 0.3f, 1}));
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 26, kHeight / 2), kRed));
}
