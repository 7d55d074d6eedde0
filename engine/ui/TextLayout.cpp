/*
 * Turns a request into measured lines, then into one image and a position for it. Break does the
 * layout at a single size; Compute calls it once, or repeatedly to search for a best-fit size.
 * Rasterise must get the layout computed from the same request, since it takes the font and
 * alignment from one and the size and lines from the other. Place needs only the block's size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

// Column and Row rely on TextAlignment listing its values row by row in threes: LowerCenter is 7,
// so column 1 and row 2.
int Column(TextAlignment a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter counts once.
std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct Measure {
    Font* font;
    int pixelSize;
    float operator()(const std::string& s) const {
        if (font) return font->Width(s);
        // Without a font each code point is taken as half the pixel size wide: five at size 14
        // give 35.
        return 0.5f * static_cast<float>(pixelSize) * static_cast<float>(CodePoints(s));
    }
};

TextLayoutResult Break(FontLibrary& fonts, const TextLayoutRequest& r, int pixelSize) {
    TextLayoutResult out;
    Font* font = fonts.Get(r.font, pixelSize);
    Measure width{font, pixelSize};
    out.pixelSize = pixelSize;
    out.measured = font != nullptr;
    out.lineHeight =
        static_cast<float>(font ? font->LineHeight() : pixelSize * 6 / 5) * r.lineSpacing;

    // Empty text has no lines and size zero, but its line height and pixel size are already filled
    // in.
    if (r.text.empty()) return out;
    auto push = [&](std::string line) {
        // Measured before the move below empties the string. Both vectors grow together, so their
        // indices match.
        out.lineWidths.push_back(width(line));
        out.lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    // The <= lets a trailing newline produce a last empty line: "a\n" gives "a" and "".
    while (start <= r.text.size()) {
        std::size_t end = r.text.find('\n', start);
        if (end == std::string::npos) end = r.text.size();
        std::string paragraph = r.text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        // A width of zero or less means no limit, so the paragraph stays whole.
        if (!r.wrap || r.area.x <= 0.0f || width(paragraph) <= r.area.x) {
            push(paragraph);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', i);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(i, space - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // An empty line takes its word whatever the width, which keeps the loop from
                // pushing empty lines before a long word. With width 50, spaces of 5 and words of
                // 30, 15 and 20, the first two fill the line exactly and the third starts the
                // next.
                if (line.empty() || width(candidate) <= r.area.x) {
                    line = std::move(candidate);
                } else {
                    push(std::move(line));
                    line = std::move(word);
                }
                i = space + 1;
            }
            push(std::move(line));
        }
        start = end + 1;
    }
    if (r.truncate && r.area.y > 0.0f) {
        // The small addition stops rounding error from losing a line when the height is an exact
        // multiple, such as 2.9999 for 3.
        std::size_t fit =
            static_cast<std::size_t>(std::max(1.0f, std::floor(r.area.y / out.lineHeight + 1e-3f)));
        if (out.lines.size() > fit) {
            out.lines.resize(fit);
            out.lineWidths.resize(fit);
        }
    }
    // Measured after truncation, so dropped lines do not widen the block. Rounding up leaves room
    // for a partly covered last pixel.
    float widest = 0.0f;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    out.size = {std::ceil(widest),
                std::ceil(out.lineHeight * static_cast<float>(out.lines.size()))};
    return out;
}

bool Fits(const TextLayoutRequest& r, const TextLayoutResult& layout, std::size_t allLines) {
    if (layout.lines.size() < allLines) return false;  // something was truncated
    if (r.area.y > 0.0f &&
        layout.lineHeight * static_cast<float>(layout.lines.size()) > r.area.y + 0.5f)
        return false;
    // Catches a single word wider than the area, which Break leaves whole, so best fit shrinks for
    // it too.
    if (r.area.x > 0.0f && layout.size.x > r.area.x + 0.5f) return false;
    return true;
}

}  // namespace

TextLayoutResult TextLayout::Compute(FontLibrary& fonts, const TextLayoutRequest& r) {
    if (!r.bestFit) return Break(fonts, r, r.pixelSize);
    // Largest size in [min, size] that fits, by bisection; the minimum when none does.
    TextLayoutRequest untruncated = r;
    // A truncated layout would hide the overflow in height that the search has to see.
    untruncated.truncate = false;
    auto fitsAt = [&](int size) {
        TextLayoutResult all = Break(fonts, untruncated, size);
        return Fits(r, all, all.lines.size());
    };
    // A minimum above the requested size is lowered to it, leaving nothing to search.
    int lo = std::min(r.bestFitMinSize, r.pixelSize), hi = r.pixelSize;
    if (fitsAt(hi)) return Break(fonts, r, hi);
    // hi is known not to fit; lo fits or is the minimum. From 10 to 20 with 13 the largest that
    // fits, it tries 15, 12, 13 and 14, then stops at lo = 13.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        (fitsAt(mid) ? lo : hi) = mid;
    }
    // Uses the original request, so text too tall even at the minimum is still truncated if asked.
    return Break(fonts, r, lo);
}

std::shared_ptr<Image> TextLayout::Rasterise(FontLibrary& fonts, const TextLayoutRequest& r,
                                             const TextLayoutResult& layout) {
    if (layout.lines.empty() || layout.size.x < 1.0f || layout.size.y < 1.0f) return nullptr;
    // The layout's size, not the request's, because best fit may have chosen a smaller one.
    Font* font = fonts.Get(r.font, layout.pixelSize);
    if (!font) return nullptr;
    const int width = static_cast<int>(layout.size.x);
    const int height = static_cast<int>(layout.size.y);
    auto block = std::make_shared<Image>(width, height, glm::u8vec4(255, 255, 255, 0));
    std::vector<std::uint8_t>& out = block->MutablePixels();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        std::shared_ptr<Image> line = font->Render(layout.lines[i]);
        if (!line) continue;
        // In a block 100 wide, a line image of 61 leaves 39: it starts at 19 when centred and 39
        // when right-aligned. An image wider than the block makes this negative, and the bounds
        // checks below crop it.
        float slack = static_cast<float>(width) - static_cast<float>(line->Width());
        int x0 =
            Column(r.alignment) == 0
                ? 0
                : static_cast<int>(std::floor(slack * (Column(r.alignment) == 1 ? 0.5f : 1.0f)));
        int y0 = static_cast<int>(std::floor(layout.lineHeight * static_cast<float>(i)));
        const std::vector<std::uint8_t>& src = line->Pixels();
        for (int y = 0; y < line->Height(); ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < line->Width(); ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= width) continue;
                std::uint8_t a =
                    src[(static_cast<std::size_t>(y) * static_cast<std::size_t>(line->Width()) +
                         static_cast<std::size_t>(x)) *
                            4 +
                        3];
                std::uint8_t& dst =
                    out[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(tx)) *
                            4 +
                        3];
                dst = std::max(dst, a);  // lines may overlap with tight spacing
            }
        }
    }
    return block;
}

UiRect TextLayout::Place(const UiRect& rect, glm::vec2 size, TextAlignment alignment) {
    float x = rect.min.x;
    if (Column(alignment) == 1) x = rect.Center().x - size.x * 0.5f;
    if (Column(alignment) == 2) x = rect.max.x - size.x;
    // Screen y grows upwards, so the top is max.y. For a rectangle from 0 to 100 and a block 30
    // high, min.y is 70 for upper, 35 for middle and 0 for lower.
    float y = rect.max.y - size.y;
    if (Row(alignment) == 1) y = rect.Center().y - size.y * 0.5f;
    if (Row(alignment) == 2) y = rect.min.y;
    glm::vec2 min(std::round(x), std::round(y));
    return {min, min + size};
}

}  // namespace engine
