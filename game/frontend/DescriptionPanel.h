#pragma once
// DescriptionPanel: what the mode menu's mode and chapter description panels share. Each
// describes one entry of its own text table, picked by a 1-based choice held in the shared
// game state (Constants). It refreshes its text whenever it is enabled (the mode menu calls
// Refresh when it is already shown) and shows the loadout once, before its first frame.
// Hooks: OnEnable, Start. A subclass registers its own Instance and sets its default choice
// when created.
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class DescriptionPanel : public engine::Component {
public:
    engine::Handle<engine::Text> bonusCashText;  // nothing writes it
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::UiImage> primaryImage, secondaryImage;
    engine::Handle<engine::Text> primaryWeaponText, secondaryWeaponText;
    int currentChapter = 0;  // the choice - 1 (for the mode panel too, despite the name)
    int primaryWeapon = 0, secondaryWeapon = 0;  // the stored gun numbers as last read

    void OnEnable() override;
    void Start() override;

    void Refresh();

protected:
    // `choice` is the Constants field the panel describes; `texts` holds choice n at n - 1.
    DescriptionPanel(const int& choice, std::span<const std::string_view> texts)
        : choice_(&choice), texts_(texts) {}

private:
    const int* choice_;
    std::span<const std::string_view> texts_;
};

}  // namespace game
