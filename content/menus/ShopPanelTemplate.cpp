/*
 * Builds the grenade shop and the medikit shop with one template function, so both share a frame
 * and differ in their strings, icon and listener component. Each public builder fills a Shop and
 * passes it on with three member pointers: the buy handler, the close handler and the field for
 * the owned count. Build puts the listener on the root, points its cash, total and message fields
 * at the labels and panel it makes, and binds one card per entry of the listener's price table.
 * What a tap then does is up to the listener.
 */
#include "content/menus/ShopPanelTemplate.h"

#include <string>

#include "content/menus/ModalPanel.h"
#include "content/ui/Icons.h"
#include "content/ui/MenuKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/GranadeMenuListener.h"
#include "game/mission/MedikitMenuListener.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::SpriteFactory;
using engine::TextAlignment;
using engine::World;
using Style = MenuKit::ButtonStyle;

// Over the pause menu (40) and every screen below it.
constexpr int kSortOrder = 50;
// The width also sets the column step in Build: 224 plus a gap of 22 puts the card centres 246
// apart.
constexpr glm::vec2 kCard{224.0f, 196.0f};

// What one shop puts into the shared frame. The strings are held as bare pointers, so they must
// outlive the Shop; both builders pass literals.
struct Shop {
    const char* rootName;
    const char* tag;
    const char* prefix;  // names the parts: "Grenade" -> "GrenadeBuy1Button"
    const char* title;
    const char* one;   // the count's word: "GRENADE"
    const char* many;  // "GRENADES"
    content::Icon icon;
};

// The frame every shop has; `Listener` is the shop's component with BuyX(int) bound as
// `buy` and HideX() as `close`.
template <class Listener>
SceneObject& Build(World& world, SceneObject* parent, const Shop& shop, void (Listener::*buy)(int),
                   void (Listener::*close)(), engine::Handle<engine::Text> Listener::*total) {
    // Kept as a std::string so that + joins the part names; two character pointers cannot be
    // added.
    const std::string prefix = shop.prefix;
    SceneObject& root = MenuKit::Screen(world, parent, shop.rootName, shop.tag, kSortOrder);
    auto& listener = root.AddComponent<Listener>();
    auto [box, closeButton] = ModalPanel::Titled(world, root, prefix, {800.0f, 520.0f}, shop.title);
    closeButton.onClick.Add(&listener, close);

    listener.cashText = &MenuKit::CashLabel(world, box, prefix + "Cash", {-130.0f, 125.0f});
    SceneObject& owned = MenuKit::Panel(world, box, prefix + "TotalBox", {140.0f, 125.0f},
                                        {210.0f, 56.0f}, MenuStyle::kPanel);
    MenuKit::Icon(world, owned, "Icon", shop.icon, {-75.0f, 0.0f}, 36.0f, MenuStyle::kText);
    MenuKit::Label(world, owned, "Caption", "OWNED", {-12.0f, 0.0f}, {80.0f, 30.0f},
                   MenuStyle::kSmallSize, TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    // Set through a member pointer because the field has another name in each listener:
    // granadesTotal or medikitsTotal.
    listener.*total =
        &MenuKit::Label(world, owned, prefix + "Total", "0", {68.0f, 0.0f}, {60.0f, 40.0f}, 26,
                        TextAlignment::MiddleRight, MenuStyle::kText, true);

    // One card per price: the count it buys drawn and written, the price under it.
    float x = -(kCard.x + 22.0f);
    // The row is centred for three tiers: x runs -246, 0, 246, and the outer edges at 358 stay
    // inside the box's half width of 400. A fourth card would land at 492, outside the box, so the
    // start of x depends on the number of tiers.
    for (const game::ConsumableShop::Tier& tier : Listener::kPrices) {
        const std::string count = std::to_string(tier.count);
        engine::Button& card = MenuKit::Button(world, box, prefix + "Buy" + count + "Button", "",
                                               {x, -30.0f}, kCard, Style::Secondary);
        // The handler receives the price, not the count, so two tiers with the same price would
        // make the same call.
        card.onClick.Add(&listener, buy, tier.price);
        const float spacing = 46.0f;
        // Centres the row of icons on the card: a count of 3 starts at -46 and goes on to 0 and
        // 46, a count of 1 sits at 0. Four icons span 186 of the 224 wide card; five would need
        // 232.
        float iconX = -0.5f * spacing * static_cast<float>(tier.count - 1);
        for (int i = 0; i < tier.count; ++i, iconX += spacing)
            MenuKit::Icon(world, card.Object(), "Icon", shop.icon, {iconX, 50.0f}, 48.0f,
                          MenuStyle::kText);
        MenuKit::Label(world, card.Object(), "Count",
                       count + " " + (tier.count == 1 ? shop.one : shop.many), {0.0f, -4.0f},
                       {kCard.x - 20.0f, 32.0f}, MenuStyle::kBodySize, TextAlignment::MiddleCenter,
                       MenuStyle::kText, true);
        SceneObject& price = MenuKit::Panel(world, card.Object(), "Price", {0.0f, -58.0f},
                                            {170.0f, 46.0f}, MenuStyle::kPanelLight);
        MenuKit::Coin(world, price, {-55.0f, 0.0f}, 30.0f);
        MenuKit::Label(world, price, "Amount", std::to_string(tier.price), {18.0f, 0.0f},
                       {110.0f, 36.0f}, 24, TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
        x += kCard.x + 22.0f;
    }
    // Under the message panel, which covers it while a message shows.
    MenuKit::Label(world, box, "Hint", "Tap a pack to buy it with your cash.", {0.0f, -195.0f},
                   {520.0f, 30.0f}, MenuStyle::kBodySize, TextAlignment::MiddleCenter,
                   MenuStyle::kMuted);
    listener._DialoguePanel =
        &MenuKit::MessagePanel(world, box, prefix + "Dialog", {0.0f, -195.0f});
    return root;
}

}  // namespace

SceneObject& ShopPanelTemplate::BuildGrenades(World& world, SceneObject* parent) {
    using game::GranadeMenuListener;
    // The root and tag are spelled "Granade" but the parts get the prefix "Grenade", so a lookup
    // by name or tag must use the matching spelling.
    const Shop shop{"GranadePanel", "GranadeMenu",         "Grenade", "GRENADES", "GRENADE",
                    "GRENADES",     content::Icon::Grenade};
    return Build<GranadeMenuListener>(world, parent, shop, &GranadeMenuListener::BuyGranades,
                                      &GranadeMenuListener::HideGranadeMenu,
                                      &GranadeMenuListener::granadesTotal);
}

SceneObject& ShopPanelTemplate::BuildMedikits(World& world, SceneObject* parent) {
    using game::MedikitMenuListener;
    const Shop shop{"MedikitPanel", "MedikitMenu",         "Medikit", "MEDIKITS", "MEDIKIT",
                    "MEDIKITS",     content::Icon::Medikit};
    return Build<MedikitMenuListener>(world, parent, shop, &MedikitMenuListener::BuyMedikits,
                                      &MedikitMenuListener::HideMedikitMenu,
                                      &MedikitMenuListener::medikitsTotal);
}

}  // namespace content
