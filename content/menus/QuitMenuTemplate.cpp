/*
 * Builds the quit confirmation: a screen root that carries the listener, a modal box in its middle
 * and two buttons bound to the listener's Yes and No. This code only lays out and wires; what an
 * answer does is up to the listener.
 */
#include "content/menus/QuitMenuTemplate.h"

#include "content/menus/ModalPanel.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/frontend/QuitMenuListiner.h"

namespace content {

engine::SceneObject& QuitMenuTemplate::Build(engine::World& world, engine::SceneObject* parent) {
    using Style = MenuKit::ButtonStyle;
    // Above the screen it was opened from; each new one above the last.
    engine::SceneObject& root = MenuKit::Screen(world, parent, "QuitMenu", "QuitMenu", 50);
    auto& quit = root.AddComponent<game::QuitMenuListiner>();
    // Uses the plain box, not the titled dialog, so there is no close button and the question is
    // answered with YES or NO. The title is therefore added by hand.
    engine::SceneObject& box = ModalPanel::Box(world, root, "QuitBox", {600.0f, 320.0f});
    MenuKit::Title(world, box, "QUIT GAME?", {0.0f, 95.0f}, MenuStyle::kHeadingSize + 4);
    MenuKit::Label(world, box, "QuitQuestion", "Leave the battlefield? Your progress is saved.",
                   {0.0f, 10.0f}, {520.0f, 40.0f}, MenuStyle::kBodySize,
                   engine::TextAlignment::MiddleCenter, MenuStyle::kMuted);
    // Buttons of 220 at x -130 and 130 leave 40 between them, in the middle of the box.
    MenuKit::Button(world, box, "QuitYesButton", "YES", {-130.0f, -90.0f}, {220.0f, 66.0f},
                    Style::Danger)
        .onClick.Add(&quit, &game::QuitMenuListiner::Yes);
    MenuKit::Button(world, box, "QuitNoButton", "NO", {130.0f, -90.0f}, {220.0f, 66.0f},
                    Style::Secondary)
        .onClick.Add(&quit, &game::QuitMenuListiner::No);
    return root;
}

}  // namespace content
