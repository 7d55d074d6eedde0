#pragma once
// UiPlacement: where a RectTransform lands on the screen: its rectangle in screen pixels
// and how many pixels one of its own units is (the canvas scale times every scale of the
// objects above it). Parents are placed before children; see RectTransform::PlaceChild.
#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

struct UiPlacement {
    UiRect screen;
    glm::vec2 unitScale{1.0f};
    friend bool operator==(const UiPlacement&, const UiPlacement&) = default;
};

}  // namespace engine
