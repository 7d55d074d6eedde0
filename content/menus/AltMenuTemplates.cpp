/*
 * Assembles three menu screens from MenuKit pieces and registers them, together with the main
 * menu, as named templates of the world. Each builder makes a tagged root screen, adds backdrop,
 * title and controls, and then gives the game's listener components the objects they drive, so
 * most of what a press does is decided in those components. Creation order counts: later siblings
 * lie over earlier ones, and the level list depends on child order. The level screen also wires
 * two kinds of click itself, the snap to a level and the way back to the vehicle screen.
 */
#include "content/menus/AltMenuTemplates.h"

#include <string>

#include "content/menus/MainMenuTemplate.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/frontend/GameModeSelectionListener.h"
#include "game/frontend/VahicleSelectionListenerSky.h"
#include "game/mission/LevelManagerSky.h"
#include "game/ui/ScrollViewAutoScroll.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::World;
using Style = MenuKit::ButtonStyle;

// Sets the strip's length, the number of buttons and the number of lockArray entries at once, so
// the three stay in step. Entries count from 0, so entry 11 is the twelfth level.
constexpr int kLevels = 12;  // LevelManagerSky unlocks up to entry 11

// A mode card: the mode's name over a line about it; the button's name is the mode's.
engine::Button& ModeCard(World& world, SceneObject& parent, const char* name, const char* title,
                         const char* line, float x, bool locked) {
    // The button's own label is left empty because title and line are separate labels inside it.
    // Callers place cards 360 apart, which leaves a gap of 30 between cards 330 wide.
    engine::Button& card = MenuKit::Button(world, parent, name, "", {x, 20.0f}, {330.0f, 260.0f},
                                           locked ? Style::Quiet : Style::Secondary);
    MenuKit::Label(world, card.Object(), "Title", title, {0.0f, 40.0f}, {300.0f, 50.0f},
                   MenuStyle::kHeadingSize, TextAlignment::MiddleCenter, MenuStyle::kText, true);
    MenuKit::Label(world, card.Object(), "Line", line, {0.0f, -10.0f}, {300.0f, 30.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kMuted);
    // Locking changes only the look: a quieter style and this icon. The card is still a button and
    // gets a listener like the open one, so a press on it can be answered.
    if (locked) {
        MenuKit::Icon(world, card.Object(), "Lock", content::Icon::Lock, {0.0f, -70.0f}, 44.0f,
                      MenuStyle::kMuted);
    }
    return card;
}

}  // namespace

void AltMenuTemplates::Register(World& world) {
    // Only the builder's address is stored here; a screen is made when its name is instantiated.
    // The back button of the level screen uses the vehicle screen's name, so the two strings must
    // stay equal.
    world.templates.Register("Menu/GameModeSelection", &BuildGameModeSelection);
    world.templates.Register("Menu/VahicleSelectionSky", &BuildVahicleSelection);
    world.templates.Register("Menu/LevelSelectionSky", &BuildLevelSelection);
    world.templates.Register("Menu/MainMenu", &MainMenuTemplate::Build);
}

