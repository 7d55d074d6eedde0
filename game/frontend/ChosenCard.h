#pragma once
// ChosenCard: marks a card of the mode menu while it is the player's choice: a mode card
// while Constants::selectedMode is its number, a chapter card likewise with
// selectedChapter. The shared state holds a default choice before the player has made
// one, so the mark waits until `description` (the briefing the choice opens) is shown.
//
// Hooks: Update (the choice changes from buttons anywhere on the menu). Reads Constants.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class ChosenCard : public engine::Component {
public:
    enum class Choice { Mode, Chapter };

    Choice choice = Choice::Mode;
    int number = 0;                                   // the mode or chapter the card stands for
    engine::Handle<engine::SceneObject> mark;         // shown on the chosen card
    engine::Handle<engine::SceneObject> description;  // the choice's briefing panel

    void Update() override;
};

}  // namespace game
