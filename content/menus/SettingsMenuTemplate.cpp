/*
 * Builds the settings screen as a modal box with tabs, driven by the table kTabs. For each entry,
 * Build makes a tab button and an empty page, lets the entry's function fill the page, and gives
 * the pair to a TabGroup. The general page reports to the SettingsMenuListener on the root, while
 * the difficulty and controls pages each add a component of their own to their page. Controls rows
 * are placed by column centre and row number through shared helpers, so their positions follow
 * from a few constants.
 */
#include "content/menus/SettingsMenuTemplate.h"

#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>

#include "content/hud/HudTemplate.h"
#include "content/menus/ModalPanel.h"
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
#include "game/frontend/ControlsMenuListener.h"
#include "game/frontend/DifficultyChoice.h"
#include "game/frontend/SettingsMenuListener.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::World;
using game::ControlsMenuListener;
using game::SettingsMenuListener;
using Style = MenuKit::ButtonStyle;

// Over the pause menu (40), the shops (50) and every screen it opens from.
constexpr int kSortOrder = 60;
// Wide enough for the controls page's two columns with thumb-sized rows.
constexpr glm::vec2 kBox{1060.0f, 650.0f};
// All pages have this size, and the positions inside them count from the page's centre.
constexpr glm::vec2 kPage{1000.0f, 450.0f};
// Puts the page's lower edge 20 above the box's: -325 + 225 + 20 = -80, so the page runs from -305
// to 145, and the rule at 167 stays clear of it.
constexpr float kPageY = -0.5f * kBox.y + 0.5f * kPage.y + 20.0f;  // under the tabs' rule

