#pragma once
// ModeDescription: the mode description panel of the mode menu, describing
// Constants::selectedMode. Created with the menu (OnCreate), it registers itself and makes
// the mission campaign the default mode; refreshing its text and showing the loadout are
// DescriptionPanel's.
#include <array>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/core/Constants.h"
#include "game/frontend/DescriptionPanel.h"

namespace game {

class ModeDescription : public DescriptionPanel {
public:
    static inline engine::Handle<ModeDescription> Instance;
    // Mode n at index n - 1. The apostrophes are U+2019.
    static constexpr std::array<std::string_view, 3> description = {
        "Mission Mode! In the mission mode you get to test your skills in a constantly increasing "
        "difficulty settings. Keep your focus at all times in order to combat enemies that get "
        "nastier with every mission. From killing to saving hostages and to destroying military "
        "assets, you will be thrilled by the lifelike comeback from enemys\u2019 as you advance "
        "in missions.",
        "Challenge yourself inside the enemy\u2019s territory after the war against enemy! Train "
        "your gun shooter skills as a survivor in frontline fighting for your survival. Enhance "
        "your arsenal of ammunition and weapons by killing your enemy with knife. Be the sniper "
        "hunter by making headshots from far away from enemy. Use the best guns and rifles to "
        "survive through this territory full of enemy.",
        "Supply yourself with a huge real arsenal. you are going for the rouge mission and "
        "equpied with highly advance weaponry, visionary technology. Face the battlefield from "
        "different perspectives. Alternate among your mercenaries in no time possible, find the "
        "ultimate combination to win this mission of getting back ATOMIC BOMB trigger from enemy "
        "in an ultimate killing battle. You are all alone.",
    };

    ModeDescription() : DescriptionPanel(Constants::selectedMode, description) {}

    void OnCreate() override;
};

}  // namespace game
