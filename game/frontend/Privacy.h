#pragma once
// Privacy: the one-time privacy notice, on the notice's panel. Each time the panel is
// enabled it hides itself if the notice was shown before (the stored text "PrivacyCheck"),
// else it records that it has been shown and stays. So the notice shows once per install.
// Hook: OnEnable. Close (its button) hides it.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class Privacy : public engine::Component {
public:
    static constexpr std::string_view kShown = "true";

    void OnEnable() override;
    void Close();
};

}  // namespace game
