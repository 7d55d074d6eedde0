/*
 * Computes the game's surface textures from noise instead of loading pictures. Each recipe builds
 * noise fields, paints a colour image from them and, except for skin, derives a normal map from a
 * height field, so that colour and relief line up. RecipeFor ties a Surface to its recipe, Texture
 * keeps one shared texture for each surface, and Make wraps that texture in a new material. A new
 * Surface needs a recipe, a case in RecipeFor and a name at the matching place in Name.
 */
#include "content/looks/SurfaceLibrary.h"

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/render/NoiseField.h"

namespace content {

namespace {

using engine::Image;
using engine::NoiseField;
using engine::SurfaceTexture;
using Maps = SurfaceTexture::Maps;

// Side of a texture in pixels. Bricks, panels, bags and stripes divide it evenly, so a change must
// keep it a multiple of their counts or the patterns break at the tile's edge.
constexpr int kSize = 256;

// A repeatable value from 0 to 1 for a pair of whole numbers: the same brick or plank gets the
// same tone at each of its pixels. The arithmetic is unsigned, so overflow wraps harmlessly, and
// the low 16 bits are scaled by 65535.
float Hash(int a, int b, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^
                      static_cast<std::uint32_t>(b) * 19349663u ^
                      static_cast<std::uint32_t>(seed) * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

glm::vec3 Rgb(int r, int g, int b) {
    return glm::vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
}

// Eases from 0 at edge0 to 1 at edge1. The edges may be given in falling order: Smooth(0.1, 0, x)
// is 0 from 0.1 up, 0.5 at 0.05 and 1 at 0. They must differ, or the division is by zero.
float Smooth(float edge0, float edge1, float x) {
    const float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Poured concrete: fine grit, broad stains, a few pits.
Maps Concrete() {
    NoiseField grit = NoiseField::Fractal(kSize, {16, 16}, 5, 0.55f, 11);
    NoiseField stains = NoiseField::Fractal(kSize, {3, 3}, 3, 0.5f, 12);
    NoiseField pits = NoiseField::Cells(kSize, 12, 13);
    NoiseField height = grit;
    // Cell values below 0.1 sink into pits up to 0.6 deep. The colour below uses the same curve,
    // so the dark spots sit exactly in the dents.
    height.Combine(pits, [](float g, float p) { return g * 0.3f - Smooth(0.1f, 0.0f, p) * 0.6f; });
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const float v = 0.62f + grit.At(x, y) * 0.035f + stains.At(x, y) * 0.08f -
                        Smooth(0.1f, 0.0f, pits.At(x, y)) * 0.06f;
        return glm::vec3(v, v * 0.98f, v * 0.95f);
    });
    return {std::move(color), height.NormalMap(1.2f)};
}

// Running-bond brick, 4 bricks across and 8 courses up a tile, with sunken mortar.
Maps Brick() {
    NoiseField grit = NoiseField::Fractal(kSize, {24, 24}, 4, 0.5f, 21);
    const int courses = 8, across = 4;
    const float courseHeight = static_cast<float>(kSize) / courses;
    const float brickWidth = static_cast<float>(kSize) / across;
    // Finds the brick a pixel belongs to and its distance from the nearest brick edge, in units of
    // the 3-pixel mortar. Bricks are 64 by 32 pixels. For x = 250, y = 40 the course is 1, shifted
    // by 32, so bx = floor(282 / 64) % 4 = 0 and the result is min(26, 38, 8, 24) / 3 = 2.67, well
    // inside the face.
    auto brick = [&](int x, int y, int& bx, int& by) {
        by = static_cast<int>(static_cast<float>(y) / courseHeight);
        const float shift = (by % 2) * brickWidth * 0.5f;
        // The remainder joins the two halves of a brick cut by the tile's edge: both get the same
        // number and so the same tone.
        bx = static_cast<int>(std::floor((static_cast<float>(x) + shift) / brickWidth)) % across;
        const float fx = std::fmod(static_cast<float>(x) + shift, brickWidth);
        const float fy = std::fmod(static_cast<float>(y), courseHeight);
        const float mortar = 3.0f;
        return std::min({fx, brickWidth - fx, fy, courseHeight - fy}) / mortar;  // <1: mortar
    };
    // Filled pixel by pixel while Paint runs the function below, so NormalMap may only be called
    // after it.
    NoiseField height(kSize);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        int bx = 0, by = 0;
        const float edge = brick(x, y, bx, by);
        // Pure mortar up to 1.8 pixels from the edge, full brick from 4.2; the slope between them
        // gives the bricks a rounded rim in the normal map.
        const float face = Smooth(0.6f, 1.4f, edge);
        height.Set(x, y, face + grit.At(x, y) * 0.25f);
        // Spreads the hash evenly about zero, so a brick is up to 9% darker or lighter than the
        // base clay.
        const float tone = Hash(bx, by, 3) * 0.18f - 0.09f;
        const glm::vec3 clay = Rgb(150, 74, 52) * (1.0f + tone) + grit.At(x, y) * 0.05f;
        const glm::vec3 mortarColor = Rgb(170, 163, 150) + grit.At(x, y) * 0.05f;
        return glm::mix(mortarColor, clay, face);
    });
    return {std::move(color), height.NormalMap(3.0f)};
}