SceneObject& AltMenuTemplates::BuildGameModeSelection(World& world, SceneObject* parent) {
    SceneObject& root =
        MenuKit::Screen(world, parent, "GameModeSelection", "GameModeSelection", 20);
    MenuKit::Backdrop(world, root);
    MenuKit::Title(world, root, "GAME MODE", {0.0f, 250.0f});
    // The highlighter is 16 larger than a card each way, so it shows as a rim of 8 around the card
    // it sits behind. It starts at x -360, on ONE ON ONE, and is created before the cards so that
    // it lies beneath them.
    SceneObject& highlight = MenuKit::Image(world, root, "ModeHighLighter", {-360.0f, 20.0f},
                                            {346.0f, 276.0f}, MenuStyle::kAccent)
                                 .Object();
    highlight.GetComponent<engine::UiImage>()->SetSprite(MenuArt::Rounded());
    // A decoration that must not take presses meant for the controls.
    highlight.GetComponent<engine::UiImage>()->SetRaycastTarget(false);

    // Pointers to the three cards, back and NEXT are collected so that the loop below can treat
    // them alike. A new button on this screen has to join this list to get a listener.
    std::vector<engine::Button*> buttons = {
        &ModeCard(world, root, "OneOnOne", "ONE ON ONE", "One commando, one enemy at a time",
                  -360.0f, false),
        &ModeCard(world, root, "TagTeam", "TAG TEAM", "Fight in pairs", 0.0f, true),
        &ModeCard(world, root, "RoyalRumble", "ROYAL RUMBLE", "Everyone at once", 360.0f, true),
        &MenuKit::IconButton(world, root, "BackButton", content::Icon::ArrowLeft, {-590.0f, 312.0f},
                             60.0f),
        &MenuKit::Button(world, root, "NextButton", "NEXT", {0.0f, -260.0f}, {300.0f, 70.0f},
                         Style::Primary),
    };
    // Created after the buttons so that the message lies on top. With the height of 84 set below
    // it covers y -202 to -118, between the cards, which end at -110, and NEXT, which begins at
    // -225.
    SceneObject& dialog = MenuKit::MessagePanel(world, root, "ModeDialog", {0.0f, -160.0f});
    dialog.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
    // The locked modes' reasons are long: the panel is wider than a screen message.
    dialog.GetComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 84.0f});
    // The text is resized with its panel: 960 by 60 inside 1000 by 84 leaves 20 at each side and
    // 12 above and below. A panel without a text child is simply left as it is.
    if (auto* text = dialog.GetComponentInChildren<engine::Text>()) {
        text->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({960.0f, 60.0f});
        text->SetFontSize(MenuStyle::kBodySize + 2);
    }
    // Each button carries its own listener, but all of them point at the same highlighter and
    // dialog, so a choice made through one is visible to the others.
    for (engine::Button* button : buttons) {
        auto& listener = button->Object().AddComponent<game::GameModeSelectionListener>();
        listener.modeHighLighter = &highlight;
        listener.DialogPanel = &dialog;
    }
    return root;
}

SceneObject& AltMenuTemplates::BuildVahicleSelection(World& world, SceneObject* parent) {
    SceneObject& root =
        MenuKit::Screen(world, parent, "VahicleSelectionSky", "VahicleSelection", 20);
    MenuKit::Backdrop(world, root);
    MenuKit::Title(world, root, "CHOOSE YOUR RIDE", {0.0f, 250.0f});
    // Handles to the vehicle panels, left to right: 0 is JEEP, 1 is QUAD, 2 is TRUCK. The position
    // in this list is the vehicle's index, so it has to follow the order on screen.
    std::vector<engine::Handle<SceneObject>> bikes;
    const char* names[] = {"JEEP", "QUAD", "TRUCK"};
    // The panels' centres fall at x -360, 0 and 360. The bound 3 must match the length of names.
    for (int i = 0; i < 3; ++i) {
        SceneObject& bike = MenuKit::Panel(world, root, std::string("Vehicle") + std::to_string(i),
                                           {-360.0f + 360.0f * static_cast<float>(i), 20.0f},
                                           {320.0f, 240.0f}, MenuStyle::kPanelLight);
        MenuKit::Label(world, bike, "Name", names[i], {0.0f, 0.0f}, {280.0f, 50.0f},
                       MenuStyle::kHeadingSize, TextAlignment::MiddleCenter, MenuStyle::kText,
                       true);
        bikes.push_back(&bike);
    }
    engine::Button* buttons[] = {
        &MenuKit::IconButton(world, root, "back", content::Icon::ArrowLeft, {-590.0f, 312.0f},
                             60.0f),
        &MenuKit::Button(world, root, "play", "PLAY", {0.0f, -260.0f}, {300.0f, 70.0f},
                         Style::Primary),
    };
    // Runs after the panels are made, because the list is assigned as it stands at this moment.
    // Both back and play receive the same vehicles in the same order.
    for (engine::Button* button : buttons)
        button->Object().AddComponent<game::VahicleSelectionListenerSky>().BikeArray = bikes;
    return root;
}

