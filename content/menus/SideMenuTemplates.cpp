/*
 * Registers and builds three small panels: the privacy policy, the other games, and the options
 * shown during a mission. Each builder follows the same path: a screen root, the listener
 * components on that root, a titled box from ModalPanel, then buttons whose clicks are bound to
 * those listeners. The code here only lays out and wires; closing, opening pages and showing
 * videos happen in the listeners. The options panel also asks the template registry whether the
 * settings menu exists, so its content depends on what is registered when it is built.
 */
#include "content/menus/SideMenuTemplates.h"

#include <string>

#include "content/menus/ModalPanel.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/um_WatchVideo.h"
#include "game/frontend/MoreGamesListner.h"
#include "game/frontend/OtherOptionsListner.h"
#include "game/frontend/PrivacyPoilicyListiner.h"
#include "game/frontend/Share.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::TextAlignment;
using engine::World;
using Style = MenuKit::ButtonStyle;

// Over the main menu and the armory; below the settings (60).
constexpr int kSortOrder = 55;
// The options panel stands where the pause menu would.
constexpr int kOptionsSortOrder = 40;

// A block of running text. Best fit is switched off and wrapping on, so long text breaks at the
// given width and stays at the body size instead of being shrunk to fit. The caller has to choose
// a height that holds all the lines.
engine::Text& Paragraph(World& world, SceneObject& parent, std::string name, std::string_view text,
                        glm::vec2 position, glm::vec2 size) {
    engine::Text& label =
        MenuKit::Label(world, parent, std::move(name), text, position, size, MenuStyle::kBodySize,
                       TextAlignment::UpperLeft, MenuStyle::kText);
    label.SetBestFit(false);
    label.SetWrap(true);
    label.SetLineSpacing(1.15f);
    return label;
}

// One of the maker's other games: a badge, its name, a line about it and the store button.
engine::Button& GameCard(World& world, SceneObject& box, const char* name, const char* title,
                         const char* line, glm::vec4 tint, content::Icon badge, float x) {
    // The card takes the button's name plus a suffix, for example "QuendaleButtonCard", which
    // leaves the plain name to the button itself. At 330 wide, cards centred at -180 and 180 leave
    // a gap of 30 between them.
    SceneObject& card = MenuKit::Panel(world, box, std::string(name) + "Card", {x, 30.0f},
                                       {330.0f, 250.0f}, MenuStyle::kPanelLight);
    auto& disc = MenuKit::Image(world, card, "Badge", {0.0f, 70.0f}, {86.0f, 86.0f}, tint);
    disc.SetSprite(MenuArt::Circle());
    // Parented to the disc rather than the card, so its position of zero is the middle of the
    // badge.
    MenuKit::Icon(world, disc.Object(), "Icon", badge, {0.0f, 0.0f}, 48.0f, MenuStyle::kInk);
    MenuKit::Label(world, card, "Name", title, {0.0f, 2.0f}, {300.0f, 36.0f},
                   MenuStyle::kHeadingSize - 4, TextAlignment::MiddleCenter, MenuStyle::kText,
                   true);
    MenuKit::Label(world, card, "Line", line, {0.0f, -34.0f}, {300.0f, 28.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleCenter, MenuStyle::kMuted);
    // Returned unbound: the caller adds the click handler, since each game has its own method on
    // the listener.
    return MenuKit::Button(world, card, name, "GET IT", {0.0f, -88.0f}, {200.0f, 52.0f},
                           Style::Primary, MenuStyle::kBodySize + 2);
}

}  // namespace

// Ties each path to its builder without building anything. The paths are what callers pass to
// Instantiate, so a renamed path must change there too.
void SideMenuTemplates::Register(World& world) {
    world.templates.Register("Menus/PrivacyPolicy", &BuildPrivacyPolicy);
    world.templates.Register("Menus/MoreGamesPanel", &BuildMoreGames);
    world.templates.Register("Menus/OtherOptions", &BuildOtherOptions);
}

// The close button of the title bar and the CLOSE button below are bound to the same method, so
// both ways out behave alike. READ POLICY calls Accept, although its label does not say so.
SceneObject& SideMenuTemplates::BuildPrivacyPolicy(World& world, SceneObject* parent) {
    SceneObject& root =
        MenuKit::Screen(world, parent, "PrivacyPolicy", "PrivacyPolicy", kSortOrder);
    auto& policy = root.AddComponent<game::PrivacyPoilicyListiner>();
    auto [box, close] = ModalPanel::Titled(world, root, "Privacy", {700.0f, 460.0f},
                                           "PRIVACY POLICY", MenuStyle::kTitleSize - 8);
    close.onClick.Add(&policy, &game::PrivacyPoilicyListiner::Close);
    Paragraph(world, box, "PrivacyText",
              "Dunmorrow keeps your progress (cash, guns, supplies and missions) on this "
              "device only, and sends nothing about you anywhere.\n\nThe reward videos are the "
              "game's own and collect no data. The full policy is on our website.",
              {0.0f, 10.0f}, {600.0f, 200.0f});
    MenuKit::Button(world, box, "PrivacyAcceptButton", "READ POLICY", {-130.0f, -165.0f},
                    {240.0f, 64.0f}, Style::Primary)
        .onClick.Add(&policy, &game::PrivacyPoilicyListiner::Accept);
    MenuKit::Button(world, box, "PrivacyBackButton", "CLOSE", {130.0f, -165.0f}, {240.0f, 64.0f},
                    Style::Secondary)
        .onClick.Add(&policy, &game::PrivacyPoilicyListiner::Close);
    return root;
}