// Rendered wall: smooth, pale, softly patchy.
Maps Plaster() {
    NoiseField fine = NoiseField::Fractal(kSize, {20, 20}, 3, 0.5f, 31);
    NoiseField broad = NoiseField::Fractal(kSize, {2, 2}, 4, 0.55f, 32);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const float v = 0.86f + broad.At(x, y) * 0.06f + fine.At(x, y) * 0.02f;
        return glm::vec3(v, v * 0.96f, v * 0.88f);
    });
    // The normals come from the fine grain alone; the broad patches change the colour but leave
    // the wall flat.
    return {std::move(color), fine.NormalMap(0.8f)};
}

// Sand: fine grain on wind ripples.
Maps Sand() {
    NoiseField grain = NoiseField::Fractal(kSize, {64, 64}, 2, 0.5f, 41);
    NoiseField warp = NoiseField::Fractal(kSize, {2, 2}, 2, 0.5f, 42);
    // Ten ripples along v, a whole number, so the wave itself ends a tile where it began. A warp
    // of 0.5 pushes a ripple sideways by 0.3 of its width, which keeps the lines from running
    // straight.
    NoiseField height = NoiseField::Pattern(kSize, [&](float u, float v) {
        return std::sin((v * 10.0f +
                         warp.At(static_cast<int>(u * kSize), static_cast<int>(v * kSize)) * 0.6f) *
                        6.2831853f) *
               0.5f;
    });
    height.Combine(grain, [](float r, float g) { return r + g * 0.3f; });
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        // Ripple height feeds the colour too, so crests come out slightly lighter than troughs.
        return Rgb(196, 172, 124) * (1.0f + grain.At(x, y) * 0.08f + height.At(x, y) * 0.05f);
    });
    return {std::move(color), height.NormalMap(1.5f)};
}

// Grass: tufts of lighter and darker blades over patchy ground.
Maps Grass() {
    NoiseField blades = NoiseField::Fractal(kSize, {48, 96}, 3, 0.6f, 51);
    NoiseField patches = NoiseField::Fractal(kSize, {3, 3}, 3, 0.5f, 52);
    NoiseField dry = NoiseField::Fractal(kSize, {6, 6}, 2, 0.5f, 53);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const glm::vec3 lush = Rgb(74, 104, 44), pale = Rgb(118, 124, 62), soil = Rgb(86, 72, 50);
        // Patches at or below 0 stay lush, and from 0.6 they are fully pale. Soil goes on top of
        // either, at no more than 60%, so some green shows through.
        glm::vec3 c = glm::mix(lush, pale, Smooth(0.0f, 0.6f, patches.At(x, y)));
        c = glm::mix(c, soil, Smooth(0.35f, 0.7f, dry.At(x, y)) * 0.6f);
        return c * (0.85f + blades.At(x, y) * 0.3f);
    });
    return {std::move(color), blades.NormalMap(2.0f)};
}

