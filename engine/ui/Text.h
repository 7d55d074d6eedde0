#pragma once
// Text: a string drawn in the object's rectangle with a named font (FontLibrary), a size in
// canvas units, a colour, an alignment, wrapping between words, truncation of lines that
// do not fit, and optional best fit (shrink down to a minimum size until it fits). The
// layout is computed with the real font even headless, and kept: Lines() is what the
// screen shows. The rasterised image is cached until the layout changes, and only made
// when something draws the Overlay. Not a raycast target unless asked, so a label over a
// button leaves the button pressable.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    // Assigned in place: setting the text a frame already shows costs a comparison.
    void SetText(std::string_view text) {
        if (text == text_) return;
        text_.assign(text);
        SetVerticesDirty();
    }
    const std::string& FontName() const { return font_; }
    void SetFont(std::string_view name) {
        if (name == font_) return;
        font_.assign(name);
        SetVerticesDirty();
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { Change(fontSize_, size > 0 ? size : 1); }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { Change(alignment_, alignment); }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { Change(wrap_, wrap); }
    bool Truncate() const { return truncate_; }
    void SetTruncate(bool truncate) { Change(truncate_, truncate); }
    bool BestFit() const { return bestFit_; }
    // Shrinks from FontSize() down to at most minSize.
    void SetBestFit(bool on, int minSize = 10) {
        Change(bestFit_, on);
        Change(bestFitMinSize_, minSize > 0 ? minSize : 1);
    }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { Change(lineSpacing_, spacing > 0 ? spacing : 1.0f); }

    // The layout for the object's current rectangle, computed now if stale.
    const TextLayoutResult& Layout();
    const std::vector<std::string>& Lines() { return Layout().lines; }
    // The size shown, in canvas units (after best fit).
    float ShownFontSize();

    void Draw(UiDrawContext& context, const UiPlacement& placement) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }
    TextLayoutRequest Request(const UiPlacement& placement) const;
    const TextLayoutResult& LayoutFor(FontLibrary& fonts, const UiPlacement& placement);

    std::string text_;
    std::string font_ = FontLibrary::kSans;
    int fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool wrap_ = true;
    bool truncate_ = true;
    bool bestFit_ = false;
    int bestFitMinSize_ = 10;
    float lineSpacing_ = 1.0f;

    bool laidOut_ = false;
    TextLayoutRequest request_;
    TextLayoutResult layout_;
    float unitScale_ = 1.0f;
    std::shared_ptr<Image> image_;  // of layout_, when rasterised
    TextLayoutResult empty_;
};

}  // namespace engine
