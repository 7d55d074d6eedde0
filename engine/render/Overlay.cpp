#include "engine/render/Overlay.h"

namespace engine {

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
