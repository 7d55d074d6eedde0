#pragma once
// MinimapMarker: puts its object on the HUD's minimap (MinimapWidget) as a dot of its
// kind's colour. Removal is immediate (gone from the next drawing on, even in this frame)
// or at the end of the frame; either way the marker component is then destroyed. Hide()
// and Show() keep it but take it off the map for a while (a pickup collected, a body
// hidden).
//
// Hooks: OnEnable and OnDisable (joins and leaves the world's MinimapMarkers, which the
// widget reads when it draws). No frame hooks.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace framework {

template <class T>
class WorldList;

class MinimapMarker : public engine::Component {
public:
    enum class Kind { Enemy, Target, Hostage, Pickup, Friend, Goal };

    Kind kind = Kind::Enemy;
    bool visible = true;
    float size = 1.0f;  // dot size factor

    void OnEnable() override;
    void OnDisable() override;

    void RemoveMarker(bool immediate);
    void Hide() { visible = false; }
    void Show() { visible = true; }

    // Whether the widget draws it now.
    bool Shown() const { return visible && !removed_ && IsActiveAndEnabled(); }
    bool Removed() const { return removed_; }

    static glm::vec4 ColorOf(Kind kind);

private:
    friend class WorldList<MinimapMarker>;
    engine::Routine RemoveAtEndOfFrame();
    bool removed_ = false;
    int listIndex_ = -1;  // in MinimapMarkers, while enabled
};

}  // namespace framework
