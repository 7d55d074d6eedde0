#pragma once
// GameModeSelectionListener: one button of the game-mode screen of the alternative menu
// family ("Menu/GameModeSelection", root tagged "GameModeSelection"), reached only from the
// vehicle screen's back button. Each button carries its own component and its object's
// name says which button it is: "OneOnOne" chooses the one open mode, "TagTeam" and
// "RoyalRumble" explain how they would unlock (nothing ever unlocks them), "BackButton"
// opens "Menu/MainMenu", any other name does nothing. No sound.
//
// Hooks: Start (hides the message panel, binds the click). The message routine runs in
// game time; a button stops only its own earlier message.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class GameModeSelectionListener : public engine::Component {
public:
    engine::Handle<engine::SceneObject> modeHighLighter;  // editor; no reachable logic moves it
    engine::Handle<engine::SceneObject> DialogPanel;      // editor: its first text shows it

    static constexpr double kMessageSeconds = 2.0;
    static constexpr std::string_view kTagTeamLocked =
        "Unlock All Enemy Characters of One-On-One Mode to Unlock TagTeam Mode";
    static constexpr std::string_view kRoyalRumbleLocked =
        "Unlock All Teams of Tag-Team Mode to Unlock RoyalRumble Mode";

    void Start() override;

    engine::Routine ShowDialogue(std::string msg);

private:
    void OnClick(const std::string& name);
    void ShowLocked(std::string_view message);
};

}  // namespace game
