/*
 * Builds the mode menu as one tree under a screen root and wires it to a single
 * LevelSelectionListener on that root. Build makes the listener first, because the helpers store
 * the objects they make in its fields and bind their buttons to its methods. The mode, chapter and
 * story panels share the Content node, which the intro clip scales as a whole, while the back
 * button, cash, dialogs and loading panel hang on the root outside it. The story panel is built
 * before the mode choice, whose PLAY button has to open it.
 */
#include "content/menus/ModeSelectionTemplate.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "content/guns/GunPictures.h"
#include "content/guns/GunTable.h"
#include "content/menus/VideoOffer.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "content/ui/StartHidden.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/LoadingScreenLoader.h"
#include "game/ads/um_WatchVideo.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"
#include "game/frontend/ChaptersDescriptionScript.h"
#include "game/frontend/ChosenCard.h"
#include "game/frontend/LevelSelectionListener.h"
#include "game/frontend/MissionsPanelScript.h"
#include "game/frontend/ModeAnimStart.h"
#include "game/frontend/ModeDescription.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::SpriteFactory;
using engine::TextAlignment;
using engine::World;
using game::LevelSelectionListener;
using Style = MenuKit::ButtonStyle;

// Shared by both briefing areas, so hint and description cover each other exactly. With a height
// of 200 the area runs from y -222 to -22, between the cards, whose lower edge is at 5, and the
// PLAY button, whose top is at -257.
constexpr glm::vec2 kDescriptionAt{0.0f, -122.0f};
constexpr glm::vec2 kDescriptionSize{1040.0f, 200.0f};

// The menu's intro: its content grows into place. ModeAnimStart replays it.
std::shared_ptr<const engine::AnimatorController> IntroController() {
    // The curve finds its target by name: "Content" has to match the node that Build creates under
    // the animator's object. The scale goes from 0.94 to 1 between the keys at 0 and 0.3.
    auto clip = std::make_shared<engine::AnimationClip>("Intro");
    clip->Curve("Content", engine::AnimationClip::Property::LocalScale)
        .Key(0.0f, {0.94f, 0.94f, 1.0f})
        .Key(0.3f, {1.0f, 1.0f, 1.0f});
    auto controller = std::make_shared<engine::AnimatorController>();
    // Shown has no clip, so it only holds the finished state. The transition waits for exit time 1
    // and no other condition, and nothing leads back to Intro from here.
    controller->AddState("Intro", clip).AddState("Shown", 1.0f);
    controller->AddTransition("Intro", "Shown").AtExitTime(1.0f);
    return controller;
}

