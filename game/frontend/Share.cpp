/*
 * Looks up the engine system it needs at the moment of use and does nothing when it is absent. The
 * address stored at creation is what a later share sends, while RateUs asks for it afresh.
 */
#include "game/frontend/Share.h"

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/ShareBridge.h"

namespace game {

void Share::OnCreate() {
    if (const auto* app = GetWorld().System<engine::Application>())
        body = app->StorePageUrl(app->Identifier());
}

void Share::OnAndroidTextSharingClick() {
    StartRoutine(ShareRoutine());
}

engine::Routine Share::ShareRoutine() {
    co_await engine::Wait::EndOfFrame();
    if (auto* bridge = GetWorld().System<engine::ShareBridge>())
        bridge->Share(subject, body, std::string(kChooserTitle));
}

void Share::RateUs() {
    if (auto* app = GetWorld().System<engine::Application>())
        app->OpenUrl(app->StorePageUrl(app->Identifier()));
}

}  // namespace game
