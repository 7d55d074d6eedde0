/*
 * Draws side views of the guns in code and keeps them as sprites. Picture is the way in: at the
 * first request for a gun number, Draw turns the gun's table entry into a list of flat shapes,
 * Paint turns the list into an image with smooth edges, and the sprite is stored for later calls.
 * The order of the list is the layering, so a part can be hidden by whatever is pushed after it.
 */
#include "content/guns/GunPictures.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "content/guns/GunTable.h"
#include "engine/render/Image.h"

namespace content {

namespace {

using glm::vec2;
using Kind = GunSpec::Kind;

struct Shape {
    std::vector<vec2> points;  // convex, in picture pixels, y down
    glm::u8vec4 color;
    vec2 min{0.0f}, max{0.0f};  // bounds, filled by Paint
};

// Keep alpha at 255 in these colours. Paint divides the averaged colour by the averaged alpha,
// which is right only for opaque shapes: red 150 with alpha 128 would come out near 299 and no
// longer fit a byte.
constexpr glm::u8vec4 kMetal{48, 52, 57, 255};
constexpr glm::u8vec4 kSteel{86, 92, 99, 255};
constexpr glm::u8vec4 kEdge{150, 156, 160, 255};
constexpr glm::u8vec4 kPolymer{34, 36, 38, 255};
constexpr glm::u8vec4 kWood{122, 86, 52, 255};
constexpr glm::u8vec4 kOlive{92, 102, 66, 255};
constexpr glm::u8vec4 kTan{166, 142, 100, 255};
constexpr glm::u8vec4 kGlass{70, 130, 160, 255};

Shape Box(float x0, float y0, float x1, float y1, glm::u8vec4 color) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color};
}
// The corners must follow the outline in order, in either direction; a crossed order gives two
// triangles that meet at a point.
Shape Quad(vec2 a, vec2 b, vec2 c, vec2 d, glm::u8vec4 color) {
    return {{a, b, c, d}, color};
}

// A steel part with a row of metal slots across it (slide serrations, shroud vents): the
// slots start at slotsFrom, one every `pitch` pixels while they start before slotsTo, and
// stop `inset` pixels short of the part's top and bottom.
void AddSlotted(std::vector<Shape>& s, vec2 min, vec2 max, float slotsFrom, float slotsTo,
                float pitch, float slotWidth, float inset) {
    // The body goes in first so that the slots land on top. The pistol's slots, 104 to 130 with a
    // pitch of 6, start at 104, 110, 116, 122 and 128; the last one ends at 131, as only the start
    // is tested. A pitch of zero would never end the loop.
    s.push_back(Box(min.x, min.y, max.x, max.y, kSteel));
    for (float x = slotsFrom; x < slotsTo; x += pitch)
        s.push_back(Box(x, min.y + inset, x + slotWidth, max.y - inset, kMetal));
}

// Plain metal pieces, in drawing order: {x0, y0, x1, y1} each.
void AddMetal(std::vector<Shape>& s, std::initializer_list<std::array<float, 4>> boxes) {
    for (const auto& b : boxes) s.push_back(Box(b[0], b[1], b[2], b[3], kMetal));
}