SceneObject& AltMenuTemplates::BuildLevelSelection(World& world, SceneObject* parent) {
    SceneObject& root =
        MenuKit::Screen(world, parent, "LevelSelectionSky", "LevelSelectionSky", 20);
    MenuKit::Backdrop(world, root);
    MenuKit::Title(world, root, "LEVELS", {0.0f, 250.0f});

    // The strip of levels: a masked viewport scrolled sideways, snapping to a pressed level.
    SceneObject& view = MenuKit::Node(world, root, "LevelScroll", {0.0f, 0.0f}, {1100.0f, 220.0f});
    // Alpha 0 keeps the view's image invisible, so the backdrop shows between the level buttons.
    view.AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.SetVertical(false);
    // A child of the view, so that the mask clips it. It is created directly through the world,
    // not by MenuKit, and therefore gets its RectTransform by hand.
    SceneObject& strip = world.CreateObject("Levels", &view);
    auto& stripRect = strip.AddComponent<engine::RectTransform>();
    // Anchored at the view's centre, so a snap brings the level to the middle; its left
    // end starts at the view's left edge.
    stripRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot on the left end, the position of -550 places that end at half the view's
    // width of 1100 left of the centre.
    stripRect.SetPivot({0.0f, 0.5f});
    stripRect.SetAnchoredPosition({-550.0f, 0.0f});
    constexpr float kWide = 180.0f, kGap = 20.0f;
    // Twelve levels of 180 with a gap of 20 before each and one after the last: 12 * 200 + 20 =
    // 2420, more than twice the view's width.
    stripRect.SetSizeDelta({kLevels * (kWide + kGap) + kGap, 200.0f});
    scroll.SetContent(&stripRect);
    // The snapping component sits on the screen's root, yet moves the same strip the scroll view
    // drags, so both must be given the same rect.
    auto& snap = root.AddComponent<game::ScrollViewAutoScroll>();
    snap.scrollRect = &scroll;
    snap.contentPanel = &stripRect;

    // The dial under the strip turns to the current level; the list keeps the locks.
    SceneObject& dial = MenuKit::Node(world, root, "LevelDial", {0.0f, -190.0f}, {90.0f, 90.0f});
    auto& dialImage = dial.AddComponent<engine::UiImage>();
    dialImage.SetSprite(MenuArt::Circle());
    dialImage.SetColor(MenuStyle::kPanelLight);
    MenuKit::Icon(world, dial, "Needle", content::Icon::ArrowUp, {0.0f, 0.0f}, 50.0f,
                  MenuStyle::kAccent);
    auto& levels = dial.AddComponent<game::LevelManagerSky>();
    for (int i = 0; i < kLevels; ++i) {
        // The centre of level i, measured from the strip's left end: 110 for the first, 310 for
        // the second, 2310 for the last, whose right edge at 2400 leaves the closing gap of 20.
        const float x = kGap + 0.5f * kWide + static_cast<float>(i) * (kWide + kGap);
        engine::Button& button =
            MenuKit::Button(world, strip, "SkyLevel" + std::to_string(i + 1) + "Button", "",
                            {0.0f, 0.0f}, {kWide, 180.0f}, Style::Secondary);
        auto* rect = button.Object().GetComponent<engine::RectTransform>();
        // Anchoring to the strip's left edge is what makes x count from there. The button is
        // created at zero and placed only afterwards, once its anchors are right.
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetAnchoredPosition({x, 0.0f});
        // The lock first: LevelManagerSky hides each unlocked level's first child.
        SceneObject& lock = MenuKit::Fill(world, button.Object(), "Lock");
        lock.AddComponent<engine::UiImage>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
        MenuKit::Icon(world, lock, "Icon", content::Icon::Lock, {0.0f, 0.0f}, 56.0f,
                      MenuStyle::kMuted);
        // Added after the lock, so the number stays readable over the dark veil and the lock keeps
        // its place as first child.
        MenuKit::Label(world, button.Object(), "Number", std::to_string(i + 1), {0.0f, 30.0f},
                       {120.0f, 70.0f}, 56, TextAlignment::MiddleCenter, MenuStyle::kText, true);
        // Both objects are captured as handles rather than plain pointers, and the press does
        // nothing once the snapping component is gone.
        button.onClick.Add([snap = engine::Handle<game::ScrollViewAutoScroll>(&snap),
                            item = engine::Handle<engine::RectTransform>(rect)] {
            if (snap) snap->SnapTo(item.Get());
        });
        // The button itself is stored, not its lock, because the manager looks for the lock among
        // the button's children. Entry i is level i + 1, so the push order matters.
        levels.lockArray.push_back(&button.Object());
    }
    MenuKit::IconButton(world, root, "LevelSkyBackButton", content::Icon::ArrowLeft,
                        {-590.0f, 312.0f}, 60.0f)
        .onClick.Add([&world, screen = engine::Handle<SceneObject>(&root)] {
            // The whole screen is replaced, not hidden: coming back to it builds it anew. The
            // world is captured by reference and so has to outlive the button.
            world.Destroy(screen.Get());
            world.Instantiate("Menu/VahicleSelectionSky");
        });
    return root;
}

}  // namespace content
