/*
 * Describes the won-mission screen as a MissionEndScreen::Layout and hands it to
 * MissionEndScreen::Build, which makes the frame with its Menu and Restart buttons. The callback
 * adds what only this screen has: the stars, the bonus row and Next. Build calls it once the
 * script is on the root, so the callback can store pointers in the script and bind Next to it.
 */
#include "content/menus/LevelClearTemplate.h"

#include "content/menus/MissionEndScreen.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelClearMenuScript.h"

namespace content {

engine::SceneObject& LevelClearTemplate::Build(engine::World& world, engine::SceneObject* parent) {
    using engine::SpriteFactory;
    using engine::TextAlignment;
    using game::LevelClearMenuScript;

    // The second number of each button pair is a width, not a y. Menu spans x -340 to -140,
    // Restart -110 to 110 and the Next button below 140 to 340, which leaves gaps of 30 between
    // them.
    const MissionEndScreen::Layout layout{.rootName = "LevelClearMenu",
                                          .tag = "ClearMenu",
                                          .prefix = "Clear",
                                          .boxSize = {760.0f, 480.0f},
                                          .title = "MISSION ACCOMPLISHED",
                                          .titleY = 90.0f,
                                          .titleSize = MenuStyle::kTitleSize - 4,
                                          .line = "The area is secure. Well done, commando.",
                                          .lineY = 20.0f,
                                          .lineWidth = 680.0f,
                                          .buttonsY = -170.0f,
                                          .menuButton = {-240.0f, 200.0f},
                                          .restartButton = {0.0f, 220.0f},
                                          .restartStyle = MenuKit::ButtonStyle::Secondary};
    return MissionEndScreen::Build<LevelClearMenuScript>(
        world, parent, layout, [&world](engine::SceneObject& box, LevelClearMenuScript& screen) {
            // i runs -1, 0, 1, giving stars at x -110, 0 and 110. The middle one sits 15 higher
            // and is 84 in size against 64.
            for (int i = -1; i <= 1; ++i) {
                MenuKit::Icon(world, box, "Star", content::Icon::Star,
                              {110.0f * static_cast<float>(i), i == 0 ? 180.0f : 165.0f},
                              i == 0 ? 84.0f : 64.0f, MenuStyle::kAccent);
            }
            engine::SceneObject& bonus = MenuKit::Panel(world, box, "Bonus", {0.0f, -55.0f},
                                                        {340.0f, 74.0f}, MenuStyle::kPanelLight);
            MenuKit::Label(world, bonus, "Caption", "BONUS", {-110.0f, 0.0f}, {100.0f, 30.0f},
                           MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kMuted,
                           true);
            MenuKit::Coin(world, bonus, {-20.0f, 0.0f}, 38.0f);
            screen.bonusCashText =
                &MenuKit::Label(world, bonus, "BonusCash", "0", {80.0f, 0.0f}, {150.0f, 50.0f}, 34,
                                TextAlignment::MiddleRight, MenuStyle::kAccent, true);
            // Next is not part of the layout: it repeats buttonsY (-170) and the shared button
            // height (66) by hand, so a change to either has to be made here too or the row
            // breaks.
            engine::Button& next =
                MenuKit::Button(world, box, "ClearNextButton", "NEXT", {240.0f, -170.0f},
                                {200.0f, 66.0f}, MenuKit::ButtonStyle::Primary);
            next.onClick.Add(&screen, &LevelClearMenuScript::Next);
            screen.nextButton = &next.Object();
        });
}

}  // namespace content