// Trodden snow: bright, blue in the hollows, faint sparkle.
Maps Snow() {
    NoiseField drifts = NoiseField::Fractal(kSize, {4, 4}, 4, 0.5f, 61);
    NoiseField crust = NoiseField::Fractal(kSize, {32, 32}, 2, 0.5f, 62);
    NoiseField height = drifts;
    height.Combine(crust, [](float d, float c) { return d + c * 0.15f; });
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const float h = height.At(x, y);
        // The height that shapes the normals also picks the colour: -0.5 and below is the blue of
        // the hollows, 0 is halfway, 0.5 and above nearly white.
        return glm::mix(Rgb(196, 210, 228), Rgb(246, 248, 252), Smooth(-0.5f, 0.5f, h));
    });
    return {std::move(color), height.NormalMap(2.5f)};
}

// A dirt road: packed earth, pebbles, two worn wheel ruts along v.
Maps DirtRoad() {
    NoiseField earth = NoiseField::Fractal(kSize, {8, 8}, 5, 0.55f, 71);
    NoiseField pebbles = NoiseField::Cells(kSize, 40, 72);
    NoiseField height(kSize);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const float u = static_cast<float>(x) / kSize;
        // Doubling u and keeping the fraction gives two ruts, centred at u = 0.25 and 0.75. The
        // bell curve is 1 in the middle, about 0.37 a twelfth of a tile away and almost 0 halfway
        // between the ruts.
        const float rut = std::exp(-std::pow((std::fmod(u * 2.0f, 1.0f) - 0.5f) * 6.0f, 2.0f));
        const float stone = 1.0f - Smooth(0.15f, 0.3f, pebbles.At(x, y));
        // A pebble raises the ground by more than a rut lowers it, so stones still stand out
        // inside the wheel tracks.
        height.Set(x, y, earth.At(x, y) * 0.5f - rut * 0.6f + stone * 0.8f);
        glm::vec3 c = Rgb(120, 96, 66) * (1.0f + earth.At(x, y) * 0.15f) * (1.0f - rut * 0.15f);
        return glm::mix(c, Rgb(146, 140, 128), stone * 0.7f);
    });
    return {std::move(color), height.NormalMap(2.5f)};
}

// Painted steel plate: brushed streaks, a panel seam, rivets, chipped paint.
Maps Metal() {
    NoiseField streaks = NoiseField::Fractal(kSize, {2, 64}, 3, 0.5f, 81);
    NoiseField chips = NoiseField::Fractal(kSize, {10, 10}, 4, 0.55f, 82);
    NoiseField height(kSize);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        // Repeats every 128 pixels, which makes four panels a tile, each with a two-pixel seam
        // along its low x and low y sides.
        const int seamX = x % (kSize / 2), seamY = y % (kSize / 2);
        const float seam = (seamX < 2 || seamY < 2) ? 1.0f : 0.0f;
        // Measured from the nearest rivet centre: x = 16, 48, 80 and 112 in a panel, all at y =
        // 10. The test below keeps what lies within 3 pixels of it.
        const float rx = static_cast<float>(seamX % 32) - 16.0f,
                    ry = static_cast<float>(seamY) - 10.0f;
        const bool rivet = seamY < 20 && rx * rx + ry * ry < 9.0f;
        const float chipped = Smooth(0.45f, 0.55f, chips.At(x, y));
        // Chips lie a little below the paint around them, and they show the bare colour where they
        // are deepest.
        height.Set(x, y, -seam + (rivet ? 0.8f : 0.0f) - chipped * 0.2f + streaks.At(x, y) * 0.05f);
        const glm::vec3 paint = Rgb(150, 156, 160) * (1.0f + streaks.At(x, y) * 0.05f);
        const glm::vec3 bare = Rgb(190, 192, 196);
        return glm::mix(paint, bare, chipped) * (1.0f - seam * 0.4f);
    });
    return {std::move(color), height.NormalMap(2.0f)};
}

