#pragma once
// MissionsPanelScript: the mission details panel of the mode menu: the chosen mission's
// text, its cash bonus and the loadout. It refreshes whenever it is enabled, and the mode
// menu calls Refresh when the panel is already shown. The mission texts and bonuses are
// constant class-wide data, so the clear screen reads the bonus after the menu is gone.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class MissionsPanelScript : public engine::Component {
public:
    static inline engine::Handle<MissionsPanelScript> Instance;
    // Mission n at index n - 1. The apostrophes are U+2019.
    static constexpr std::array<std::string_view, 20> description = {
        "Hi commando! You have entered the enemy site. go get all enemy personnel.",
        "Commando you have done astonishing job! Now move to the next military base and make "
        "your best headshots.",
        "Nice job commander! Do you remember you tough training? Well, commando, now is the time "
        "to threshold of wiping out terrorists.",
        "You proved yourself! We are giving you an opportunity of fighting in highly tough and "
        "challenging territory of terrorists. Do you job done!",
        "Commander you are highly motivated and trained but make you sure you want to do this "
        "dangerous mission. Be careful commander!",
        "Commando! This is highly covert mission to take down enemy. Military cannot afford your "
        "getting killed.",
        "Well done! Commander you have proved yourself one-man army. Now eliminate the leftover "
        "highly advanced soldiers.",
        "Enemy are equipped with advanced weaponry and highly advance visionary. Revise your "
        "training and make best of your headcounts.",
        "Enemy are coming! You can abort mission and come back are be daring and do whatever it "
        "takes to come over these enemy.",
        "Commander you did splendid job! Now there is task of getting into enemy\u2019s military "
        "base. But make sure now enemy is breathing there.",
        "Soldier you are going into highly militarized territory of enemy who took hostages. Your "
        "mission is to save hostage and eliminate targets.",
        "Brave! We have another challenging mission of saving innocent hostages. Go get them!",
        "At deserted military base enemy has captured our soldiers. Your mission is to get them "
        "back alive or your mission is failed!!",
        "Enemy has kidnaped our officers from military base. They took them in their territory. "
        "They are high in number and equipped with modern weaponry.",
        "Commander! Your experience of doing job all alone is applauded. We have offered you an "
        "impossible mission of surgical strike.",
        "Assassin! You assigned highly covert mission that conventional forces can\u2019t touch. "
        "Go get those thugs! Destroy all their military assets and save possible hostages",
        "Commando assassin! We have heard terrorists are planning to attack. Well, you got to "
        "make sure of their military assets\u2019 destruction.",
        "You have done marvelous job! Now quite a challenging mission of assassinating the "
        "terrorists, demolishing their safe havens and save hostages!",
        "It\u2019s time to fight terrorists in their safe havens. Safe havens are highly guarded "
        "with special forces. Eliminate these forces and demolish them all!",
        "Mission of thrashing! No mercy! Eliminate every single enemy\u2019s soldier and abolish "
        "their havens.",
    };
    // 400 + 50 x (mission - 1).
    static constexpr std::array<int, 20> missionBonusCash = {
        400, 450, 500,  550,  600,  650,  700,  750,  800,  850,
        900, 950, 1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350};

    std::vector<engine::Sprite> levelImagesArray;  // editor; nothing reads it
    engine::Sprite levelSprite;                    // editor: shown for every mission
    engine::Handle<engine::UiImage> imagePanel;
    engine::Handle<engine::UiImage> primaryImage, secondaryImage;
    engine::Handle<engine::Text> bonusCashText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> primaryWeaponText, secondaryWeaponText;
    int currentLevel = 0;  // Constants::selectedLevel - 1
    int primaryWeapon = 0, secondaryWeapon = 0;

    void OnCreate() override;
    void OnEnable() override;

    void Refresh();
};

}  // namespace game
