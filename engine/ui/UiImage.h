#pragma once
// UiImage: a sprite, or a flat colour without one, filling the object's rectangle. Simple
// stretches the sprite; Sliced keeps the sprite's border unstretched (rounded panels);
// Filled shows the fill amount (0..1) of it: horizontally from the left or right,
// vertically from the bottom or top, or radially (360 degrees from the bottom, right, top
// or left edge, clockwise or not) for timers and health rings. An override sprite, when
// set, shows instead of the sprite (a button's selected look) and leaves it alone.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left or Right. Vertical: Bottom or Top. Radial: the edge it starts from.
    enum class FillOrigin { Left, Right, Bottom, Top };

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(const Sprite& sprite) { ChangeSprite(sprite_, sprite); }
    const Sprite& OverrideSprite() const { return overrideSprite_; }
    // An empty sprite clears the override.
    void SetOverrideSprite(const Sprite& sprite) { ChangeSprite(overrideSprite_, sprite); }
    // What is shown: the override when set, else the sprite.
    const Sprite& ActiveSprite() const {
        return overrideSprite_.IsSet() ? overrideSprite_ : sprite_;
    }

    Type GetType() const { return type_; }
    void SetType(Type type) { Change(type_, type); }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { Change(fillMethod_, method); }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { Change(fillOrigin_, origin); }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { Change(fillClockwise_, clockwise); }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Draw(UiDrawContext& context, const UiPlacement& placement) override;

private:
    // Sets a field; a new value is drawn before the next frame.
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        SetVerticesDirty();
    }
    void ChangeSprite(Sprite& field, const Sprite& value) {
        if (field == value && field.name == value.name) return;
        if (!(field == value)) SetVerticesDirty();
        field = value;
    }
    void DrawSliced(UiDrawContext& context, const UiPlacement& placement, const Sprite& sprite);
    void DrawFilled(UiDrawContext& context, const UiRect& rect, const Sprite& sprite);
    void DrawRadial(UiDrawContext& context, const UiRect& rect, const Sprite& sprite);

    Sprite sprite_;
    Sprite overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
