#pragma once
// HudTemplate: the in-mission HUD, "HUD/HudMenu": a canvas over the player's screen and
// touch controls, its root tagged "HudMenu" with the HudMenuListener. Laid out for a phone
// in landscape (canvas units of 1280x720), around the touch controls of the player rig:
//   top left     the health bar (ImageHealthScript) and the weapon picture ("WeaponImage")
//   top centre   "PauseButton" and "MoreOptionsButton"
//   top right    the minimap, left of the rig's weapon-switch button
//   right        "UseGrenadeButton" / "BuyGrenadeButton" where the rig's grenade button
//                sat, and "UseMedikitButton" / "BuyMedikitButton" above the reload
//                button; a use button shows the count left ("GrenadeCount",
//                "MedikitCount")
//   centre       the message panel ("DialogPanel", hidden) and the heal glow ("HealEffect")
// The crosshair and the move, look and fire controls are the player rig's. The round
// buttons (grenade, medikit, pause, more options) are TouchLayoutSlots: the player's touch
// layout places them with the rig's controls, as "Grenade Button" (the rig's own is
// hidden), "Medikit Button", "Pause Button" and "More Button".
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/touch/TouchLayout.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace game {
class HudMenuListener;
}

namespace content {

class HudTemplate {
public:
    static constexpr const char* kPath = "HUD/HudMenu";

    static void Register(engine::World& world);
    static engine::SceneObject& Build(engine::World& world, engine::SceneObject* parent);
    // The layout of a mission's touch controls and HUD buttons as built, without building
    // them (for the layout editor, opened from the menus too).
    static framework::TouchLayout BuiltLayout();
    // A readout's place (Place: pivot at its anchor), for the layout editor to show what
    // the controls should leave clear.
    struct Readout {
        const char* name;   // the object
        const char* label;  // as the editor shows it
        glm::vec2 anchor;
        glm::vec2 position;
        glm::vec2 size;
    };
    static const std::vector<Readout>& Readouts();
    // Marks `button` as the layout's `control`; the twins share its place.
    static void LayoutSlot(engine::SceneObject& button, std::string control,
                           std::initializer_list<engine::SceneObject*> twins = {});
    // Fits the player rig's touch controls to the HUD: the HUD's grenade button, which
    // counts and turns into the shop's, takes the place of the rig's own.
    static void FitTouchControls(engine::SceneObject& playerRig);

    // --- pieces other play HUDs share, laid out the same way ---
    // The health bar at the top left (ImageHealthScript).
    static void HealthBar(engine::World& world, engine::SceneObject& root);
    // "PauseButton", `fromTopCentre` of the screen's top edge, bound to the HUD's pause.
    static void PauseButton(engine::World& world, engine::SceneObject& root,
                            game::HudMenuListener& hud, glm::vec2 fromTopCentre);
    // A round thumb-sized disc at `centre` from the screen's bottom-right corner, like the
    // touch controls' buttons: add a Button or a TouchButton to it.
    static engine::SceneObject& ThumbDisc(engine::World& world, engine::SceneObject& parent,
                                          std::string name, glm::vec2 centre, glm::vec4 color);
    // The count badge at a thumb button's upper right; returns its text, named `name`.
    static engine::Text& CountBadge(engine::World& world, engine::SceneObject& button,
                                    std::string name);
};

}  // namespace content
