/*
 * Turns an image's settings and placement into textured triangles in the draw context's mesh. Draw
 * picks the active sprite once and passes it to the path for the image type, and each path ends by
 * adding to the mesh. Positions are screen pixels with y up, while image coordinates run from 0 to
 * 1 with v down from the top, so the vertical ones are flipped along the way.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace engine {

void UiImage::SetFillAmount(float amount) {
    // NaN needs its own test: std::clamp would return it unchanged, and since NaN never equals
    // itself, Change would mark the vertices dirty on each call.
    Change(fillAmount_, std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f));
}

void UiImage::Draw(UiDrawContext& context, const UiPlacement& placement) {
    if (!context.mesh || placement.screen.IsEmpty()) return;
    const Sprite& sprite = ActiveSprite();
    switch (type_) {
        case Type::Simple:
            context.mesh->AddRect(placement.screen.min, placement.screen.max, DrawColor(),
                                  sprite.image, {0, 0}, {1, 1});
            return;
        case Type::Sliced:
            if (sprite.IsSet() && sprite.border != glm::vec4(0.0f)) {
                DrawSliced(context, placement, sprite);
            } else {
                context.mesh->AddRect(placement.screen.min, placement.screen.max, DrawColor(),
                                      sprite.image, {0, 0}, {1, 1});
            }
            return;
        case Type::Filled:
            if (fillMethod_ == FillMethod::Radial360) {
                DrawRadial(context, placement.screen, sprite);
            } else {
                DrawFilled(context, placement.screen, sprite);
            }
            return;
    }
}

void UiImage::DrawSliced(UiDrawContext& context, const UiPlacement& placement,
                         const Sprite& sprite) {
    const UiRect& r = placement.screen;
    glm::vec2 imageSize = sprite.Size();
    // Border on screen: image pixels are canvas units; shrink it when the rectangle is
    // smaller than both borders together.
    glm::vec2 lo(sprite.border.x, sprite.border.y), hi(sprite.border.z, sprite.border.w);
    glm::vec2 screenLo = lo * placement.unitScale, screenHi = hi * placement.unitScale;
    glm::vec2 total = screenLo + screenHi;
    glm::vec2 size = r.Size();
    for (int a = 0; a < 2; ++a) {
        if (total[a] > size[a] && total[a] > 0) {
            // Both borders shrink by one factor and keep their proportion: 30 and 10 pixels on a
            // side 20 long give k = 0.5, hence 15 and 5, which meet and leave the middle cell
            // empty.
            float k = size[a] / total[a];
            screenLo[a] *= k;
            screenHi[a] *= k;
        }
    }
    float xs[4] = {r.min.x, r.min.x + screenLo.x, r.max.x - screenHi.x, r.max.x};
    float ys[4] = {r.min.y, r.min.y + screenLo.y, r.max.y - screenHi.y, r.max.y};
    // Image v runs from the top: the bottom border is at the high end of v.
    float us[4] = {0.0f, lo.x / imageSize.x, 1.0f - hi.x / imageSize.x, 1.0f};
    // The fractions come from the unshrunk borders, so a shrunk corner still shows its whole piece
    // of the image. Borders of 16 in an image 64 high give 1, 0.75, 0.25, 0.
    float vs[4] = {1.0f, 1.0f - lo.y / imageSize.y, hi.y / imageSize.y, 0.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            context.mesh->AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, DrawColor(), sprite.image,
                                  {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
        }
    }
}

void UiImage::DrawFilled(UiDrawContext& context, const UiRect& r, const Sprite& sprite) {
    if (fillAmount_ <= 0.0f) return;
    float f = fillAmount_;
    glm::vec2 min = r.min, max = r.max, uvMin(0.0f), uvMax(1.0f);
    if (fillMethod_ == FillMethod::Horizontal) {
        if (fillOrigin_ == FillOrigin::Right) {
            // Rectangle and image are cut by the same share, so the sprite is uncovered, not
            // squeezed: x from 100 to 300 at f = 0.25 draws 250 to 300 with u from 0.75 to 1.
            min.x = max.x - r.Width() * f;
            uvMin.x = 1.0f - f;
        } else {
            max.x = min.x + r.Width() * f;
            uvMax.x = f;
        }
    } else {
        if (fillOrigin_ == FillOrigin::Top) {
            min.y = max.y - r.Height() * f;
            uvMax.y = f;  // the top rows of the image
        } else {
            max.y = min.y + r.Height() * f;
            uvMin.y = 1.0f - f;
        }
    }
    context.mesh->AddRect(min, max, DrawColor(), sprite.image, uvMin, uvMax);
}

// Cuts the sweep at the corners it passes and draws one triangle from the centre for each piece.
// Half a turn clockwise from the bottom passes corners at pi/4 and 3pi/4, so the steps are 0,
// pi/4, 3pi/4 and pi: three triangles.
void UiImage::DrawRadial(UiDrawContext& context, const UiRect& r, const Sprite& sprite) {
    if (fillAmount_ <= 0.0f) return;
    // Work on the square [-1, 1]^2, which maps onto the rectangle (and the image) by a
    // scale, so a fan through the square's corners has straight rectangle edges.
    constexpr float kPi = std::numbers::pi_v<float>;
    float start = fillOrigin_ == FillOrigin::Bottom  ? -kPi / 2
                  : fillOrigin_ == FillOrigin::Right ? 0.0f
                  : fillOrigin_ == FillOrigin::Top   ? kPi / 2
                                                     : kPi;
    float sweep = fillAmount_ * 2.0f * kPi;
    float sign = fillClockwise_ ? -1.0f : 1.0f;
    std::array<float, 10> steps{0.0f, sweep};
    std::size_t count = 2;
    for (int k = 0; k < 8; ++k) {
        // Corners at 45 degrees plus quarter turns, as distances along the sweep.
        float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        // The two added turns keep the distance positive for at least one k of each corner; a
        // negative remainder fails the next test.
        float along = std::fmod(sign * (corner - start) + 4.0f * kPi, 2.0f * kPi);
        if (along > 0.0f && along < sweep) steps[count++] = along;
    }
    std::sort(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count));
    glm::vec2 centre = r.Center(), half = r.Size() * 0.5f;
    glm::vec4 colour = DrawColor();
    auto vertex = [&](glm::vec2 sq) {
        return OverlayVertex{
            centre + sq * half, {(sq.x + 1.0f) * 0.5f, 1.0f - (sq.y + 1.0f) * 0.5f}, colour};
    };
    auto boundary = [&](float along) {
        float a = start + sign * along;
        glm::vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: at 45 degrees (0.707, 0.707) becomes (1, 1).
        return d / std::max(std::fabs(d.x), std::fabs(d.y));
    };
    // Ten steps at most: the start, the end and the eight corners between.
    std::array<OverlayVertex, 3 * 9> fan;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // A corner can be found twice, as k covers two turns; the repeat leaves a gap of about
        // zero.
        if (steps[i + 1] - steps[i] < 1e-6f) continue;
        fan[n++] = vertex({0.0f, 0.0f});
        fan[n++] = vertex(boundary(steps[i]));
        fan[n++] = vertex(boundary(steps[i + 1]));
    }
    context.mesh->Add(std::span<const OverlayVertex>(fan.data(), n), sprite.image);
}

}  // namespace engine
