#include "content/looks/SurfaceLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/NoiseField.h"

using namespace content;

namespace {

// Mean absolute difference of neighbouring texels' brightness, across columns x and x + 1.
float Step(const engine::Image& image, int x0, int x1) {
    float sum = 0.0f;
    for (int y = 0; y < image.Height(); ++y) {
        const glm::u8vec4 a = image.At(x0, y), b = image.At(x1, y);
        sum += std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)) / 3.0f;
    }
    return sum / static_cast<float>(image.Height());
}

}  // namespace

TEST(SurfaceLibrary, EverySurfaceMakesATilingPatternedTextureOnceAndOnlyWhenAskedFor) {
    for (int i = 0; i < SurfaceLibrary::kSurfaceCount; ++i) {
        const auto surface = static_cast<Surface>(i);
        SCOPED_TRACE(std::string(SurfaceLibrary::Name(surface)));
        const engine::SurfaceTexturePtr& texture = SurfaceLibrary::Texture(surface);
        ASSERT_TRUE(texture);
        EXPECT_EQ(&SurfaceLibrary::Texture(surface), &texture);  // shared by every material
        EXPECT_FALSE(texture->Made());                           // nothing made until drawn

        const engine::ImagePtr color = texture->Color();
        ASSERT_TRUE(color);
        EXPECT_TRUE(texture->Made());
        EXPECT_EQ(texture->Color().get(), color.get());  // made once
        ASSERT_GE(color->Width(), 64);
        EXPECT_EQ(color->Width(), color->Height());

        // A pattern, not a flat colour; and the seam where tiles meet is no harsher than the
        // texture is inside (the last column runs into the first).
        float lo = 255.0f, hi = 0.0f;
        for (int y = 0; y < color->Height(); y += 7) {
            for (int x = 0; x < color->Width(); x += 7) {
                const glm::u8vec4 c = color->At(x, y);
                const float v = (c.r + c.g + c.b) / 3.0f;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        EXPECT_GT(hi - lo, 8.0f);
        const int last = color->Width() - 1;
        float inside = 0.0f;
        for (int x = 0; x < last; ++x) inside = std::max(inside, Step(*color, x, x + 1));
        EXPECT_LE(Step(*color, last, 0), inside * 2.0f + 4.0f);

        if (const engine::ImagePtr& normal = texture->Normal()) {
            EXPECT_EQ(normal->Width(), color->Width());
        }
    }
}

TEST(SurfaceLibrary, MaterialsShareTheTextureAndMapItInMetres) {
    auto a = SurfaceLibrary::Make(Surface::Brick, "a", glm::vec4(1), 0.5f);
    auto b = SurfaceLibrary::Make(Surface::Brick, "b", glm::vec4(0.5f, 0.5f, 0.5f, 1), 2.0f,
                                  engine::Material::Mapping::Object);
    EXPECT_EQ(a->Surface(), b->Surface());
    EXPECT_NE(a, b);  // each can be tinted on its own
    EXPECT_EQ(a->GetMapping(), engine::Material::Mapping::World);
    EXPECT_EQ(b->GetMapping(), engine::Material::Mapping::Object);
    EXPECT_EQ(b->MainTextureScale(), glm::vec2(2.0f));
}

TEST(NoiseField, FlatFieldsGiveFlatNormalsAndSlopesLeanTheNormalDownhill) {
    const engine::Image flat = engine::NoiseField(8, 0.3f).NormalMap(4.0f);
    EXPECT_EQ(flat.At(3, 3), glm::u8vec4(128, 128, 255, 255));
    // Rising to the right: the normal leans left (x below the middle).
    const engine::Image ramp =
        engine::NoiseField::Pattern(16, [](float u, float) { return u; }).NormalMap(4.0f);
    EXPECT_LT(ramp.At(8, 8).r, 120);
    EXPECT_NEAR(ramp.At(8, 8).g, 128, 1);
}
