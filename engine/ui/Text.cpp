/*
 * Keeps a text layout and its image in step with the component's settings and placement. Layout
 * and Draw both go through LayoutFor, which builds a request from the current fields and
 * recomputes only if it differs from the last one. Setters therefore need not clear the cache
 * themselves.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

TextLayoutRequest Text::Request(const UiPlacement& placement) const {
    TextLayoutRequest r;
    r.text = text_;
    r.font = font_;
    // Laid out at the size it appears on screen, so the pixels are crisp.
    r.pixelSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * placement.unitScale.y)));
    r.bestFitMinSize = std::max(
        1,
        static_cast<int>(std::lround(static_cast<float>(bestFitMinSize_) * placement.unitScale.y)));
    r.area = placement.screen.Size();
    r.wrap = wrap_;
    r.truncate = truncate_;
    r.bestFit = bestFit_;
    r.lineSpacing = lineSpacing_;
    r.alignment = alignment_;
    return r;
}

const TextLayoutResult& Text::LayoutFor(FontLibrary& fonts, const UiPlacement& placement) {
    TextLayoutRequest r = Request(placement);
    // The request holds the rectangle's size but not its position, so moving the text keeps the
    // layout and image.
    if (!laidOut_ || !(r == request_)) {
        layout_ = TextLayout::Compute(fonts, r);
        request_ = std::move(r);
        // The image shows the old lines, so it goes with the layout; Draw makes the next one.
        image_.reset();
        laidOut_ = true;
    }
    // Updated even when the layout is reused, because different scales can round to the same pixel
    // size.
    unitScale_ = placement.unitScale.y;
    return layout_;
}

const TextLayoutResult& Text::Layout() {
    UiSystem* ui = GetWorld().System<UiSystem>();
    if (!ui) return empty_;
    return LayoutFor(ui->Fonts(), RectTransform::PlacementOf(Object()));
}

float Text::ShownFontSize() {
    // Layout must run first, as it refreshes unitScale_. A size of 18 pixels at scale 1.5 is shown
    // as 12.
    const TextLayoutResult& l = Layout();
    return unitScale_ > 0 ? static_cast<float>(l.pixelSize) / unitScale_ : 0.0f;
}

void Text::Draw(UiDrawContext& context, const UiPlacement& placement) {
    if (!context.fonts) return;
    const TextLayoutResult& layout = LayoutFor(*context.fonts, placement);
    if (!context.mesh || !context.rasterise || layout.lines.empty()) return;
    if (!image_) image_ = TextLayout::Rasterise(*context.fonts, request_, layout);
    if (!image_) return;
    // Alignment counts twice: here for the block in the rectangle, and in Rasterise for each line
    // in the block.
    UiRect block = TextLayout::Place(placement.screen, layout.size, alignment_);
    context.mesh->AddRect(block.min, block.max, DrawColor(), image_);
}

}  // namespace engine
