#pragma once
// ModeDescription: the mode description panel of the mode menu. Created with the menu, it
// makes the mission campaign the default mode; it refreshes its text whenever it is
// enabled (the mode menu calls Refresh when it is already shown) and shows the loadout
// once, before its first frame.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class ModeDescription : public engine::Component {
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

    engine::Handle<engine::Text> bonusCashText;  // nothing writes it
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::UiImage> primaryImage, secondaryImage;
    engine::Handle<engine::Text> primaryWeaponText, secondaryWeaponText;
    int currentChapter = 0;  // Constants::selectedMode - 1, despite the name
    int primaryWeapon = 0, secondaryWeapon = 0;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;

    void Refresh();
};

}  // namespace game