// Blued gun steel: brushed along one way, faint pitting, no seams.
Maps Steel() {
    NoiseField brushed = NoiseField::Fractal(kSize, {1, 48}, 3, 0.5f, 151);
    NoiseField pits = NoiseField::Fractal(kSize, {24, 24}, 2, 0.5f, 152);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        return glm::vec3(0.8f, 0.82f, 0.86f) *
               (1.0f + brushed.At(x, y) * 0.08f + pits.At(x, y) * 0.04f);
    });
    // Overwrites the brushed field with the height, so it has to follow the painting, which needs
    // the plain streaks.
    brushed.Combine(pits, [](float b, float p) { return b * 0.3f + p * 0.2f; });
    return {std::move(color), brushed.NormalMap(0.8f)};
}

// A crate face (one tile a face): horizontal planks inside a frame, wood grain along them.
Maps CrateWood() {
    NoiseField grain = NoiseField::Fractal(kSize, {2, 32}, 4, 0.5f, 91);
    NoiseField height(kSize);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const int border = kSize / 10;
        const bool frame = x < border || x >= kSize - border || y < border || y >= kSize - border;
        const int planks = 5;
        // With y * 5 / 256 the plank number changes at y = 52, 103, 154 and 205. The two-pixel
        // gaps start at 51, 102, 153 and 204, so each change of tone falls inside a dark gap.
        // Changing the plank count or kSize can pull the two apart.
        const int plank = y * planks / kSize;
        const int inPlank = y % (kSize / planks);
        const bool gap = !frame && inPlank < 2;
        // The line one pixel inside the frame. Each test looks at one axis only, so the lines run
        // on through the frame to the tile's edge and look like joints at its corners.
        const bool frameEdge =
            x == border || x == kSize - border - 1 || y == border || y == kSize - border - 1;
        // Grain runs along the planks, across on the frame's uprights.
        const float g =
            frame && (x < border || x >= kSize - border) ? grain.At(y, x) : grain.At(x, y);
        height.Set(x, y, (frame ? 0.6f : 0.0f) - (gap || frameEdge ? 0.7f : 0.0f) + g * 0.15f);
        // The second number separates frame from boards, so a piece of frame does not simply
        // repeat the tone of the plank beside it.
        const float tone = Hash(plank, frame ? 9 : 0, 5) * 0.16f - 0.08f;
        glm::vec3 c = Rgb(168, 124, 74) * (1.0f + tone + g * 0.12f);
        if (frame) c *= 0.88f;
        if (gap || frameEdge) c *= 0.45f;
        return c;
    });
    return {std::move(color), height.NormalMap(2.5f)};
}

