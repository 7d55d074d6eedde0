/*
 * Checks that a slider keeps its value within 0 to 1, reports changes and follows the pointer.
 * Each test builds a VolumeSlider, drives it by setter or by touch, then compares the value with
 * the list of notifications its handler recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;
using testing_support::UiDriver;
using ui_test::UiScene;

namespace {

struct VolumeSlider {
    UiScene s;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> heard;

    VolumeSlider() {
        // 400 wide from x 440 to 840, at y 360.
        SceneObject& o = s.Panel("Volume", {640, 360}, {400, 40});
        slider = &o.AddComponent<Slider>();
        SceneObject& f = s.Panel("Fill", {0, 0}, {0, 0}, &o);
        fill = f.GetComponent<RectTransform>();
        fill->SetAnchors({0, 0}, {0, 1});
        f.GetComponent<UiImage>()->SetRaycastTarget(false);
        slider->SetFillRect(fill);
        // The handler holds this, so a VolumeSlider must stay where it was built; a copy would
        // still report to the original.
        slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
    }
};

}  // namespace

TEST(Slider, SetValueClampsAndTellsHandlersOnlyOfChanges) {
    VolumeSlider v;
    v.slider->SetValue(0.25f);
    v.slider->SetValue(0.25f);
    v.slider->SetValue(3.0f);
    v.slider->SetValueWithoutNotify(0.5f);
    // The repeated 0.25 is silent, 3.0 arrives as 1.0, and the last setter moves the value
    // unheard.
    EXPECT_EQ(v.heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(v.slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(v.fill->AnchorMax().x, 0.5f) << "the fill follows the value";
}

TEST(Slider, PressingAndDraggingSetTheValueFromThePointer) {
    VolumeSlider v;
    v.s.Down({540, 360});
    // (540 - 440) / 400 = 0.25.
    EXPECT_FLOAT_EQ(v.slider->Value(), 0.25f);
    v.s.Move({740, 365});  // no threshold: follows at once
    EXPECT_FLOAT_EQ(v.slider->Value(), 0.75f);
    v.s.Move({2000, 360});
    EXPECT_FLOAT_EQ(v.slider->Value(), 1.0f);
    v.s.Up();
    EXPECT_EQ(v.heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    v.slider->SetInteractable(false);
    UiDriver::Drag(v.s.t, {540, 360}, {600, 360});
    EXPECT_FLOAT_EQ(v.slider->Value(), 1.0f);
}
