#pragma once
// MissionsPanelScript: the mission details panel of the mode menu: the chosen mission's
// text, its cash bonus and the loadout. It refreshes whenever it is enabled, and the mode
// menu calls Refresh when the panel is already shown. The mission texts and bonuses are
// constant class-wide data (the campaign table), readable after the menu is gone.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/core/Campaign.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class MissionsPanelScript : public engine::Component {
public:
    static inline engine::Handle<MissionsPanelScript> Instance;
    // Mission n at index n - 1, views onto the campaign table.
    static constexpr std::array<std::string_view, Campaign::kMissionCount> description =
        Campaign::Column<&CampaignMission::description>();
    static constexpr std::array<int, Campaign::kMissionCount> missionBonusCash =
        Campaign::Column<&CampaignMission::bonusCash>();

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