// A wall of filled sandbags: rounded bags in staggered rows, coarse weave.
Maps Sandbag() {
    NoiseField weave = NoiseField::Fractal(kSize, {64, 64}, 2, 0.5f, 101);
    NoiseField dirt = NoiseField::Fractal(kSize, {4, 4}, 3, 0.5f, 102);
    NoiseField height(kSize);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        const int rows = 4, across = 2;
        const float rowH = static_cast<float>(kSize) / rows,
                    bagW = static_cast<float>(kSize) / across;
        const int row = static_cast<int>(static_cast<float>(y) / rowH);
        // Odd rows move by half a bag, 64 of 128 pixels, so the joints do not line up.
        const float shift = (row % 2) * bagW * 0.5f;
        // fx and fy run from -1 to 1 across a bag, with 0 at its middle.
        const float fx = std::fmod(static_cast<float>(x) + shift, bagW) / bagW * 2.0f - 1.0f;
        const float fy = std::fmod(static_cast<float>(y), rowH) / rowH * 2.0f - 1.0f;
        // The fourth power keeps a bag flat along most of its length, while the square rounds it
        // from top to bottom. Near the corners the sum goes negative, as at fx = fy = 0.9, where
        // it is about -0.47; the max turns that into 0 before the square root.
        const float bulge = std::sqrt(std::max(0.0f, 1.0f - fx * fx * fx * fx - fy * fy));
        height.Set(x, y, bulge + weave.At(x, y) * 0.05f);
        const glm::vec3 burlap =
            Rgb(160, 140, 98) * (1.0f + dirt.At(x, y) * 0.12f + weave.At(x, y) * 0.06f);
        // The bulge shades the cloth as well: creases between bags drop to 55% brightness, which
        // reads as shadow even in flat light.
        return burlap * (0.55f + 0.45f * bulge);
    });
    return {std::move(color), height.NormalMap(5.0f)};
}

// Woodland camouflage: four colours in overlapping blobs, woven cloth. Tinted per faction.
Maps Camouflage() {
    NoiseField a = NoiseField::Fractal(kSize, {3, 3}, 3, 0.5f, 111);
    NoiseField b = NoiseField::Fractal(kSize, {4, 4}, 3, 0.5f, 112);
    NoiseField c = NoiseField::Fractal(kSize, {5, 5}, 3, 0.5f, 113);
    // 64 whole waves each way, so the weave meets itself at the tile's edges; any replacement
    // count should be whole too.
    NoiseField weave = NoiseField::Pattern(kSize, [](float u, float v) {
        return std::sin(u * 6.2831853f * 64.0f) * std::sin(v * 6.2831853f * 64.0f) * 0.5f;
    });
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        glm::vec3 col = Rgb(150, 150, 118);             // khaki
        // The tests run in order and a later match paints over an earlier one: a = 0.3, b = 0.3, c
        // = 0.1 passes green, then brown, and ends brown. Reordering them changes the pattern.
        if (a.At(x, y) > 0.05f) col = Rgb(78, 96, 56);  // green
        if (b.At(x, y) > 0.2f) col = Rgb(104, 80, 56);  // brown
        if (c.At(x, y) > 0.35f) col = Rgb(40, 40, 34);  // black
        return col * (0.95f + weave.At(x, y) * 0.08f);
    });
    return {std::move(color), weave.NormalMap(0.6f)};
}

// Plain woven cloth, a pale neutral for a tint: shirts, trousers, blindfolds.
Maps Cloth() {
    NoiseField weave = NoiseField::Pattern(kSize, [](float u, float v) {
        return std::sin(u * 6.2831853f * 48.0f) * std::sin(v * 6.2831853f * 48.0f) * 0.5f;
    });
    NoiseField wear = NoiseField::Fractal(kSize, {4, 4}, 3, 0.5f, 121);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        // The weave darkens the threads here and also gives the normals below, so shading and
        // relief follow the same threads.
        return glm::vec3(0.85f + wear.At(x, y) * 0.06f + weave.At(x, y) * 0.05f);
    });
    return {std::move(color), weave.NormalMap(0.8f)};
}

// Skin: a pale neutral, softly mottled, for a tint.
Maps Skin() {
    NoiseField mottle = NoiseField::Fractal(kSize, {8, 8}, 3, 0.5f, 131);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        return glm::vec3(0.92f, 0.9f, 0.88f) * (1.0f + mottle.At(x, y) * 0.05f);
    });
    // The normal map is left empty: the mottling is colour only and adds no relief.
    return {std::move(color), {}};
}

