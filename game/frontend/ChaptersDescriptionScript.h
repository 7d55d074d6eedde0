#pragma once
// ChaptersDescriptionScript: the chapter description panel of the mode menu, describing
// Constants::selectedChapter. Created with the menu (OnCreate), it registers itself and
// makes chapter 1 the default; refreshing its text and showing the loadout are
// DescriptionPanel's. Each text is a heading line, a newline and a paragraph.
#include <array>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/core/Constants.h"
#include "game/frontend/DescriptionPanel.h"

namespace game {

class ChaptersDescriptionScript : public DescriptionPanel {
public:
    static inline engine::Handle<ChaptersDescriptionScript> Instance;
    // Chapter n at index n - 1. The apostrophes are U+2019.
    static constexpr std::array<std::string_view, 4> description = {
        "MISSION 1.\nYou are hired by a private military organization. Previously you have worked "
        "with these terrorists so you know them better than anyone else. Now this military "
        "organization is offering you the opportunity to serve you country by defending military "
        "complexes and attack from enemies. You mission to eliminate the targets given on your "
        "screen.",
        "MISSION 2.\nMilitary organization has set up a plot against the enemy to take over their "
        "territory. One-man army\u2019s mission to take down all enemy. Master challenging "
        "objectives in this mission, Snipers and rockets are given to assist this highly covert "
        "mission to clear war-torn streets from enemy. Become a special operations command to "
        "take down the deadliest, high profile enemy officers. This missions have further many "
        "join missions.",
        "MISSION 3.\nA mission of courage and dedication! New and highly advanced weapons are at "
        "your disposal to help you lead the impossible mission to victory for your army. Use your "
        "whole arsenal Sniper rifles, hand grenades and flamethrowers. Expert in selecting weapons "
        "of war and eliminate your targets.",
        "MISSION 4.\nAs the war has evolved so does your missions! As the one and only Commando "
        "Assassin, you will team up with the wide range of world\u2019s ultimate weapon against "
        "the forces of terrorism and terror! As the part of this mission of Commando "
        "Assassin\u2019s elite paramilitary team, you will work side by side to dismantle "
        "terrorists and their military assets.",
    };

    ChaptersDescriptionScript() : DescriptionPanel(Constants::selectedChapter, description) {}

    void OnCreate() override;
};

}  // namespace game