// Pictures and names of the primary and secondary gun, at the right of a description, handed
// to the panel component that fills them in (its primaryImage, secondaryImage,
// primaryWeaponText and secondaryWeaponText).
template <typename Panel>
void LoadoutBox(World& world, SceneObject& parent, glm::vec2 position, Panel& panel) {
    // Panel can be any component with the four handles named above; the description components and
    // MissionsPanelScript both serve. The title takes y 54 to 78, and the two rows of 64 below it
    // run from -10 to 54 and from -76 to -12, inside the box's half height of 85.
    SceneObject& box = MenuKit::Panel(world, parent, "Loadout", position, {340.0f, 170.0f},
                                      MenuStyle::kPanelLight);
    MenuKit::Label(world, box, "LoadoutTitle", "LOADOUT", {0.0f, 66.0f}, {300.0f, 24.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
    // The handles come in by reference, so assigning to them writes straight into the panel
    // component's fields.
    auto slot = [&](const char* name, const char* caption, float y,
                    engine::Handle<engine::UiImage>& image, engine::Handle<engine::Text>& text) {
        SceneObject& row = MenuKit::Node(world, box, name, {0.0f, y}, {320.0f, 64.0f});
        // The picture spans x -149 to -21 and the texts start at -10, so a wide gun picture can't
        // run under its name.
        image = &MenuKit::Image(world, row, "Picture", {-85.0f, 0.0f}, {128.0f, 48.0f});
        MenuKit::Label(world, row, "Caption", caption, {75.0f, 14.0f}, {170.0f, 20.0f},
                       MenuStyle::kSmallSize - 2, TextAlignment::MiddleLeft, MenuStyle::kMuted,
                       true);
        text = &MenuKit::Label(world, row, "Name", "", {75.0f, -10.0f}, {170.0f, 26.0f},
                               MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kText,
                               true);
    };
    slot("Primary", "PRIMARY", 22.0f, panel.primaryImage, panel.primaryWeaponText);
    slot("Secondary", "SECONDARY", -44.0f, panel.secondaryImage, panel.secondaryWeaponText);
}

// The briefing area under a row of choice cards: a hint until something is chosen, and in
// the same place the chosen item's description and loadout, kept by a `Description`
// component and hidden at start.
struct Briefing {
    // Active from the start; it stands in the panel's place until there is a choice.
    SceneObject& hint;
    // Both members are references to objects in the scene, so a Briefing is only a way to hand
    // them back to the builder that stores them in the listener.
    SceneObject& panel;
};

// Makes the hint first and the described panel second, both under `parent`. The Description
// component is added before its texts and pictures, since their handles are written into it as
// they are built.
template <typename Description>
Briefing BriefingArea(World& world, SceneObject& parent, const char* hintName, const char* hint,
                      const char* panelName) {
    SceneObject& hintPanel =
        MenuKit::Panel(world, parent, hintName, kDescriptionAt, kDescriptionSize);
    MenuKit::Label(world, hintPanel, "Hint", hint, {0.0f, 0.0f}, {900.0f, 40.0f},
                   MenuStyle::kBodySize, TextAlignment::MiddleCenter, MenuStyle::kMuted);

    SceneObject& described =
        MenuKit::Panel(world, parent, panelName, kDescriptionAt, kDescriptionSize);
    auto& description = described.AddComponent<Description>();
    // The text spans x -500 to 140 and the loadout box 160 to 500, which leaves 20 between them
    // and a margin of 20 at each side of the 1040 wide panel.
    description.descriptionText =
        &MenuKit::Label(world, described, "Description", "", {-180.0f, 0.0f}, {640.0f, 180.0f},
                        MenuStyle::kSmallSize + 1, TextAlignment::MiddleLeft);
    LoadoutBox(world, described, {330.0f, 0.0f}, description);
    described.AddComponent<StartHidden>();
    return {hintPanel, described};
}

// A choice card; its ChosenCard shows an amber frame with a tick while it is the choice
// (the caller hands it the briefing panel).
engine::Button& Card(World& world, SceneObject& parent, std::string name, const char* title,
                     const char* line, glm::vec2 position, glm::vec2 size,
                     game::ChosenCard::Choice choice, int number) {
    // The button's own label stays empty because a card needs two lines of different size, added
    // below as separate labels.
    engine::Button& card =
        MenuKit::Button(world, parent, std::move(name), "", position, size, Style::Secondary);
    MenuKit::Label(world, card.Object(), "Title", title, {0.0f, 18.0f}, {size.x - 20.0f, 44.0f},
                   MenuStyle::kHeadingSize, TextAlignment::MiddleCenter, MenuStyle::kText, true);
    MenuKit::Label(world, card.Object(), "Line", line, {0.0f, -26.0f}, {size.x - 20.0f, 26.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kMuted, true);
    SceneObject& mark = MenuKit::Node(world, card.Object(), "Chosen", {0.0f, 0.0f}, size);
    constexpr float kEdge = 5.0f;
    // The strips are placed by their centres, so they move in by half their thickness to end flush
    // with the card. A card of 330 by 140 gives half = (162.5, 67.5), and a strip of 5 then
    // reaches exactly 165 and 70.
    const glm::vec2 half = 0.5f * size - glm::vec2(0.5f * kEdge);
    // Top and bottom strips run the full width and the side strips the full height, so they
    // overlap in the corners and leave no notch there.
    for (const auto& [at, extent] :
         {std::pair{glm::vec2(0.0f, half.y), glm::vec2(size.x, kEdge)},
          std::pair{glm::vec2(0.0f, -half.y), glm::vec2(size.x, kEdge)},
          std::pair{glm::vec2(-half.x, 0.0f), glm::vec2(kEdge, size.y)},
          std::pair{glm::vec2(half.x, 0.0f), glm::vec2(kEdge, size.y)}}) {
        // The frame lies over the button, so its images are kept out of raycasts; otherwise they
        // could catch the touches meant for the card.
        MenuKit::Image(world, mark, "Edge", at, extent, MenuStyle::kAccent).SetRaycastTarget(false);
    }
    // The tick's centre is 24 in from the left and upper edges, whatever the card's size: (-141,
    // 46) on a card of 330 by 140.
    MenuKit::Icon(world, mark, "Tick", content::Icon::Check,
                  {-0.5f * size.x + 24.0f, 0.5f * size.y - 24.0f}, 28.0f, MenuStyle::kAccent)
        .SetRaycastTarget(false);
    // Nothing is chosen yet, so the mark starts off. ChosenCard receives it below, along with the
    // kind of choice and the number this card stands for.
    mark.SetActive(false);
    auto& chosen = card.Object().AddComponent<game::ChosenCard>();
    chosen.choice = choice;
    chosen.number = number;
    chosen.mark = &mark;
    return card;
}

// Cards are built before the briefing panel exists, so the link is made afterwards. Call this once
// both are there, with a parent that holds the cards of one choice only, because every ChosenCard
// below it gets the same panel.
void MarkWith(SceneObject& cards, SceneObject& description) {
    for (game::ChosenCard* card : cards.GetComponentsInChildren<game::ChosenCard>(true))
        card->description = &description;
}

// Fills the mode screen in the order cards, briefing, PLAY. The cards only report a number to the
// listener; the mode starts from PLAY.
void ModeChoice(World& world, SceneObject& content, LevelSelectionListener& menu,
                SceneObject& story) {
    SceneObject& panel = MenuKit::Fill(world, content, "ModeSelection");
    panel.AddComponent<game::ModeAnimStart>();
    MenuKit::Title(world, panel, "SELECT MODE", {0.0f, 235.0f});
    struct Mode {
        const char* name;
        const char* title;
        const char* line;
        float x;
        int number;
    };
    // Kept in a named string because Mode stores a bare pointer to its characters, which must stay
    // valid through the loop. With 20 missions and 4 chapters it reads "20 missions in 4
    // chapters".
    const std::string campaign = std::to_string(game::Campaign::kMissionCount) + " missions in " +
                                 std::to_string(game::Campaign::kChapters) + " chapters";
    // Cards of 330 at a distance of 370 leave gaps of 40. The last value is the mode number given
    // to both the card and SelectMode; 3 is also what the PLAY handler below tests for, so the two
    // have to change together.
    for (const Mode& m :
         {Mode{"MissionModeButton", "MISSIONS", campaign.c_str(), -370.0f, 1},
          Mode{"SurvivalModeButton", "SURVIVAL", "Endless waves, cash per wave", 0.0f, 2},
          Mode{"StoryModeButton", "STORY", "The atomic trigger", 370.0f, 3}}) {
        Card(world, panel, m.name, m.title, m.line, {m.x, 75.0f}, {330.0f, 140.0f},
             game::ChosenCard::Choice::Mode, m.number)
            .onClick.Add(&menu, &LevelSelectionListener::SelectMode, m.number);
    }

    // The template argument picks the component that keeps the texts, here the one for modes. The
    // hint and the panel go to the listener as well as to the cards.
    const Briefing briefing = BriefingArea<game::ModeDescription>(
        world, panel, "ModeDemoText", "Choose a mode to read its briefing.",
        "ModeDescriptionPanel");
    MarkWith(panel, briefing.panel);
    menu.modeDemoText = &briefing.hint;
    menu.ModeDescriptionPanel = &briefing.panel;

    engine::Button& play = MenuKit::Button(world, panel, "ModePlayButton", "PLAY", {0.0f, -292.0f},
                                           {320.0f, 70.0f}, Style::Primary, 32);
    // PLAY has two handlers: the listener's, which is called for every mode, and the one below,
    // which acts for the story only.
    play.onClick.Add(&menu, &LevelSelectionListener::InitializeMode);
    // The story mode has its own panel, which starts it.
    engine::Handle<SceneObject> storyPanel(&story), modePanel(&panel);
    // The handler captures handles instead of the references, because it is stored in the button
    // and may run when a panel is gone.
    play.onClick.Add([storyPanel, modePanel] {
        // Both handles are tested before either panel changes, so a missing story panel can't
        // leave the player with the mode panel switched off and nothing in its place.
        if (game::Constants::selectedMode != 3 || !storyPanel || !modePanel) return;
        modePanel->SetActive(false);
        storyPanel->SetActive(true);
    });
    menu.modeSelectionPanel = &panel;
}

// Makes one panel per chapter, all in the same place and all switched off, and registers them by
// chapter. Chapters and missions count from 1 in names and handlers but from 0 in the listener's
// arrays, hence the "- 1" at each store.
void MissionPanels(World& world, SceneObject& chapters, LevelSelectionListener& menu) {
    static constexpr const char* kGoals[4] = {"ELIMINATE EVERY ENEMY", "RESCUE THE HOSTAGES",
                                              "DESTROY THE TARGETS", "RESCUE AND RECOVER"};
    // Stops the build if a chapter is added without a goal line, as kGoals[k - 1] would then read
    // past the end.
    static_assert(std::size(kGoals) == game::Campaign::kChapters);
    for (int k = 1; k <= game::Campaign::kChapters; ++k) {
        SceneObject& panel =
            MenuKit::Fill(world, chapters, "Chapter" + std::to_string(k) + "Missions");
        MenuKit::Title(world, panel, "CHAPTER " + std::to_string(k), {0.0f, 235.0f});
        MenuKit::Label(world, panel, "Goal", kGoals[k - 1], {0.0f, 170.0f}, {700.0f, 30.0f},
                       MenuStyle::kBodySize, TextAlignment::MiddleCenter, MenuStyle::kMuted, true);
        // The chapter's buttons in one row, centred.
        const int first = game::Campaign::FirstOf(k), last = game::Campaign::LastOf(k);
        // A first mission of 0 means that the chapter has none; the test then skips the loop and
        // leaves just the title, the goal and BACK.
        for (int mission = first; first && mission <= last; ++mission) {
            const float i = static_cast<float>(mission - first);
            // Buttons stand 220 apart, and the start moves left by 110 for each mission after the
            // first. Five missions give x = -440, -220, 0, 220 and 440; a single one lands at 0. A
            // width of 190 leaves gaps of 30.
            const glm::vec2 at{-110.0f * static_cast<float>(last - first) + 220.0f * i, 30.0f};
            engine::Button& button =
                MenuKit::Button(world, panel, "Mission" + std::to_string(mission) + "Button", "",
                                at, {190.0f, 170.0f}, Style::Secondary);
            // The lock is the button's first child: a dark cover with the lock icon above the
            // number, which stays readable.
            SceneObject& lock = MenuKit::Panel(world, button.Object(), "Lock", {0.0f, 0.0f},
                                               {190.0f, 170.0f}, {0.02f, 0.02f, 0.02f, 0.7f});
            MenuKit::Icon(world, lock, "LockIcon", content::Icon::Lock, {0.0f, 52.0f}, 40.0f,
                          MenuStyle::kAccent);
            MenuKit::Label(world, button.Object(), "Number", std::to_string(mission), {0.0f, -2.0f},
                           {170.0f, 70.0f}, 60, TextAlignment::MiddleCenter, MenuStyle::kText,
                           true);
            MenuKit::Label(world, button.Object(), "Caption", "MISSION", {0.0f, -58.0f},
                           {170.0f, 26.0f}, MenuStyle::kSmallSize, TextAlignment::MiddleCenter,
                           MenuStyle::kMuted, true);
            // The number counts through the whole campaign and doesn't restart with each chapter.
            button.onClick.Add(&menu, &LevelSelectionListener::SelectLevel, mission);
            // The listener gets the button, not the lock, so the lock has to remain the first
            // child as built above. Mission 1 goes to slot 0.
            menu.lockArray[static_cast<std::size_t>(mission - 1)] = &button.Object();
        }
        MenuKit::Button(world, panel, "Chapter" + std::to_string(k) + "BackButton", "BACK",
                        {0.0f, -292.0f}, {240.0f, 64.0f}, Style::Secondary)
            .onClick.Add(&menu, &LevelSelectionListener::BacktoChapterSelection);
        panel.SetActive(false);
        menu.Chapters[static_cast<std::size_t>(k - 1)] = &panel;
    }
}

// One details panel serves all missions: its texts start empty and the script holds the handles to
// fill them. It is built after the chapters' mission panels as their sibling and veils them while
// it is open.
void MissionDetails(World& world, SceneObject& chapters, LevelSelectionListener& menu) {
    SceneObject& details = MenuKit::Veil(world, chapters, "MissionsPanel");
    auto& script = details.AddComponent<game::MissionsPanelScript>();
    SceneObject& box = MenuKit::Panel(world, details, "Briefing", {0.0f, 0.0f}, {1000.0f, 500.0f},
                                      MenuStyle::kModal);
    MenuKit::Title(world, box, "MISSION BRIEFING", {0.0f, 200.0f}, MenuStyle::kHeadingSize + 4);
    auto& map = MenuKit::Image(world, box, "MissionImage", {-330.0f, 65.0f}, {280.0f, 170.0f});
    // The generated gradient is only kept in the script here; the image below it is handed over
    // separately as imagePanel.
    script.levelSprite = engine::SpriteFactory::Gradient({0.16f, 0.22f, 0.14f, 1.0f},
                                                         {0.45f, 0.5f, 0.36f, 1.0f}, true, 64);
    script.imagePanel = &map;
    MenuKit::Icon(world, map.Object(), "Target", content::Icon::Star, {0.0f, 0.0f}, 72.0f,
                  {1.0f, 1.0f, 1.0f, 0.6f});
    script.descriptionText =
        &MenuKit::Label(world, box, "Description", "", {150.0f, 100.0f}, {620.0f, 130.0f},
                        MenuStyle::kBodySize, TextAlignment::UpperLeft);
    SceneObject& bonus = MenuKit::Panel(world, box, "Bonus", {-330.0f, -90.0f}, {280.0f, 70.0f},
                                        MenuStyle::kPanelLight);
    MenuKit::Label(world, bonus, "Caption", "BONUS", {-80.0f, 0.0f}, {100.0f, 30.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    script.bonusCashText =
        &MenuKit::Label(world, bonus, "BonusCash", "", {50.0f, 0.0f}, {150.0f, 44.0f}, 30,
                        TextAlignment::MiddleRight, MenuStyle::kAccent, true);
    // MissionsPanelScript has the same four loadout fields as the description components, so the
    // same helper fills it. The box spans y -150 to 20, between the description, which ends at 35,
    // and the start button, whose top is at -173.
    LoadoutBox(world, box, {150.0f, -65.0f}, script);
    MenuKit::Button(world, box, "MissionStartButton", "START MISSION", {0.0f, -205.0f},
                    {360.0f, 64.0f}, Style::Primary, 28)
        .onClick.Add(&menu, &LevelSelectionListener::InitializeMission);
    MenuKit::IconButton(world, box, "MissionCloseButton", content::Icon::Close, {455.0f, 205.0f},
                        56.0f)
        .onClick.Add(&menu, &LevelSelectionListener::CloseMissionsPanel);
    // Off until a mission is picked, since its veil would otherwise cover the chapter cards.
    details.SetActive(false);
    menu.MissionsPanel = &details;
}

// Builds everything below the chapter step: the cards with their briefing, then the mission panels
// and the details over them. All of it hangs on one panel, so hiding that hides the whole step.
void ChapterChoice(World& world, SceneObject& content, LevelSelectionListener& menu) {
    SceneObject& chapters = MenuKit::Fill(world, content, "ChaptersPanel");
    chapters.SetTag("ChaptersMenu");
    chapters.AddComponent<game::ModeAnimStart>();
    // The cards get a panel of their own, beside the mission panels, so they can be switched off
    // while the shared parent stays on.
    SceneObject& choice = MenuKit::Fill(world, chapters, "ChapterSelection");
    MenuKit::Title(world, choice, "SELECT CHAPTER", {0.0f, 235.0f});
    for (int k = 1; k <= game::Campaign::kChapters; ++k) {
        // Uses the same FirstOf and LastOf as the mission buttons, so the range on the card agrees
        // with the panel behind it. A chapter from 1 to 5 reads "Missions 1-5".
        const std::string missions = "Missions " + std::to_string(game::Campaign::FirstOf(k)) +
                                     "-" + std::to_string(game::Campaign::LastOf(k));
        // Four chapters stand at x = -450, -150, 150 and 450, with gaps of 30 between cards of
        // 270. The start is fixed and not derived from the count, so another number of chapters
        // needs new positions.
        const glm::vec2 at{-450.0f + 300.0f * static_cast<float>(k - 1), 75.0f};
        // The title is a temporary string, which lives until the call to Card returns; Card must
        // not keep the pointer.
        engine::Button& card = Card(world, choice, "Chapter" + std::to_string(k) + "Button",
                                    ("CHAPTER " + std::to_string(k)).c_str(), missions.c_str(), at,
                                    {270.0f, 140.0f}, game::ChosenCard::Choice::Chapter, k);
        card.onClick.Add(&menu, &LevelSelectionListener::SelectChapter, k);
        // The badge sits on the card's upper right corner and sticks out by 20 at the side: its
        // right edge is at 155, the card's at 135.
        SceneObject& badge =
            MenuKit::Panel(world, card.Object(), "Chapter" + std::to_string(k) + "Completed",
                           {95.0f, 55.0f}, {120.0f, 34.0f}, MenuStyle::kSelected);
        MenuKit::Label(world, badge, "Cleared", "CLEARED", {0.0f, 0.0f}, {110.0f, 28.0f},
                       MenuStyle::kSmallSize - 2, TextAlignment::MiddleCenter, MenuStyle::kInk,
                       true);
        // Starts off, and the listener gets the handle in the chapter's slot to show it.
        badge.SetActive(false);
        menu.completed[static_cast<std::size_t>(k - 1)] = &badge;
    }
    const Briefing briefing = BriefingArea<game::ChaptersDescriptionScript>(
        world, choice, "ChaptersDemoText", "Choose a chapter to read its briefing.",
        "ChaptersDescriptionPanel");
    menu.chaptersDemoText = &briefing.hint;
    menu.ChaptersDescriptionPanel = &briefing.panel;
    // Searches from the cards' own panel, not from `chapters`, so just the chapter cards are
    // linked to this briefing.
    MarkWith(choice, briefing.panel);

    MenuKit::Button(world, choice, "ChaptersBackButton", "BACK", {-200.0f, -292.0f},
                    {240.0f, 64.0f}, Style::Secondary)
        .onClick.Add(&menu, &LevelSelectionListener::BacktoModeSelectionfromChapter);
    MenuKit::Button(world, choice, "ChapterPlayButton", "SELECT", {120.0f, -292.0f},
                    {320.0f, 70.0f}, Style::Primary, 32)
        .onClick.Add(&menu, &LevelSelectionListener::InitializeChap);
    menu.chapterSelectionSub = &choice;

    MissionPanels(world, chapters, menu);
    MissionDetails(world, chapters, menu);
    // Hides the step as a whole. The mission panels and the details are switched off one by one,
    // so showing this parent again brings up the chapter cards alone.
    chapters.AddComponent<StartHidden>();
    menu.ChaptersPanel = &chapters;
}

// Returns the panel instead of storing it in the listener, because ModeChoice needs it for its
// PLAY button. It comes back switched off.
SceneObject& StoryPanel(World& world, SceneObject& content, LevelSelectionListener& menu) {
    SceneObject& story = MenuKit::Fill(world, content, "StoryPanel");
    story.SetTag("StoryMenu");
    MenuKit::Title(world, story, "STORY MODE", {0.0f, 235.0f});
    SceneObject& box =
        MenuKit::Panel(world, story, "StoryBriefing", {0.0f, 20.0f}, {900.0f, 280.0f});
    MenuKit::Label(world, box, "StoryText",
                   "A stolen trigger, a bomb without a master and one commando between them. Go in "
                   "alone, follow the trail through the enemy\u2019s lines and bring the trigger "
                   "home before the clock runs out.",
                   {0.0f, 10.0f}, {820.0f, 220.0f}, MenuStyle::kBodySize + 2,
                   TextAlignment::MiddleCenter);
    MenuKit::Button(world, story, "StoryBackButton", "BACK", {-200.0f, -292.0f}, {240.0f, 64.0f},
                    Style::Secondary)
        .onClick.Add(&menu, &LevelSelectionListener::BacktoModeSelectionfromStory);
    MenuKit::Button(world, story, "StoryStartButton", "START STORY", {120.0f, -292.0f},
                    {320.0f, 70.0f}, Style::Primary, 30)
        .onClick.Add(&menu, &LevelSelectionListener::StoyLoad);
    story.SetActive(false);
    return story;
}

}  // namespace

// The order matters: the listener before all that binds to it, the story panel before the mode
// choice, and the dialogs and loading panel last so that they lie over the content.
SceneObject& ModeSelectionTemplate::Build(World& world, SceneObject* parent) {
    SceneObject& root = MenuKit::Screen(world, parent, "ModeSelectionMenu", "ModeMenu");
    auto& menu = root.AddComponent<LevelSelectionListener>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = IntroController();
    // Makes the intro independent of the game's time scale, so it also plays when that is zero.
    animator.unscaledTime = true;
    MenuKit::Backdrop(world, root);

    // Gun numbers start at 1 and the table at index 0, so entry i holds the picture of gun i + 1
    // and the name from table row i. The three lists run in parallel and need the same order.
    for (std::size_t i = 0; i < GunTable::kCount; ++i) {
        const int number = static_cast<int>(i) + 1;
        menu.weaponsImgesArray.push_back(GunPictures::Picture(number));
        menu.realWeaponsImges.push_back(GunPictures::Picture(number));
        menu.realWeaponsNames.emplace_back(GunTable::Guns()[i].name);
    }

    // The name is what the intro clip's curve looks for. Whatever should grow with the intro goes
    // under this node.
    SceneObject& content = MenuKit::Fill(world, root, "Content");
    SceneObject& story = StoryPanel(world, content, menu);
    ModeChoice(world, content, menu, story);
    ChapterChoice(world, content, menu);

    // Hangs on the root, so it keeps its size and place during the intro and serves whichever
    // panel is open.
    MenuKit::IconButton(world, root, "ModeBackButton", content::Icon::ArrowLeft, {-590.0f, 312.0f},
                        60.0f)
        .onClick.Add(&menu, &LevelSelectionListener::BacktoMainMenu);
    menu.totalCash = &MenuKit::CashLabel(world, root, "TotalCash", {500.0f, 312.0f});
    // Under a chapter's row of missions, over every panel.
    menu.lockedDialog = &MenuKit::MessagePanel(world, root, "LockedDialog", {0.0f, -175.0f});
    // The video offer gets its own message panel, apart from the locked dialog, and it has to
    // exist before the offer is linked to it.
    SceneObject& dialog = MenuKit::MessagePanel(world, root, "VideoDialog", {0.0f, 230.0f});
    VideoOffer::Cash(world, root, root, "ModeWatchVideoButton", {310.0f, 312.0f})._DialoguePanel =
        &dialog;
    menu.loadingPanel = &MenuKit::LoadingPanel(world, root);
    // The listener keeps the loader component, not the object that carries it.
    menu.loader = MenuKit::Loader(world, root).GetComponent<framework::LoadingScreenLoader>();
    return root;
}

}  // namespace content