// A painted warning board: yellow and black diagonal stripes, worn.
Maps Sign() {
    NoiseField wear = NoiseField::Fractal(kSize, {6, 6}, 4, 0.55f, 141);
    Image color = NoiseField::Paint(kSize, [&](int x, int y) {
        // Bands of 64 along x + y run diagonally. Four fit across a tile, an even number, so the
        // stripes carry on over its edge: 255 is in yellow band 3, and 256 starts dark band 4, as
        // 0 does.
        const bool dark = ((x + y) / (kSize / 4)) % 2 == 0;
        glm::vec3 c = dark ? Rgb(30, 30, 30) : Rgb(222, 180, 30);
        const float worn = Smooth(0.4f, 0.6f, wear.At(x, y));
        return glm::mix(c, Rgb(120, 110, 96), worn * 0.7f);
    });
    return {std::move(color), wear.NormalMap(0.5f)};
}

SurfaceTexture::Recipe RecipeFor(Surface surface) {
    switch (surface) {
        case Surface::Concrete:
            return Concrete;
        case Surface::Brick:
            return Brick;
        case Surface::Plaster:
            return Plaster;
        case Surface::Sand:
            return Sand;
        case Surface::Grass:
            return Grass;
        case Surface::Snow:
            return Snow;
        case Surface::DirtRoad:
            return DirtRoad;
        case Surface::Metal:
            return Metal;
        case Surface::Steel:
            return Steel;
        case Surface::CrateWood:
            return CrateWood;
        case Surface::Sandbag:
            return Sandbag;
        case Surface::Camouflage:
            return Camouflage;
        case Surface::Cloth:
            return Cloth;
        case Surface::Skin:
            return Skin;
        case Surface::Sign:
            return Sign;
    }
    // Reached only by a value without a case above; the recipe is then empty.
    return {};
}

}  // namespace

std::string_view SurfaceLibrary::Name(Surface surface) {
    // Indexed by the enum's value without a range check, so the order must match Surface exactly.
    // A name left out at the end would compile and give an empty string.
    static constexpr std::array<std::string_view, kSurfaceCount> kNames = {
        "Concrete", "Brick",     "Plaster", "Sand",       "Grass", "Snow", "DirtRoad", "Metal",
        "Steel",    "CrateWood", "Sandbag", "Camouflage", "Cloth", "Skin", "Sign"};
    return kNames[static_cast<std::size_t>(surface)];
}

const engine::SurfaceTexturePtr& SurfaceLibrary::Texture(Surface surface) {
    // Made once a run, on purpose: every level, character and prop shares these.
    static const std::array<engine::SurfaceTexturePtr, kSurfaceCount> kTextures = [] {
        // The first call for any surface creates the texture objects for all of them; later calls
        // only index the array. The references handed out stay valid until the program ends.
        std::array<engine::SurfaceTexturePtr, kSurfaceCount> all;
        for (int i = 0; i < kSurfaceCount; ++i) {
            const auto s = static_cast<Surface>(i);
            all[static_cast<std::size_t>(i)] =
                std::make_shared<SurfaceTexture>(std::string(Name(s)), RecipeFor(s));
        }
        return all;
    }();
    return kTextures[static_cast<std::size_t>(surface)];
}

// Each call makes a new material, so its tint, scale and mapping can be changed without touching
// others, while the texture behind it is shared.
engine::MaterialPtr SurfaceLibrary::Make(Surface surface, std::string name, glm::vec4 tint,
                                         float repeatsPerMetre, engine::Material::Mapping mapping) {
    auto material = std::make_shared<engine::Material>(std::move(name), tint);
    material->SetSurface(Texture(surface));
    material->SetMapping(mapping);
    material->SetMainTextureScale({repeatsPerMetre, repeatsPerMetre});
    // Only the two metals get this shine; other surfaces keep the material's own default.
    if (surface == Surface::Metal || surface == Surface::Steel) material->SetSpecular(0.35f);
    return material;
}

}  // namespace content
