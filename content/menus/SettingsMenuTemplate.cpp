#include "content/menus/SettingsMenuTemplate.h"

#include <cctype>
#include <string>

#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "content/ui/TabGroup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/frontend/DifficultyChoice.h"
#include "game/frontend/SettingsMenuListener.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::World;
using game::SettingsMenuListener;
using Style = MenuKit::ButtonStyle;

// Over the pause menu (40), the shops (50) and every screen it opens from.
constexpr int kSortOrder = 60;
constexpr glm::vec2 kBox{760.0f, 520.0f};
constexpr glm::vec2 kPage{700.0f, 330.0f};

// Graphics quality, one button per level of the renderer's, and the master volume.
void GeneralPage(World& world, SceneObject& page, SettingsMenuListener& settings) {
    MenuKit::Label(world, page, "QualityCaption", "GRAPHICS QUALITY", {0.0f, 130.0f},
                   {620.0f, 28.0f}, MenuStyle::kBodySize, TextAlignment::MiddleLeft,
                   MenuStyle::kMuted, true);
    const auto* quality = world.System<engine::QualitySettings>();
    const std::vector<std::string> levels =
        quality ? quality->Names() : std::vector<std::string>{"Low", "Medium", "High"};
    const float step = 620.0f / static_cast<float>(levels.size());
    float x = -310.0f + 0.5f * step;
    for (std::size_t i = 0; i < levels.size(); ++i, x += step) {
        std::string label = levels[i];
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        engine::Button& button =
            MenuKit::Button(world, page, "Quality" + levels[i] + "Button", label, {x, 80.0f},
                            {step - 16.0f, 58.0f}, Style::Secondary, MenuStyle::kBodySize + 2);
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        button.onClick.Add(&settings, &SettingsMenuListener::SetQuality, static_cast<int>(i));
        settings.qualityButtons.push_back(&button);
    }
    settings.selectedSprite = MenuArt::SelectedButton();

    MenuKit::Label(world, page, "VolumeCaption", "MASTER VOLUME", {0.0f, 0.0f}, {620.0f, 28.0f},
                   MenuStyle::kBodySize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    engine::Slider& volume = MenuKit::Slider(world, page, "VolumeSlider", {-50.0f, -50.0f}, 520.0f);
    engine::Text& percent = MenuKit::Label(world, page, "VolumeValue", "100%", {270.0f, -50.0f},
                                           {90.0f, 36.0f}, MenuStyle::kBodySize + 4,
                                           TextAlignment::MiddleRight, MenuStyle::kAccent, true);
    volume.onValueChanged.Add(&settings, &SettingsMenuListener::SetVolume);
    settings.volumeSlider = &volume;
    settings.volumeText = &percent;

    MenuKit::Label(world, page, "SettingsHint", "Settings last until you close the game.",
                   {0.0f, -130.0f}, {620.0f, 28.0f}, MenuStyle::kSmallSize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);
}

// How hard the soldiers fight: one button per level, the stored one selected.
void DifficultyPage(World& world, SceneObject& page, SettingsMenuListener&) {
    auto& choice = page.AddComponent<game::DifficultyChoice>();
    choice.selectedSprite = MenuArt::SelectedButton();
    MenuKit::Label(world, page, "DifficultyCaption", "SOLDIERS", {0.0f, 130.0f}, {620.0f, 28.0f},
                   MenuStyle::kBodySize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    const float step = 620.0f / static_cast<float>(choice.kLevels.size());
    float x = -310.0f + 0.5f * step;
    for (std::size_t i = 0; i < choice.kLevels.size(); ++i, x += step) {
        const game::DifficultySetting::Level level = choice.kLevels[i];
        const std::string name(game::DifficultySetting::Name(level));
        engine::Button& button =
            MenuKit::Button(world, page, "Difficulty" + name + "Button", name, {x, 80.0f},
                            {step - 16.0f, 58.0f}, Style::Secondary, MenuStyle::kBodySize + 2);
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        button.onClick.Add(&choice, &game::DifficultyChoice::Choose, static_cast<int>(level));
        choice.buttons[i] = &button;
    }
    MenuKit::Label(world, page, "DifficultyHint",
                   "How soon the soldiers fire, how well they aim and how hard they hit.\n"
                   "Rewards stay the same. Counts from the next mission or wave,\n"
                   "and is kept when you close the game.",
                   {0.0f, -20.0f}, {620.0f, 90.0f}, MenuStyle::kSmallSize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);
}

struct SettingsTab {
    const char* name;  // names the tab button ("SettingsGeneralTab") and its page
    const char* label;
    void (*build)(World&, SceneObject& page, SettingsMenuListener&);
};

constexpr SettingsTab kTabs[] = {
    {"General", "GENERAL", &GeneralPage},
    {"Difficulty", "DIFFICULTY", &DifficultyPage},
};

}  // namespace

SceneObject& SettingsMenuTemplate::Build(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "SettingsMenu", "SettingsMenu", kSortOrder);
    auto& settings = root.AddComponent<SettingsMenuListener>();
    MenuKit::Veil(world, root);
    SceneObject& box =
        MenuKit::Panel(world, root, "SettingsBox", {0.0f, 0.0f}, kBox, MenuStyle::kModal);
    MenuKit::Title(world, box, "SETTINGS", {0.0f, 0.5f * kBox.y - 55.0f},
                   MenuStyle::kTitleSize - 6);
    MenuKit::IconButton(world, box, "SettingsCloseButton", content::Icon::Close,
                        {0.5f * kBox.x - 50.0f, 0.5f * kBox.y - 50.0f}, 58.0f)
        .onClick.Add(&settings, &SettingsMenuListener::Close);

    auto& tabs = root.AddComponent<TabGroup>();
    tabs.selectedSprite = MenuArt::SelectedButton();
    constexpr float kTabWidth = 180.0f;
    float x = -0.5f * kPage.x + 0.5f * kTabWidth;
    for (const SettingsTab& tab : kTabs) {
        const int index = static_cast<int>(tabs.tabs.size());
        engine::Button& button =
            MenuKit::Button(world, box, std::string("Settings") + tab.name + "Tab", tab.label,
                            {x, 0.5f * kBox.y - 130.0f}, {kTabWidth, 46.0f}, Style::Secondary,
                            MenuStyle::kBodySize);
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        button.onClick.Add(&tabs, &TabGroup::Select, index);
        SceneObject& page =
            MenuKit::Node(world, box, std::string(tab.name) + "Page", {0.0f, -55.0f}, kPage);
        tab.build(world, page, settings);
        tabs.tabs.push_back({&button, &page});
        x += kTabWidth + 12.0f;
    }
    MenuKit::Image(world, box, "TabRule", {0.0f, 0.5f * kBox.y - 158.0f}, {kPage.x, 2.0f},
                   {1.0f, 1.0f, 1.0f, 0.12f});
    return root;
}

}  // namespace content
