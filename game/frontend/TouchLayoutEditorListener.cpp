/*
 * Edits a working copy of the touch layout and redraws the editor from it. Input from the discs,
 * sliders and buttons changes layout_ first; where the layout reports a Fit, that goes to the
 * message line, and Show then brings the discs, stick area, sliders and texts in line with layout_
 * and chosen_. Finger positions arrive in screen pixels and are turned into canvas units before
 * they reach the layout. Save stores the copy only if it is valid for the current canvas size.
 */
#include "game/frontend/TouchLayoutEditorListener.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/touch/TouchLayoutSlot.h"
#include "game/core/AudioManager.h"
#include "game/core/ControlSettings.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"
#include "game/frontend/ControlsMenuListener.h"
#include "game/player/PlayerControls.h"

namespace game {

namespace {

using framework::TouchLayout;

constexpr glm::vec3 kChosen{0.96f, 0.65f, 0.2f};
constexpr glm::vec3 kOther{0.55f, 0.6f, 0.62f};
constexpr float kMinOpacity = 0.1f;

// Rounds to the nearest whole percent, so 0.256 reads "26%" where a plain cast would give 25.
std::string Percent(float fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

}  // namespace

std::string TouchLayoutEditorListener::Caption(const std::string& control) {
    std::string caption = control;
    const std::string suffix = " Button";
    // The strict comparison keeps a control named just " Button" from ending up with an empty
    // caption.
    if (caption.size() > suffix.size() && caption.ends_with(suffix))
        caption.resize(caption.size() - suffix.size());
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return caption;
}

void TouchLayoutEditorListener::Start() {
    layout_ = ControlSettings::LoadLayout(ProgressStore::Of(*this), builtLayout);
    // An empty layout chooses the empty name; Show then finds no such control and leaves the
    // sliders and their texts alone.
    Choose(layout_.controls.empty() ? std::string() : layout_.controls.front().name);
    if (engine::Text* text = messageText.Get()) text->SetText(kHint);
}

glm::vec2 TouchLayoutEditorListener::CanvasSize() const {
    const auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->Size() : glm::vec2(1280.0f, 720.0f);
}

glm::vec2 TouchLayoutEditorListener::ToCanvas(glm::vec2 screen) const {
    const auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    if (!canvas) return screen;
    // Moves the origin to the safe area's corner, then undoes the canvas scale: with the corner at
    // (100, 0) and a scale of 2, pixel (300, 200) becomes (100, 100).
    return (screen - canvas->SafeRect().min) / canvas->ScaleFactor();
}

void TouchLayoutEditorListener::Grab(const std::string& control, glm::vec2 screen) {
    Choose(control);
    // Remembers how far the centre lies from the finger, so that the control does not jump under
    // it: centre (200, 100) and finger (190, 90) give (10, 10), which DragTo adds to each new
    // finger position.
    if (const TouchLayout::Control* c = layout_.Find(control))
        grab_ = layout_.Centre(*c, CanvasSize()) - ToCanvas(screen);
}

void TouchLayoutEditorListener::DragTo(const std::string& control, glm::vec2 screen) {
    // A move on a disc that is not the chosen one grabs it first; otherwise the offset of the
    // previously chosen control would be applied to this one.
    if (control != chosen_) Grab(control, screen);
    Say(layout_.Move(control, ToCanvas(screen) + grab_, CanvasSize()));
    Show();
}

void TouchLayoutEditorListener::SetSize(float sliderValue) {
    // Maps a slider value of 0 to 1 linearly onto kMinSize to kMaxSize; Show applies the inverse
    // to place the slider.
    const float size =
        TouchLayout::kMinSize + sliderValue * (TouchLayout::kMaxSize - TouchLayout::kMinSize);
    Say(layout_.Resize(chosen_, size, CanvasSize()));
    Show();
}

void TouchLayoutEditorListener::SetOpacity(float sliderValue) {
    // The slider's zero end is kMinOpacity, so a control cannot be made fully invisible from here:
    // 0.5 gives 0.1 + 0.5 * 0.9 = 0.55.
    layout_.SetOpacity(chosen_, kMinOpacity + sliderValue * (1.0f - kMinOpacity));
    Show();
}

void TouchLayoutEditorListener::Mirror() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    layout_.Mirror();
    // Free blanks the message line, so a warning about an earlier drag does not outlast the
    // change.
    Say(TouchLayout::Fit::Free);
    Show();
}

void TouchLayoutEditorListener::Reset() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    layout_ = builtLayout;
    Say(TouchLayout::Fit::Free);
    Show();
}

