/*
 * Adds a button that offers cash for watching a video, and wires it to a um_WatchVideo component.
 */
#include "content/menus/VideoOffer.h"

#include <string>

#include "content/ui/Icons.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/um_WatchVideo.h"

namespace content {

// The component goes on root while the button goes under parent, so the button can sit deep inside
// a panel. Each call adds another component to root. The message panel is not set here; the offer
// is returned so that the caller can do it.
game::um_WatchVideo& VideoOffer::Cash(engine::World& world, engine::SceneObject& root,
                                      engine::SceneObject& parent, std::string name,
                                      glm::vec2 position) {
    auto& offer = root.AddComponent<game::um_WatchVideo>();
    engine::Button& button = MenuKit::Button(world, parent, std::move(name), "", position,
                                             {136.0f, 56.0f}, MenuKit::ButtonStyle::Secondary);
    MenuKit::Icon(world, button.Object(), "Icon", content::Icon::Play, {-42.0f, 0.0f}, 30.0f,
                  MenuStyle::kAccent);
    MenuKit::Label(world, button.Object(), "Label",
                   "+" + std::to_string(game::um_WatchVideo::kCashReward), {16.0f, 0.0f},
                   {84.0f, 36.0f}, MenuStyle::kBodySize + 2, engine::TextAlignment::MiddleCenter,
                   MenuStyle::kText, true);
    button.onClick.Add(&offer, &game::um_WatchVideo::ShowVideoForCash);
    // Gives the offer its way back to the button, as the options panel does for the health video.
    offer.WatchVideoButton = &button;
    return offer;
}

}  // namespace content
