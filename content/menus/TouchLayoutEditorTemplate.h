#pragma once
// TouchLayoutEditorTemplate: the touch layout editor ("Menus/TouchLayoutEditor", root
// tagged "TouchLayoutEditor", TouchLayoutEditorListener) over the settings panel. The
// whole screen is the phone's play screen: one disc per control of play's layout
// ("Layout Fire Button", ...), the HUD's readouts faintly where they sit (health, weapon,
// ammo, hostages, objective, map), the move stick's area on its side, and in the middle a
// small panel with the chosen control's size and opacity sliders, the message line and
// the buttons ("LayoutMirrorButton", "LayoutResetButton", "LayoutCancelButton",
// "LayoutSaveButton"). The discs lie over the panel, so none is ever hidden.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class TouchLayoutEditorTemplate {
public:
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
