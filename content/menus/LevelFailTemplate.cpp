/*
 * Fills in a MissionEndScreen::Layout for a lost mission and lets MissionEndScreen::Build make the
 * screen, with LevelFailMenuScript handling Menu and Restart.
 */
#include "content/menus/LevelFailTemplate.h"

#include "content/menus/MissionEndScreen.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "game/mission/LevelFailMenuScript.h"

namespace content {

engine::SceneObject& LevelFailTemplate::Build(engine::World& world, engine::SceneObject* parent) {
    using game::LevelFailMenuScript;

    // The two buttons span x -240 to -20 and 20 to 240, centred in the 700 wide box. Restart has
    // the Primary style here, which the clear screen gives to Next.
    const MissionEndScreen::Layout layout{.rootName = "LevelFailMenu",
                                          .tag = "FailedMenu",
                                          .prefix = "Fail",
                                          .boxSize = {700.0f, 400.0f},
                                          .title = "MISSION FAILED",
                                          .titleY = 45.0f,
                                          .titleSize = MenuStyle::kTitleSize - 2,
                                          .line = "You were taken down. Regroup and go again.",
                                          .lineY = -25.0f,
                                          .lineWidth = 620.0f,
                                          .buttonsY = -125.0f,
                                          .menuButton = {-130.0f, 220.0f},
                                          .restartButton = {130.0f, 220.0f},
                                          .restartStyle = MenuKit::ButtonStyle::Primary};
    return MissionEndScreen::Build<LevelFailMenuScript>(
        world, parent, layout, [&world](engine::SceneObject& box, LevelFailMenuScript&) {
            // Build passes the script to every callback; it stays unnamed here because the cross
            // needs nothing from it. At y 130 and size 72 the cross reaches down to 94, above the
            // title's middle at 45.
            MenuKit::Icon(world, box, "Cross", content::Icon::Close, {0.0f, 130.0f}, 72.0f,
                          MenuStyle::kDanger);
        });
}

}  // namespace content