// Two components share the root: one closes the panel and opens the games, the other handles the
// share and rate buttons in the bottom row.
SceneObject& SideMenuTemplates::BuildMoreGames(World& world, SceneObject* parent) {
    SceneObject& root =
        MenuKit::Screen(world, parent, "MoreGamesPanel", "MoreGamesPanel", kSortOrder);
    auto& games = root.AddComponent<game::MoreGamesListner>();
    auto& share = root.AddComponent<game::Share>();
    auto [box, close] =
        ModalPanel::Titled(world, root, "MoreGames", {820.0f, 540.0f}, "MORE GAMES");
    close.onClick.Add(&games, &game::MoreGamesListner::CloseMoreGames);
    GameCard(world, box, "QuendaleButton", "QUENDALE", "Hold the harbour against the tide.",
             {0.36f, 0.62f, 0.86f, 1.0f}, content::Icon::Star, -180.0f)
        .onClick.Add(&games, &game::MoreGamesListner::OpenQuendaleGame);
    GameCard(world, box, "BrannochButton", "BRANNOCH", "Cross the mountain pass by winter.",
             {0.52f, 0.78f, 0.46f, 1.0f}, content::Icon::ArrowUp, 180.0f)
        .onClick.Add(&games, &game::MoreGamesListner::OpenBrannochGame);
    MenuKit::Image(world, box, "Rule", {0.0f, -135.0f}, {700.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 0.12f});
    MenuKit::Label(world, box, "ShareCaption", "ENJOYING DUNMORROW?", {-180.0f, -195.0f},
                   {300.0f, 30.0f}, MenuStyle::kBodySize, TextAlignment::MiddleLeft,
                   MenuStyle::kMuted, true);
    // The bottom row is placed by hand: the caption ends at -30, this button covers 5 to 175 and
    // the next one 195 to 365, inside the box's half width of 410. A wider button needs its
    // neighbours moved.
    MenuKit::Button(world, box, "ShareButton", "SHARE", {90.0f, -195.0f}, {170.0f, 56.0f},
                    Style::Secondary, MenuStyle::kBodySize + 2)
        .onClick.Add(&share, &game::Share::OnAndroidTextSharingClick);
    MenuKit::Button(world, box, "MoreGamesRateButton", "RATE US", {280.0f, -195.0f},
                    {170.0f, 56.0f}, Style::Secondary, MenuStyle::kBodySize + 2)
        .onClick.Add(&share, &game::Share::RateUs);
    return root;
}

// Builds the options with the video offer as a second component on the root, next to the listener
// that closes the panel. The close button and RESUME both call CloseOtherOptions.
SceneObject& SideMenuTemplates::BuildOtherOptions(World& world, SceneObject* parent) {
    SceneObject& root =
        MenuKit::Screen(world, parent, "OtherOptions", "OtherOptionsPanel", kOptionsSortOrder);
    auto& options = root.AddComponent<game::OtherOptionsListner>();
    auto& offer = root.AddComponent<game::um_WatchVideo>();
    auto [box, close] = ModalPanel::Titled(world, root, "Options", {560.0f, 440.0f}, "OPTIONS");
    close.onClick.Add(&options, &game::OtherOptionsListner::CloseOtherOptions);

    // The button's own caption is empty because an icon and two lines of text are added as its
    // children below.
    engine::Button& video = MenuKit::Button(world, box, "OptionsWatchVideoButton", "",
                                            {0.0f, 70.0f}, {380.0f, 76.0f}, Style::Secondary);
    MenuKit::Icon(world, video.Object(), "Icon", content::Icon::Medikit, {-140.0f, 0.0f}, 40.0f,
                  {0.86f, 0.2f, 0.16f, 1.0f});
    MenuKit::Label(world, video.Object(), "Label", "WATCH A VIDEO", {20.0f, 12.0f}, {260.0f, 30.0f},
                   MenuStyle::kBodySize + 2, TextAlignment::MiddleLeft, MenuStyle::kText, true);
    // The amount is a literal here, unlike the cash offer in VideoOffer, which reads its number
    // from um_WatchVideo. A change to the health reward has to be made in this text as well.
    MenuKit::Label(world, video.Object(), "Reward", "+25 HEALTH", {20.0f, -16.0f}, {260.0f, 24.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kAccent, true);
    video.onClick.Add(&offer, &game::um_WatchVideo::ShowVideoForHealth);
    offer.WatchVideoButton = &video;

    // Checked while the panel is being built, so the settings template must be registered by then
    // for the button to appear. Without it the other buttons keep their places and a gap stays at
    // -30.
    if (world.templates.Has("Menus/SettingsMenu")) {
        engine::Button& settings =
            MenuKit::Button(world, box, "OptionsSettingsButton", "SETTINGS", {0.0f, -30.0f},
                            {380.0f, 64.0f}, Style::Secondary);
        // The lambda holds the world by reference, so the world must outlive this button.
        settings.onClick.Add([&world] { world.Instantiate("Menus/SettingsMenu"); });
    }
    MenuKit::Button(world, box, "OptionsResumeButton", "RESUME", {0.0f, -130.0f}, {380.0f, 70.0f},
                    Style::Primary)
        .onClick.Add(&options, &game::OtherOptionsListner::CloseOtherOptions);
    // Placed at the same spot as the video button (0, 70), so a message appears over the offer it
    // belongs to.
    SceneObject& message = MenuKit::MessagePanel(world, box, "OptionsDialog", {0.0f, 70.0f});
    // With the image no longer a raycast target, it does not take the taps meant for the video
    // button beneath it. The check covers a message panel that has no image on its own object.
    if (auto* image = message.GetComponent<engine::UiImage>()) image->SetRaycastTarget(false);
    offer._DialoguePanel = &message;
    return root;
}

}  // namespace content
