#include "engine/render/Overlay.h"

namespace engine {

glm::vec4 Overlay::SafeArea() const {
    const glm::vec2 size(screenSize_);
    const glm::vec4 inset(insets_.left, insets_.bottom, size.x - insets_.right,
                          size.y - insets_.top);
    const bool usable = insets_.left >= 0 && insets_.top >= 0 && insets_.right >= 0 &&
                        insets_.bottom >= 0 && inset.z - inset.x >= 1.0f &&
                        inset.w - inset.y >= 1.0f;
    return usable ? inset : glm::vec4(0.0f, 0.0f, size.x, size.y);
}

void Overlay::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, ImagePtr image,
                      glm::vec2 uvMin, glm::vec2 uvMax, OverlayClip clip) {
    // Image rows run from the top, screen y from the bottom: v flips.
    OverlayVertex bl{{min.x, min.y}, {uvMin.x, uvMax.y}, color};
    OverlayVertex br{{max.x, min.y}, {uvMax.x, uvMax.y}, color};
    OverlayVertex tr{{max.x, max.y}, {uvMax.x, uvMin.y}, color};
    OverlayVertex tl{{min.x, max.y}, {uvMin.x, uvMin.y}, color};
    meshes_.push_back(OverlayMesh{{bl, br, tr, bl, tr, tl}, std::move(image), clip});
}

}  // namespace engine