void TouchLayoutEditorListener::Save() {
    // Only a layout loaded from another screen's shape can be wrong here; the edits keep it
    // sound.
    if (!layout_.Valid(CanvasSize())) {
        AudioManager::PlaySound(SoundNames::Back);
        if (engine::Text* text = messageText.Get()) text->SetText(kInvalid);
        return;
    }
    AudioManager::PlaySound(SoundNames::ButtonClick);
    ControlSettings::SaveLayout(ProgressStore::Of(*this), layout_);
    PlayerControls::ApplyAll(GetWorld());
    for (ControlsMenuListener* page : GetWorld().FindObjectsOfType<ControlsMenuListener>())
        page->Show();
    Close();
}

void TouchLayoutEditorListener::Cancel() {
    AudioManager::PlaySound(SoundNames::Back);
    Close();
}

void TouchLayoutEditorListener::Close() {
    GetWorld().Destroy(GetWorld().FindWithTag(kTag));
}

void TouchLayoutEditorListener::Choose(const std::string& control) {
    chosen_ = control;
    if (engine::Text* text = chosenText.Get()) text->SetText(Caption(control));
    Show();
}

void TouchLayoutEditorListener::Say(TouchLayout::Fit fit) {
    engine::Text* text = messageText.Get();
    if (!text) return;
    switch (fit) {
        case TouchLayout::Fit::Crowded:
            text->SetText(kCrowded);
            break;
        case TouchLayout::Fit::Edge:
            text->SetText(kEdge);
            break;
        case TouchLayout::Fit::Free:
            text->SetText("");
            break;
    }
}

void TouchLayoutEditorListener::Show() {
    std::vector<framework::TouchLayoutSlot*> slots;
    for (const auto& handle : discs) {
        framework::TouchLayoutSlot* slot = handle.Get();
        if (!slot) continue;
        slots.push_back(slot);
        if (auto* image = slot->Object().GetComponent<engine::UiImage>()) {
            // Only the colour marks the choice; the image's current alpha is passed back
            // unchanged.
            const glm::vec3 rgb = slot->control == chosen_ ? kChosen : kOther;
            image->SetColor({rgb, image->Color().a});
        }
    }
    layout_.ApplyTo(nullptr, slots);
    if (engine::RectTransform* area = stickArea.Get()) {
        // The area is 0.35 of its parent's width on either side: 0.65 to 1.0 on the right, 0 to
        // 0.35 on the left.
        const float from = layout_.stickOnRight ? 0.65f : 0.0f;
        area->SetAnchors({from, 0.0f}, {from + 0.35f, 0.55f});
    }
    if (const TouchLayout::Control* c = layout_.Find(chosen_)) {
        const float size =
            (c->size - TouchLayout::kMinSize) / (TouchLayout::kMaxSize - TouchLayout::kMinSize);
        const float opacity = (c->opacity - kMinOpacity) / (1.0f - kMinOpacity);
        // Set without notifying, because a notification would run SetSize or SetOpacity, which
        // call Show again and would write the slider's value back into the layout.
        if (engine::Slider* slider = sizeSlider.Get()) slider->SetValueWithoutNotify(size);
        if (engine::Slider* slider = opacitySlider.Get()) slider->SetValueWithoutNotify(opacity);
        if (engine::Text* text = sizeText.Get())
            text->SetText(std::to_string(static_cast<int>(std::lround(c->size))));
        if (engine::Text* text = opacityText.Get()) text->SetText(Percent(c->opacity));
    }
}

}  // namespace game
