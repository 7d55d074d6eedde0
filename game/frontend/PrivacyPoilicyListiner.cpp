/*
 * Opens the policy page if the application system is there, and removes the panel either way,
 * since Accept ends in the same Close.
 */
#include "game/frontend/PrivacyPoilicyListiner.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace game {

void PrivacyPoilicyListiner::Accept() {
    if (auto* app = GetWorld().System<engine::Application>())
        app->OpenUrl(app->Settings().privacyPolicyUrl);
    Close();
}

void PrivacyPoilicyListiner::Close() {
    GetWorld().Destroy(&Object());
}

}  // namespace game
