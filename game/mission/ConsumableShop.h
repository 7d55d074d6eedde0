#pragma once
// ConsumableShop: what the grenade and the medikit shop panels share. A shop stops the
// game while it is open, sells its consumable at three prices, each of which buys a fixed
// count, and shows short messages in its dialogue panel on real time (the game is
// stopped): "Not Enough Cash" for 2 s when the stored cash is below the price, "Payment
// Successfull" for 1.5 s after a purchase, a newer message restarting the panel. Closing
// gives the time back, unless the pause menu it was opened over is still there.
//
// Hooks: Start (time stops). Each panel adds what it sells: its price table, how a
// purchase is delivered (stored count, cash, the screen behind) and its texts.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class ConsumableShop : public engine::Component {
public:
    struct Tier {
        int price;
        int count;
    };
    using PriceTable = std::array<Tier, 3>;

    engine::Handle<engine::Text> cashText;  // editor: the stored cash
    // Editor: the message panel; its first text among its children shows the message.
    engine::Handle<engine::SceneObject> _DialoguePanel;

    static constexpr std::string_view kNotEnoughCash = "Not Enough Cash";
    static constexpr std::string_view kPaymentDone = "Payment Successfull";
    static constexpr double kNotEnoughCashSeconds = 2.0;
    static constexpr double kPaymentSeconds = 1.5;

    void Start() override;

protected:
    ConsumableShop() = default;

    // The buy buttons' step: `money` is the price the button passes.
    void Buy(int money, const PriceTable& prices);
    // A purchase of `count` for `money`, the cash already checked.
    virtual void Deliver(int count, int money) = 0;
    // The screen behind the panel shows the new count and cash.
    virtual void RefreshBehind() = 0;
    // The close button's step: `tag` is the panel's root tag.
    void Close(std::string_view tag);
    void ShowCash() const;
    // The stored count under `key` in `text`.
    void ShowStored(engine::Text* text, std::string_view key) const;
    // Stops a message still showing and shows `message` for `seconds` of real time.
    void ShowMessage(std::string_view message, double seconds);

private:
    engine::Routine Dialogue(std::string message, double seconds);
};

}  // namespace game
