#pragma once
// TouchInput: the on-screen controls of play: a floating move stick at the bottom left,
// a look area over the right of the screen, and thumb buttons: fire (right, and a second
// one above the stick for the left thumb), aim, jump, crouch, reload, grenade, weapon
// switch and use. They feed the same named axes and buttons the keyboard and mouse feed on
// desktop (engine::Input's bindings plus the ones PlayerInput defines), so the player's
// code reads one set of names. The layout is in canvas units of 1280x720, which the Canvas
// scales to the screen; thumbs reach every button from the screen's lower corners.
//
// Build() makes the whole layout under a new Canvas. Hooks: OnEnable and OnDisable (a
// finger stops acting as the mouse while the controls are up, so the stick never turns
// the view).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/touch/TouchLayout.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace framework {

class TouchButton;
class TouchLookPad;
class TouchStick;

class TouchInput : public engine::Component {
public:
    engine::Handle<TouchStick> stick;
    engine::Handle<TouchLookPad> lookPad;

    void OnEnable() override;
    void OnDisable() override;

    // The controls on a canvas object named "Touch Controls"; returns its root.
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent = nullptr);
    // The layout Build makes, without building it (for a layout editor away from play).
    static TouchLayout BuiltLayout();
    // The button of the layout that holds `buttonName`, or nullptr.
    TouchButton* ButtonFor(const std::string& buttonName) const;
};

}  // namespace framework