// Even-odd test: counts the edges crossed by a ray going right from p, and an odd count means
// inside. For a box from x 96 to 220 and a point at x 100, only the right edge is crossed, so the
// point is inside; from x 90 both are crossed, so it is outside.
bool Inside(const std::vector<vec2>& poly, vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // True only if the edge's ends lie on different sides of p.y. That skips level edges, so
        // the division below cannot be by zero, and counts a shared corner once.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

// Later shapes cover earlier ones; 4x4 samples per pixel smooth the edges.
std::shared_ptr<engine::Image> Paint(std::vector<Shape> shapes) {
    // The list is passed by value, so the bounds go into Paint's own copy. Each shape needs at
    // least one point for front().
    for (Shape& shape : shapes) {
        shape.min = shape.max = shape.points.front();
        for (vec2 p : shape.points) {
            shape.min = glm::min(shape.min, p);
            shape.max = glm::max(shape.max, p);
        }
    }
    auto image = std::make_shared<engine::Image>(GunPictures::kWidth, GunPictures::kHeight,
                                                 glm::u8vec4(0, 0, 0, 0));
    constexpr int kSamples = 4;
    for (int y = 0; y < GunPictures::kHeight; ++y) {
        for (int x = 0; x < GunPictures::kWidth; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4x4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // within the pixel.
                    const vec2 p(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                    // Runs from the last shape to the first, so the first hit is the topmost one
                    // and the break gives the sample a single colour. The bounds check spares most
                    // shapes the edge test.
                    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
                        if (p.x < it->min.x || p.y < it->min.y || p.x > it->max.x ||
                            p.y > it->max.y)
                            continue;
                        if (Inside(it->points, p)) {
                            sum += glm::vec4(it->color);
                            break;
                        }
                    }
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            // The image starts out transparent, so an uncovered pixel is already right, and
            // skipping it avoids dividing by zero below.
            if (sum.a <= 0.0f) continue;
            // Colour weighted by coverage: un-premultiply against the summed alpha.
            const float a = sum.a / 255.0f;
            image->Set(x, y,
                       {static_cast<std::uint8_t>(std::lround(sum.r / a)),
                        static_cast<std::uint8_t>(std::lround(sum.g / a)),
                        static_cast<std::uint8_t>(std::lround(sum.b / a)),
                        static_cast<std::uint8_t>(std::lround(sum.a))});
        }
    }
    return image;
}

// The shapes of one gun. The receiver sits in the middle; the muzzle points right.
std::vector<Shape> Draw(const GunSpec& gun, int number) {
    std::vector<Shape> s;
    const bool wood = number == 4 || number == 9;
    // Gun numbers pick the colour: 4 and 9 wood, 7 olive, 10 tan, others polymer. The pistol and
    // the SMG do not use it.
    const glm::u8vec4 furniture =
        number == 7 ? kOlive : (number == 10 ? kTan : (wood ? kWood : kPolymer));
    switch (gun.kind) {
        case Kind::Pistol:
            s.push_back(Quad({118, 62}, {140, 62}, {132, 104}, {108, 104}, kPolymer));  // grip
            s.push_back(Box(100, 44, 214, 64, kMetal));                                 // frame
            AddSlotted(s, {96, 30}, {220, 48}, 104, 130, 6, 3, 2);                      // slide
            // muzzle, trigger guard
            AddMetal(s, {{214, 34, 226, 44}, {142, 64, 170, 68}, {166, 64, 170, 76}});
            // The highlight along the top comes last in each kind, or the parts under it would
            // cover it.
            s.push_back(Box(96, 30, 220, 32, kEdge));
            break;
        case Kind::Smg:
            s.push_back(Box(34, 44, 100, 50, kMetal));  // wire stock
            s.push_back(Box(34, 44, 40, 74, kMetal));
            s.push_back(Quad({140, 62}, {158, 62}, {150, 100}, {132, 100}, kPolymer));  // grip
            s.push_back(Quad({176, 62}, {194, 62}, {200, 110}, {182, 110}, kMetal));    // magazine
            s.push_back(Box(96, 36, 214, 64, kSteel));                                  // receiver
            s.push_back(Box(214, 44, 262, 54, kMetal));                                 // barrel
            s.push_back(Box(100, 30, 120, 36, kMetal));                                 // sights
            s.push_back(Box(196, 30, 206, 36, kMetal));
            s.push_back(Box(96, 36, 214, 38, kEdge));
            break;
        case Kind::Shotgun:
            s.push_back(Quad({20, 44}, {100, 46}, {106, 66}, {18, 82}, furniture));   // stock
            s.push_back(Quad({104, 60}, {122, 60}, {114, 92}, {96, 92}, furniture));  // grip
            s.push_back(Box(100, 40, 168, 62, kMetal));                               // receiver
            s.push_back(Box(166, 42, 300, 50, kSteel));                               // barrel
            s.push_back(Box(166, 52, 284, 60, kMetal));                               // tube
            s.push_back(Box(196, 50, 252, 64, furniture));                            // pump
            // Automatic shotguns get one more piece, hanging below the receiver down to y 92.
            if (gun.automatic)
                s.push_back(Quad({140, 62}, {160, 62}, {164, 92}, {144, 92}, kMetal));
            s.push_back(Box(166, 42, 300, 43, kEdge));
            break;
        case Kind::Marksman:
        case Kind::Sniper: {
            // The braces around this case are needed: without them, later case labels would jump
            // past this initialised constant, which does not compile.
            const bool sniper = gun.kind == Kind::Sniper;
            s.push_back(Quad({14, 42}, {110, 46}, {112, 64}, {12, 78}, furniture));    // stock
            s.push_back(Box(24, 62, 60, 70, furniture));                               // cheek rest
            s.push_back(Quad({116, 60}, {134, 60}, {126, 94}, {108, 94}, furniture));  // grip
            s.push_back(Box(106, 42, 188, 62, kMetal));                                // receiver
            // The sniper's magazine is 16 pixels deep, the marksman's 28.
            s.push_back(Box(160, 62, 176, sniper ? 78.0f : 90.0f, kMetal));            // magazine
            s.push_back(Box(186, 47, 312, 54, kSteel));                                // barrel
            s.push_back(Box(186, 44, 240, 60, furniture));                             // fore-end
            s.push_back(Box(120, 22, 204, 32, kMetal));                                // scope
            s.push_back(Box(112, 19, 124, 35, kMetal));
            s.push_back(Box(200, 18, 214, 36, kMetal));
            // Pushed after the scope's front ring, which spans y 18 to 36, so 2 pixels of metal
            // remain above and below the glass.
            s.push_back(Box(212, 20, 214, 34, kGlass));
            s.push_back(Box(140, 32, 146, 42, kMetal));  // rings
            s.push_back(Box(178, 32, 184, 42, kMetal));
            if (sniper) {
                // The two legs start side by side, cross just below the barrel and then spread
                // apart.
                s.push_back(Quad({246, 56}, {250, 56}, {262, 96}, {258, 96}, kMetal));  // bipod
                s.push_back(Quad({250, 56}, {254, 56}, {242, 96}, {238, 96}, kMetal));
                s.push_back(Box(300, 45, 316, 56, kMetal));  // brake
            }
            s.push_back(Box(186, 47, 312, 48, kEdge));
            break;
        }
        case Kind::MachineGun:
            s.push_back(Quad({10, 40}, {96, 42}, {100, 64}, {10, 80}, furniture));    // stock
            s.push_back(Quad({112, 62}, {130, 62}, {122, 96}, {104, 96}, kPolymer));  // grip
            s.push_back(Box(96, 34, 196, 64, kMetal));                                // receiver
            s.push_back(Box(140, 64, 186, 100, furniture));           // box magazine
            AddSlotted(s, {196, 38}, {272, 60}, 202, 268, 10, 5, 4);  // shroud
            // barrel, carry handle
            AddMetal(
                s,
                {{272, 45, 312, 52}, {130, 24, 170, 30}, {130, 24, 136, 34}, {164, 24, 170, 34}});
            s.push_back(Quad({262, 60}, {266, 60}, {280, 100}, {276, 100}, kMetal));  // bipod
            s.push_back(Quad({266, 60}, {270, 60}, {256, 100}, {252, 100}, kMetal));
            s.push_back(Box(96, 34, 196, 36, kEdge));
            break;
        case Kind::Rifle: {
            // Being silenced takes priority over the short barrel of number 3. The suppressor
            // starts at 262 and the silenced barrel ends at 268, so the overlap hides the join.
            const float barrelEnd = gun.silenced ? 268.0f : (number == 3 ? 262.0f : 284.0f);
            s.push_back(Quad({22, 44}, {104, 44}, {104, 62}, {20, 80}, furniture));   // stock
            s.push_back(Quad({116, 60}, {134, 60}, {126, 96}, {108, 96}, kPolymer));  // grip
            s.push_back(
                Quad({154, 62}, {174, 62}, {190, 106}, {170, 110}, kMetal));  // curved magazine
            s.push_back(Box(100, 36, 196, 62, kSteel));                       // receiver
            s.push_back(Box(196, 40, 248, 58, furniture));                    // handguard
            s.push_back(Box(248, 46, barrelEnd, 53, kMetal));                 // barrel
            if (gun.silenced) s.push_back(Box(262, 42, 314, 57, kMetal));     // suppressor
            s.push_back(Box(110, 28, 180, 36, kMetal));                       // rail
            // Numbers from 5 up carry an optic standing on the rail, whose top is at y 28; lower
            // ones have a plain front sight on the handguard.
            if (number >= 5) {
                s.push_back(Box(124, 18, 170, 28, kMetal));  // optic
                s.push_back(Box(166, 20, 170, 26, kGlass));
            } else {
                s.push_back(Box(240, 28, 246, 40, kMetal));  // front sight
            }
            s.push_back(Box(100, 36, 196, 38, kEdge));
            break;
        }
    }
    return s;
}

}  // namespace

// Returns a reference into a static array, so it stays valid while the program runs. An unknown
// number gets the shared empty sprite.
const engine::Sprite& GunPictures::Picture(int gunNumber) {
    static std::array<engine::Sprite, GunTable::kCount> pictures;
    static const engine::Sprite none;
    const GunSpec* gun = GunTable::ByNumber(gunNumber);
    if (!gun) return none;
    // Gun numbers start at 1, so gun 1 uses slot 0. The null check above has to come first, as it
    // keeps unknown numbers from being used as an index.
    engine::Sprite& sprite = pictures[static_cast<std::size_t>(gunNumber - 1)];
    // Painting takes 16 samples for each pixel, so it is done once per gun and only for guns that
    // are asked for.
    if (!sprite.IsSet()) {
        sprite.image = Paint(Draw(*gun, gunNumber));
        sprite.name = std::string(gun->name);
    }
    return sprite;
}

}  // namespace content
