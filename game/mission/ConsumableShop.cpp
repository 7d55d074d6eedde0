#include "game/mission/ConsumableShop.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"

namespace game {

void ConsumableShop::Start() {
    GetWorld().clock.SetTimeScale(0.0f);
}

void ConsumableShop::Buy(int money, const PriceTable& prices) {
    if (ProgressStore::Of(*this).GetInt(ProgressKeys::TotalCash, 0) < money) {
        ShowMessage(kNotEnoughCash, kNotEnoughCashSeconds);
        return;
    }
    AudioManager::PlaySound(SoundNames::ButtonClick);
    const auto tier = std::find_if(prices.begin(), prices.end(),
                                   [money](const Tier& t) { return t.price == money; });
    if (tier == prices.end()) {
        // A button bound to a price this shop does not sell: nothing was bought, so there
        // is no payment to report.
        engine::Log::Warn("shop {}: nothing sells for {}; nothing bought", Object().Path(), money);
        return;
    }
    Deliver(tier->count, money);
    RefreshBehind();
    ShowMessage(kPaymentDone, kPaymentSeconds);
}

void ConsumableShop::Close(std::string_view tag) {
    // Over the pause menu the game stays stopped; over the HUD or the armory it runs.
    GetWorld().clock.SetTimeScale(GetWorld().FindWithTag("PausedMenu") ? 0.0f : 1.0f);
    AudioManager::PlaySound(SoundNames::Back);
    GetWorld().Destroy(GetWorld().FindWithTag(tag));
}

void ConsumableShop::ShowCash() const {
    ShowStored(cashText.Get(), ProgressKeys::TotalCash);
}

void ConsumableShop::ShowStored(engine::Text* text, std::string_view key) const {
    if (text) text->SetText(std::to_string(ProgressStore::Of(*this).GetInt(key, 0)));
}

void ConsumableShop::ShowMessage(std::string_view message, double seconds) {
    StopRoutine("Dialogue");
    StartRoutine("Dialogue", Dialogue(std::string(message), seconds));
}

engine::Routine ConsumableShop::Dialogue(std::string message, double seconds) {
    if (engine::SceneObject* panel = _DialoguePanel.Get()) {
        panel->SetActive(true);
        if (auto* text = panel->GetComponentInChildren<engine::Text>(true))
            text->SetText(std::move(message));
    }
    // Real time: the game is stopped while a shop is open.
    co_await engine::Wait::RealSeconds(seconds);
    if (_DialoguePanel) _DialoguePanel->SetActive(false);
}

}  // namespace game
