/*
 * Describes each icon as a signed distance, negative inside the shape and positive outside, and
 * has SpriteFactory turn that into a sprite. Draw passes IconDistance on as a callback, and
 * IconDistance joins, cuts and intersects simple shapes around the sampled point. The origin is
 * the centre with y up, and the shapes keep within one unit of it on both axes. No state is kept
 * between calls.
 */
#include "content/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/DistanceShapes.h"
#include "engine/ui/SpriteFactory.h"

namespace content {

namespace {

using glm::vec2;
using namespace engine::shapes;

// Box takes half extents, so the shaft runs from x = -0.62 to 0.18, past the head's base at 0.02,
// and the union leaves no gap.
float ArrowRight(vec2 p) {
    return Union(Box(p, {-0.22f, 0.0f}, {0.4f, 0.13f}),
                 Polygon(p, {{0.02f, 0.52f}, {0.75f, 0.0f}, {0.02f, -0.52f}}));
}

float IconDistance(Icon icon, vec2 p) {
    switch (icon) {
        case Icon::Grenade: {
            float body = Disc(p, {0.0f, -0.22f}, 0.58f);
            float grooves = Union(Segment(p, {-0.7f, -0.22f}, {0.7f, -0.22f}, 0.035f),
                                  Segment(p, {0.0f, -0.9f}, {0.0f, 0.3f}, 0.035f));
            // The grooves are cut before the neck and lever are added; cutting last would also
            // slice into those parts.
            float shape = Subtract(body, grooves);
            shape = Union(shape, Box(p, {-0.02f, 0.42f}, {0.2f, 0.1f}));
            shape = Union(shape, Segment(p, {0.12f, 0.5f}, {0.4f, -0.08f}, 0.07f));
            // The absolute distance to a circle's edge, less 0.05, gives a ring 0.1 thick: the
            // pull ring.
            return Union(shape, std::fabs(Disc(p, {-0.34f, 0.56f}, 0.15f)) - 0.05f);
        }
        case Icon::Medikit: {
            float handle = Subtract(RoundBox(p, {0.0f, 0.6f}, {0.3f, 0.16f}, 0.06f),
                                    Box(p, {0.0f, 0.58f}, {0.17f, 0.09f}));
            float box = Union(RoundBox(p, {0.0f, -0.1f}, {0.85f, 0.6f}, 0.14f), handle);
            float cross =
                Union(Box(p, {0.0f, -0.1f}, {0.38f, 0.12f}), Box(p, {0.0f, -0.1f}, {0.12f, 0.38f}));
            return Subtract(box, cross);
        }
        case Icon::Pause:
            return Union(RoundBox(p, {-0.3f, 0.0f}, {0.16f, 0.62f}, 0.05f),
                         RoundBox(p, {0.3f, 0.0f}, {0.16f, 0.62f}, 0.05f));
        case Icon::Play:
            return Polygon(p, {{-0.45f, 0.62f}, {0.65f, 0.0f}, {-0.45f, -0.62f}});
        case Icon::ArrowRight:
            return ArrowRight(p);
        case Icon::ArrowLeft:
            return ArrowRight({-p.x, p.y});
        case Icon::ArrowUp:
            // Turning the sample point turns the picture the opposite way: the top point (0, 0.75)
            // is looked up as (0.75, 0), the tip of the right arrow.
            return ArrowRight({p.y, -p.x});
        case Icon::ArrowDown:
            return ArrowRight({-p.y, p.x});
        case Icon::Lock: {
            // The second operand is negative only above y = 0.1, so just the upper half of the
            // ring stays. The two legs start at that height and reach down to -0.16, inside the
            // body, whose top is at 0.02.
            float shackle = Intersect(std::fabs(Disc(p, {0.0f, 0.1f}, 0.33f)) - 0.09f, 0.1f - p.y);
            shackle = Union(shackle, Box(p, {-0.33f, -0.03f}, {0.09f, 0.13f}));
            shackle = Union(shackle, Box(p, {0.33f, -0.03f}, {0.09f, 0.13f}));
            float body = RoundBox(p, {0.0f, -0.38f}, {0.55f, 0.4f}, 0.1f);
            float hole =
                Union(Disc(p, {0.0f, -0.3f}, 0.11f), Box(p, {0.0f, -0.47f}, {0.045f, 0.13f}));
            return Union(shackle, Subtract(body, hole));
        }
        case Icon::Star: {
            std::vector<vec2> v;
            for (int i = 0; i < 10; ++i) {
                // Starts at the top and steps 36 degrees, alternating outer and inner radius. The
                // 0.06 shift down balances the height: the tips span 0.86 to about -0.80.
                float a = std::numbers::pi_v<float> / 2 +
                          static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                float r = i % 2 == 0 ? 0.92f : 0.38f;
                v.emplace_back(r * std::cos(a), r * std::sin(a) - 0.06f);
            }
            return Polygon(p, v);
        }
        case Icon::Check:
            return Union(Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.42f}, 0.12f),
                         Segment(p, {-0.18f, -0.42f}, {0.62f, 0.46f}, 0.12f));
        case Icon::Close:
            return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f),
                         Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f));
    }
    // A value outside the enum counts as outside the shape at every point, so it draws blank.
    return 1.0f;
}

}  // namespace

const char* Icons::Name(Icon icon) {
    switch (icon) {
        case Icon::Grenade:
            return "Grenade";
        case Icon::Medikit:
            return "Medikit";
        case Icon::Pause:
            return "Pause";
        case Icon::Play:
            return "Play";
        case Icon::ArrowLeft:
            return "ArrowLeft";
        case Icon::ArrowRight:
            return "ArrowRight";
        case Icon::ArrowUp:
            return "ArrowUp";
        case Icon::ArrowDown:
            return "ArrowDown";
        case Icon::Lock:
            return "Lock";
        case Icon::Star:
            return "Star";
        case Icon::Check:
            return "Check";
        case Icon::Close:
            return "Close";
    }
    return "?";
}

engine::Sprite Icons::Draw(Icon icon, int size) {
    // A zero or negative size becomes a single pixel.
    size = std::max(size, 1);
    return engine::SpriteFactory::FromDistance(
        size, size, [icon](vec2 p) { return IconDistance(icon, p); }, Name(icon));
}

}  // namespace content