// Graphics quality, one button per level of the renderer's, and the master volume.
void GeneralPage(World& world, SceneObject& page, SettingsMenuListener& settings) {
    MenuKit::Label(world, page, "QualityCaption", "GRAPHICS QUALITY", {0.0f, 130.0f},
                   {620.0f, 28.0f}, MenuStyle::kBodySize, TextAlignment::MiddleLeft,
                   MenuStyle::kMuted, true);
    const auto* quality = world.System<engine::QualitySettings>();
    const std::vector<std::string> levels =
        quality ? quality->Names() : std::vector<std::string>{"Low", "Medium", "High"};
    // Shares the width of 620 among the levels and starts half a step in from the left edge. Three
    // levels give a step of about 206.7, centres near -206.7, 0 and 206.7, and buttons 16 narrower
    // than the step.
    const float step = 620.0f / static_cast<float>(levels.size());
    float x = -310.0f + 0.5f * step;
    for (std::size_t i = 0; i < levels.size(); ++i, x += step) {
        std::string label = levels[i];
        // Only the shown label is in capitals; the object's name keeps the original spelling, as
        // in "QualityLowButton". The cast to unsigned char is needed because toupper is undefined
        // for negative values.
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        engine::Button& button =
            MenuKit::Button(world, page, "Quality" + levels[i] + "Button", label, {x, 80.0f},
                            {step - 16.0f, 58.0f}, Style::Secondary, MenuStyle::kBodySize + 2);
        // White leaves the sprite's own colours as they are. The choice is shown by swapping
        // sprites, so the style's tint must not colour them.
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        // The index is the level itself, so buttons and qualityButtons must keep the order of the
        // names.
        button.onClick.Add(&settings, &SettingsMenuListener::SetQuality, static_cast<int>(i));
        settings.qualityButtons.push_back(&button);
    }
    settings.selectedSprite = MenuArt::SelectedButton();

    MenuKit::Label(world, page, "VolumeCaption", "MASTER VOLUME", {0.0f, 0.0f}, {620.0f, 28.0f},
                   MenuStyle::kBodySize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    // The track spans x -310 to 210 and the value 225 to 315, so the two together fill the width
    // of the captions above. "100%" is only the text it starts with.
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

// --- the controls page: two columns of rows, a caption at the left of each ---
constexpr float kRowHeight = 54.0f;
// The row height plus a gap of 10.
constexpr float kRowStep = 64.0f;
// Two columns of 480 on a page of 1000 leave 40 between them.
constexpr float kColumn = 480.0f;
constexpr float kCaption = 170.0f;
// 480 - 170 - 10 = 300, the 10 being the gap after the caption.
constexpr float kField = kColumn - kCaption - 10.0f;  // what the row sets

// Row 0 touches the page's top edge and higher numbers go down: row 0 is at 198 and row 6 at -186.
// Seven rows fit; an eighth would be centred at -250, below the page's edge at -225.
float RowY(int row) {
    return 0.5f * kPage.y - 0.5f * kRowHeight - kRowStep * static_cast<float>(row);
}

// `x` is the centre of the column, not of the caption. For the left column at -260 the caption is
// centred at -415 and spans -500 to -330.
void Caption(World& world, SceneObject& page, const std::string& name, std::string_view text,
             float x, int row) {
    MenuKit::Label(world, page, name + "Caption", text,
                   {x - 0.5f * kColumn + 0.5f * kCaption, RowY(row)}, {kCaption, kRowHeight},
                   MenuStyle::kBodySize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
}

// Takes the column's centre and gives that of the field, which is flush with the column's right
// edge: -260 becomes -170, a field from -320 to -20.
float FieldX(float x) {
    return x + 0.5f * kColumn - 0.5f * kField;
}

// Builds a caption, a slider and a value text in one row and registers the last two under the
// index of `scale`, so the component can find both from the enum alone.
void ScaleRow(World& world, SceneObject& page, ControlsMenuListener& controls,
              ControlsMenuListener::Scale scale, const std::string& name, std::string_view caption,
              float x, int row) {
    Caption(world, page, name, caption, x, row);
    constexpr float kValue = 76.0f;
    // The track gets what the value text and a gap of 16 leave over: 300 - 76 - 16 = 208. In the
    // left column it runs from -320 to -112, and the value from -96 to -20.
    const float trackWidth = kField - kValue - 16.0f;
    const float left = FieldX(x) - 0.5f * kField;
    engine::Slider& slider = MenuKit::Slider(world, page, name + "Slider",
                                             {left + 0.5f * trackWidth, RowY(row)}, trackWidth);
    engine::Text& value = MenuKit::Label(world, page, name + "Value", "100%",
                                         {left + kField - 0.5f * kValue, RowY(row)},
                                         {kValue, kRowHeight}, MenuStyle::kBodySize + 2,
                                         TextAlignment::MiddleRight, MenuStyle::kAccent, true);
    // The slider's handler looks the component up through a handle on every change, so it does
    // nothing once the component is gone. The scale is captured because SetScale needs to know
    // which slider moved.
    engine::Handle<ControlsMenuListener> target(&controls);
    slider.onValueChanged.Add([target, scale](float v) {
        if (ControlsMenuListener* c = target.Get()) c->SetScale(scale, v);
    });
    controls.sliders[static_cast<int>(scale)] = &slider;
    controls.scaleTexts[static_cast<int>(scale)] = &value;
}

// One button per value, the first for value 0; "<name><Label>Button" (InvertLookOnButton).
void ChoiceRow(World& world, SceneObject& page, ControlsMenuListener& controls,
               ControlsMenuListener::Choice choice, const std::string& name,
               std::string_view caption, std::initializer_list<std::string_view> values, float x,
               int row) {
    Caption(world, page, name, caption, x, row);
    // Splits the field evenly: three values give steps of 100 and buttons of 92, the first centred
    // 50 in from the field's left edge.
    const float step = kField / static_cast<float>(values.size());
    float at = FieldX(x) - 0.5f * kField + 0.5f * step;
    // Counts along with the labels, so a label's place in the list is the value it sets;
    // reordering the labels changes what the buttons do.
    int value = 0;
    engine::Handle<ControlsMenuListener> target(&controls);
    for (std::string_view label : values) {
        std::string id;
        // Makes the label fit for an object name: letters only, the first in upper case and the
        // rest in lower case, so "LOW" in the AimAssist row gives "AimAssistLowButton". Labels in
        // one row must differ in their letters, or their buttons share a name.
        for (char c : label) {
            if (std::isalpha(static_cast<unsigned char>(c)))
                id += id.empty() || !std::isalpha(static_cast<unsigned char>(id.back()))
                          ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                          : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        engine::Button& button =
            MenuKit::Button(world, page, name + id + "Button", label, {at, RowY(row)},
                            {step - 8.0f, kRowHeight}, Style::Secondary, MenuStyle::kBodySize);
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        // The value is captured by copy, so each button keeps its own although the counter goes
        // on.
        button.onClick.Add([target, choice, value] {
            if (ControlsMenuListener* c = target.Get()) c->Choose(choice, value);
        });
        // Added in value order, so the position in this list equals the value that Choose
        // receives.
        controls.choiceButtons[static_cast<int>(choice)].push_back(&button);
        at += step;
        ++value;
    }
}

// Look tuning on the left; aim help, feel and the layout on the right.
void ControlsPage(World& world, SceneObject& page, SettingsMenuListener&) {
    // The component lives on the page and must exist before the rows, which write their sliders
    // and buttons into it. The settings parameter stays unnamed: it is there only so that all
    // builders fit the table's signature.
    auto& controls = page.AddComponent<ControlsMenuListener>();
    controls.selectedSprite = MenuArt::SelectedButton();
    controls.builtLayout = HudTemplate::BuiltLayout();
    using Scale = ControlsMenuListener::Scale;
    using Choice = ControlsMenuListener::Choice;
    // The column centres, flush with the page's sides: -500 + 240 = -260, and 260 on the right.
    const float left = -0.5f * kPage.x + 0.5f * kColumn;
    const float right = 0.5f * kPage.x - 0.5f * kColumn;
    ScaleRow(world, page, controls, Scale::LookX, "LookX", "HORIZONTAL", left, 0);
    ScaleRow(world, page, controls, Scale::LookY, "LookY", "VERTICAL", left, 1);
    ScaleRow(world, page, controls, Scale::Aim, "AimLook", "AIMING LOOK", left, 2);
    ChoiceRow(world, page, controls, Choice::InvertY, "InvertLook", "INVERT LOOK", {"OFF", "ON"},
              left, 3);
    ChoiceRow(world, page, controls, Choice::Curve, "LookCurve", "RESPONSE", {"LINEAR", "ACCEL"},
              left, 4);
    ChoiceRow(world, page, controls, Choice::Gyro, "Gyro", "GYRO AIM", {"OFF", "AIMING", "ALWAYS"},
              left, 5);
    // Scale and Choice both have a Gyro entry. They are separate enums with separate lists, so
    // this slider and the buttons in the row above don't collide.
    ScaleRow(world, page, controls, Scale::Gyro, "GyroLook", "GYRO SPEED", left, 6);

    ChoiceRow(world, page, controls, Choice::AimAssist, "AimAssist", "AIM ASSIST",
              {"OFF", "LOW", "HIGH"}, right, 0);
    ChoiceRow(world, page, controls, Choice::AutoFire, "AutoFire", "AUTO-FIRE", {"OFF", "ON"},
              right, 1);
    ChoiceRow(world, page, controls, Choice::Haptics, "Haptics", "VIBRATION", {"OFF", "ON"}, right,
              2);
    ChoiceRow(world, page, controls, Choice::LeftHanded, "LeftHanded", "LEFT-HANDED", {"OFF", "ON"},
              right, 3);
    // Drawn 8 taller than a row and moved down by 6, so it spans y -95 to -33. That clears row 3,
    // which ends at -21, and the hint below, whose top is at -116.
    MenuKit::Button(world, page, "EditLayoutButton", "EDIT TOUCH LAYOUT", {right, RowY(4) - 6.0f},
                    {kColumn, kRowHeight + 8.0f}, Style::Primary, MenuStyle::kBodySize + 2)
        .onClick.Add(&controls, &ControlsMenuListener::EditLayout);
    // Takes row 6, level with the last row on the left, with the hint in the space of row 5
    // between the two buttons.
    MenuKit::Button(world, page, "ResetControlsButton", "RESET CONTROLS", {right, RowY(6)},
                    {kColumn, kRowHeight}, Style::Secondary, MenuStyle::kBodySize)
        .onClick.Add(&controls, &ControlsMenuListener::ResetControls);
    MenuKit::Label(world, page, "ControlsHint", "Changes are saved and used at once.",
                   {right, RowY(5) - 8.0f}, {kColumn, 28.0f}, MenuStyle::kSmallSize,
                   TextAlignment::MiddleCenter, MenuStyle::kMuted);
}

// How hard the soldiers fight: one button per level, the stored one selected.
void DifficultyPage(World& world, SceneObject& page, SettingsMenuListener&) {
    // Sits on the page and handles its buttons itself, without the settings listener.
    auto& choice = page.AddComponent<game::DifficultyChoice>();
    choice.selectedSprite = MenuArt::SelectedButton();
    MenuKit::Label(world, page, "DifficultyCaption", "SOLDIERS", {0.0f, 130.0f}, {620.0f, 28.0f},
                   MenuStyle::kBodySize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    // The same layout as the quality buttons, with the count taken from the component's list of
    // levels.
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
        // Passes the level's own enum value, while the button is stored by its position in
        // kLevels. The two are kept apart, so the list may show the levels in another order than
        // the enum.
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

// One row of the tab table. The page is built through a plain function pointer, so a builder gets
// all it needs as arguments.
struct SettingsTab {
    const char* name;  // names the tab button ("SettingsGeneralTab") and its page
    const char* label;
    void (*build)(World&, SceneObject& page, SettingsMenuListener&);
};

// The order here is the order of the tabs from left to right. Tabs of 180 with gaps of 12 fit five
// times into the page's width (948 of 1000); a sixth would need narrower ones.
constexpr SettingsTab kTabs[] = {
    {"General", "GENERAL", &GeneralPage},
    {"Difficulty", "DIFFICULTY", &DifficultyPage},
    {"Controls", "CONTROLS", &ControlsPage},
};

}  // namespace

// Makes the listener before the frame, so the close button and the page builders have something to
// bind to.
SceneObject& SettingsMenuTemplate::Build(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "SettingsMenu", "SettingsMenu", kSortOrder);
    auto& settings = root.AddComponent<SettingsMenuListener>();
    // Dialog holds references, so `box` and `close` are the scene's own objects and not copies.
    // The prefix gives them the names "SettingsBox" and "SettingsCloseButton".
    auto [box, close] = ModalPanel::Titled(world, root, "Settings", kBox, "SETTINGS");
    close.onClick.Add(&settings, &SettingsMenuListener::Close);

    auto& tabs = root.AddComponent<TabGroup>();
    tabs.selectedSprite = MenuArt::SelectedButton();
    constexpr float kTabWidth = 180.0f;
    float x = -0.5f * kPage.x + 0.5f * kTabWidth;
    for (const SettingsTab& tab : kTabs) {
        // Read before the pair is added at the end of the loop, so it is the position the tab is
        // about to take and the index its button selects.
        const int index = static_cast<int>(tabs.tabs.size());
        engine::Button& button =
            MenuKit::Button(world, box, std::string("Settings") + tab.name + "Tab", tab.label,
                            {x, 0.5f * kBox.y - 130.0f}, {kTabWidth, 46.0f}, Style::Secondary,
                            MenuStyle::kBodySize);
        button.TargetImage()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.TargetImage()->SetSprite(MenuArt::DefaultButton());
        button.onClick.Add(&tabs, &TabGroup::Select, index);
        // All pages lie in the same place and none is hidden here; switching between them is left
        // to the TabGroup.
        SceneObject& page =
            MenuKit::Node(world, box, std::string(tab.name) + "Page", {0.0f, kPageY}, kPage);
        tab.build(world, page, settings);
        // Button and page go in as a pair, so one index serves both.
        tabs.tabs.push_back({&button, &page});
        x += kTabWidth + 12.0f;
    }
    // The rule is at y 167, between the tabs, which end at 172, and the top of the pages at 145.
    MenuKit::Image(world, box, "TabRule", {0.0f, 0.5f * kBox.y - 158.0f}, {kPage.x, 2.0f},
                   {1.0f, 1.0f, 1.0f, 0.12f});
    return root;
}

}  // namespace content
