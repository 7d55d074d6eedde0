/*
 * Checks what text, images, immediate labels and generated sprites turn into, down to vertices and
 * pixels. The widget tests share one path: a UiScene holds the widget, setters change it, Step
 * lets the interface fill the overlay, and Meshes copies out what was queued. Drawn output is
 * therefore read only after a Step, while getters and text layout are also read straight after a
 * setter. Text reaches the overlay only once SetDrawn(true) has been called, so tests that look at
 * its image do that before stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/DistanceShapes.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using testing_support::UiDriver;
using ui_test::Meshes;
using ui_test::UiScene;

namespace {

// The bounds of every vertex the overlay got from one mesh.
UiRect Bounds(const ui_test::QueuedMesh& mesh) {
    // The box starts inside out so that the first vertex sets both corners. A mesh without
    // vertices keeps min at 1e9 and max at -1e9.
    UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const OverlayVertex& v : mesh.vertices) {
        r.min = glm::min(r.min, v.position);
        r.max = glm::max(r.max, v.position);
    }
    return r;
}

// Sums a triangle list, three vertices at a time. The absolute value makes winding irrelevant, and
// overlapping triangles count twice, so a doubled piece shows as too much area. Corners (0, 0),
// (200, 0), (0, 100) give |200 * 100 - 0 * 0| * 0.5 = 10000.
float Area(const ui_test::QueuedMesh& mesh) {
    float area = 0.0f;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge unsigned number for an
    // empty mesh.
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        glm::vec2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                  c = mesh.vertices[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(TextWidget, KeepsItsStringAndWrapsItWithTheRealFontHeadless) {
    UiScene s;
    auto& text = s.Rect("Description", {640, 360}, {300, 200}).AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("Hi commando! You have entered the enemy site. go get all enemy personnel.");
    s.t.Step();
    EXPECT_EQ(UiDriver::TextOf(s.t.GetWorld(), "Description"), text.GetText());
    const TextLayoutResult& layout = text.Layout();
    ASSERT_TRUE(layout.measured) << "DejaVu Sans is installed by scripts/bootstrap";
    EXPECT_GE(layout.lines.size(), 3u);
    for (float w : layout.lineWidths) EXPECT_LE(w, 300.0f);
    std::string joined;
    // Wrapping drops the space at each break, so joining the lines with single spaces must give
    // the string back: no word lost, repeated or split.
    for (const std::string& line : layout.lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text.GetText());
    EXPECT_TRUE(Meshes(s.Screen()).empty()) << "nothing draws the overlay: text is not rasterised";

    // Best fit shrinks a text that does not fit; new lines are kept.
    text.SetText("MISSION 1.\nYou are hired by a private military organization.");
    // No Step follows these setters: Lines, ShownFontSize and Layout have to reflect them at once.
    // The 200 checked below is the rectangle's height.
    text.SetFontSize(60);
    text.SetBestFit(true, 8);
    EXPECT_EQ(text.Lines().front(), "MISSION 1.");
    EXPECT_LT(text.ShownFontSize(), 60.0f);
    EXPECT_LE(text.Layout().size.y, 200.0f);
}

// The fonts of one file share an opened face: used in turn, each still measures and draws at
// its own size, as a font opened alone does.
TEST(FontLibrary, FontsSharingAFaceKeepTheirOwnSizes) {
    FontLibrary fonts;
    Font* small = fonts.Get(FontLibrary::kSans, 12);
    Font* large = fonts.Get(FontLibrary::kSans, 48);
    ASSERT_TRUE(small && large) << "DejaVu Sans is installed by scripts/bootstrap";
    EXPECT_EQ(fonts.Get(FontLibrary::kSans, 12), small);
    // Measured before the large font is used, so it is the baseline for whether the shared face is
    // left at the wrong size.
    const float smallWidth = small->Width("ENEMIES 12");
    // The second round measures again after the large font has rendered, which the first round's
    // measurements cannot cover.
    for (int round = 0; round < 2; ++round) {
        // 48 / 12 = 4; the tolerance allows for glyph widths that do not scale exactly with the
        // size.
        EXPECT_NEAR(large->Width("ENEMIES 12") / smallWidth, 4.0f, 0.4f) << round;
        EXPECT_FLOAT_EQ(small->Width("ENEMIES 12"), smallWidth) << round;
        EXPECT_GT(large->LineHeight(), 3 * small->LineHeight()) << round;
        auto image = large->Render("12");
        ASSERT_TRUE(image);
        EXPECT_GT(image->Height(), 3 * small->LineHeight()) << round;
    }
}

TEST(TextWidget, IsRasterisedOnceWhenTheOverlayIsDrawn) {
    UiScene s;
    s.Screen().SetDrawn(true);
    auto& text = s.Rect("Cash", {640, 360}, {300, 60}).AddComponent<Text>();
    text.SetText("3000");
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetColor({1, 0.8f, 0, 1});
    s.t.Step();
    ASSERT_EQ(Meshes(s.Screen()).size(), 1u);
    ImagePtr first = Meshes(s.Screen())[0].image;
    ASSERT_TRUE(first);
    EXPECT_EQ(Meshes(s.Screen())[0].vertices[0].color, glm::vec4(1, 0.8f, 0, 1));
    EXPECT_NEAR(Bounds(Meshes(s.Screen())[0]).Center().x, 640.0f, 1.0f);
    bool inked = false;
    for (int y = 0; y < first->Height() && !inked; ++y)
        for (int x = 0; x < first->Width() && !inked; ++x) inked = first->At(x, y).a > 128;
    EXPECT_TRUE(inked);
    s.t.Step();
    // Compares the image pointers, not the pixels: an equal picture rasterised anew would fail
    // here.
    EXPECT_EQ(Meshes(s.Screen())[0].image, first) << "cached while the layout holds";
    text.SetText("2500");
    s.t.Step();
    EXPECT_NE(Meshes(s.Screen())[0].image, first);
}

TEST(ImageWidget, FillAmountIsClampedAndDrawsThatPartOfTheRectangle) {
    UiScene s;
    auto& bar = s.Rect("Health", {300, 100}, {200, 20}).AddComponent<UiImage>();
    bar.SetType(UiImage::Type::Filled);
    bar.SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f);
    s.t.Step();
    ASSERT_EQ(Meshes(s.Screen()).size(), 1u);
    UiRect drawn = Bounds(Meshes(s.Screen())[0]);
    // The bar spans x 200 to 400, so 0.4 of its 200 units ends at 200 + 80 = 280.
    EXPECT_FLOAT_EQ(drawn.min.x, 200.0f);
    EXPECT_FLOAT_EQ(drawn.max.x, 280.0f);

    bar.SetFillOrigin(UiImage::FillOrigin::Right);
    s.t.Step();
    // Filled from the right, the same 80 units start at 400 - 80 = 320.
    EXPECT_FLOAT_EQ(Bounds(Meshes(s.Screen())[0]).min.x, 320.0f);

    bar.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
    s.t.Step();
    // An empty fill queues no mesh at all, so there is no first mesh to take bounds from.
    EXPECT_TRUE(Meshes(s.Screen()).empty());
    bar.SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
}

TEST(ImageWidget, RadialFillCoversItsShareOfTheRectangleFromItsOrigin) {
    UiScene s;
    auto& timer = s.Rect("Timer", {400, 400}, {200, 100}).AddComponent<UiImage>();
    timer.SetType(UiImage::Type::Filled);
    timer.SetFillMethod(UiImage::FillMethod::Radial360);
    timer.SetFillOrigin(UiImage::FillOrigin::Top);
    struct Case {
        float amount;
        bool clockwise;
        // The whole rectangle is x 300 to 500, y 350 to 450, with y counted upwards, so the top
        // half lies above 400.
        UiRect bounds;
    };
    // A quarter from the top, clockwise, is the top right quarter; anticlockwise, the top left.
    for (const Case& c :
         {Case{0.25f, true, {{400, 400}, {500, 450}}}, Case{0.25f, false, {{300, 400}, {400, 450}}},
          Case{0.5f, true, {{400, 350}, {500, 450}}}, Case{1.0f, true, {{300, 350}, {500, 450}}}}) {
        // One widget serves all the cases, so both amount and direction are set each time.
        timer.SetFillAmount(c.amount);
        timer.SetFillClockwise(c.clockwise);
        s.t.Step();
        ASSERT_EQ(Meshes(s.Screen()).size(), 1u);
        const ui_test::QueuedMesh mesh = Meshes(s.Screen())[0];
        UiRect b = Bounds(mesh);
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 0.01f) << c.amount;
        EXPECT_NEAR(b.min.y, c.bounds.min.y, 0.01f) << c.amount;
        EXPECT_NEAR(b.max.x, c.bounds.max.x, 0.01f) << c.amount;
        EXPECT_NEAR(b.max.y, c.bounds.max.y, 0.01f) << c.amount;
        // Bounds alone would pass a single triangle from the centre to the top and right edges: it
        // fills the same 100 x 50 box with area 2500, where a quarter must cover 5000.
        EXPECT_NEAR(Area(mesh), 200.0f * 100.0f * c.amount, 1.0f) << c.amount;
    }
}

TEST(ImmediateGui, ALabelIsKeptWithItsLayoutForTheFrame) {
    struct FrameTime : Component {
        void OnGui() override {
            GetWorld().System<UiSystem>()->Label({0, 0, 1280, 14}, "16.7 ms (60 fps)",
                                                 GuiStyle{14, {0, 0, 0.5f, 1}});
        }
    };
    UiScene s;
    s.Screen().SetDrawn(true);
    s.t->CreateObject("Fps").AddComponent<FrameTime>();
    // Two frames call OnGui twice, yet one label is expected: labels of the earlier frame must not
    // pile up.
    s.t.Step(2);
    ASSERT_EQ(s.Ui().Labels().size(), 1u);
    EXPECT_EQ(s.Ui().Labels()[0].lines, std::vector<std::string>{"16.7 ms (60 fps)"});
    ASSERT_EQ(Meshes(s.Screen()).size(), 1u);
    UiRect drawn = Bounds(Meshes(s.Screen())[0]);
    EXPECT_FLOAT_EQ(drawn.max.y, 720.0f) << "GUI rectangles count from the top left";
    EXPECT_FLOAT_EQ(drawn.min.x, 0.0f);
}

TEST(SpriteFactory, DrawsShapesGivenAsDistancesWithSoftEdges) {
    // A disc whose edge passes through the centre of pixel 12 of row 24: ink inside, none in
    // the corners, half ink on the edge.
    Sprite disc = SpriteFactory::FromDistance(
        48, 48,
        [](glm::vec2 p) {
            // The image's half width of 24 pixels is one unit here, so the radius is 11.5 pixels.
            // Pixel 12 has its centre at 12.5, which is 24 - 12.5 = 11.5 from the middle: right on
            // the edge.
            return shapes::Disc(p, {0.0f, 0.0f}, 11.5f / 24.0f);
        },
        "disc");
    ASSERT_TRUE(disc.IsSet());
    EXPECT_EQ(disc.name, "disc");
    EXPECT_EQ(disc.image->At(24, 24).a, 255);
    EXPECT_EQ(disc.image->At(0, 0).a, 0);
    EXPECT_EQ(disc.image->At(3, 24).a, 0);
    EXPECT_NEAR(disc.image->At(12, 24).a, 128, 8);
    Sprite panel = SpriteFactory::RoundedRect(64, 32, 10);
    // The border matches the corner radius on all four sides.
    EXPECT_EQ(panel.border, glm::vec4(10));
    EXPECT_EQ(panel.image->At(0, 0).a, 0);
    EXPECT_EQ(panel.image->At(32, 16).a, 255);
}
