#pragma once
// MenuStyle: the colours and sizes every menu screen shares, so the screens look alike:
// dark olive panels, amber for what matters (titles' rule, main buttons, cash), white text.
#include <glm/vec4.hpp>

namespace content {

class MenuStyle {
public:
    static constexpr glm::vec4 kBackdropTop{0.17f, 0.21f, 0.17f, 1.0f};
    static constexpr glm::vec4 kBackdropBottom{0.04f, 0.05f, 0.05f, 1.0f};
    static constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.08f, 0.9f};
    static constexpr glm::vec4 kPanelLight{0.14f, 0.17f, 0.15f, 0.95f};
    static constexpr glm::vec4 kModal{0.09f, 0.11f, 0.1f, 0.99f};  // a box over another screen
    static constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
    static constexpr glm::vec4 kAccent{0.96f, 0.65f, 0.2f, 1.0f};
    static constexpr glm::vec4 kSecondary{0.24f, 0.29f, 0.31f, 1.0f};
    static constexpr glm::vec4 kDanger{0.74f, 0.2f, 0.17f, 1.0f};
    static constexpr glm::vec4 kSelected{0.36f, 0.72f, 0.32f, 1.0f};
    static constexpr glm::vec4 kText{0.95f, 0.95f, 0.92f, 1.0f};
    static constexpr glm::vec4 kMuted{0.66f, 0.69f, 0.64f, 1.0f};
    static constexpr glm::vec4 kInk{0.08f, 0.08f, 0.07f, 1.0f};  // text on amber
    static constexpr glm::vec4 kLocked{0.3f, 0.3f, 0.3f, 1.0f};

    static constexpr int kTitleSize = 46;
    static constexpr int kHeadingSize = 30;
    static constexpr int kButtonTextSize = 26;
    static constexpr int kBodySize = 20;
    static constexpr int kSmallSize = 16;
};

}  // namespace content
