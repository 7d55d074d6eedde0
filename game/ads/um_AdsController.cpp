/*
 * Keeps one controller in a static handle and passes the advertising service's results on to a
 * reward offer. Instance finds or makes the controller, OnCreate claims the handle, and Start
 * registers the listener and initialises the service. ShowRewardedVideo raises videoAsked_;
 * OnAdsDidFinish lowers it and goes on to the reward only if it was raised.
 */
#include "game/ads/um_AdsController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/ads/AdsService.h"
#include "game/ads/um_WatchVideo.h"

namespace game {

namespace {

// A handle may still resolve to a controller that is being destroyed; counting it as absent lets a
// new one take its place.
bool Live(const um_AdsController* controller) {
    return controller && !controller->IsDestroying();
}

}  // namespace

um_AdsController* um_AdsController::Instance(engine::World& world) {
    if (!Live(_instance.Get())) _instance = world.FindObjectOfType<um_AdsController>(true);
    if (!Live(_instance.Get())) {
        engine::SceneObject* made = world.Instantiate(kTemplate);
        auto* controller = made ? made->GetComponent<um_AdsController>() : nullptr;
        if (!controller) {
            engine::Log::Error("ads: no \"{}\" template with an ads controller", kTemplate);
            return nullptr;
        }
        // Inside a batch its creation step has not run yet.
        if (!Live(_instance.Get())) _instance = controller;
    }
    return _instance.Get();
}

void um_AdsController::OnCreate() {
    // The copy returns before touching _instance, so the handle keeps pointing at the earlier
    // controller.
    if (um_AdsController* live = _instance.Get(); Live(live) && live != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    _instance = this;
    GetWorld().DontDestroyOnLoad(&Object());
}

void um_AdsController::Start() {
    framework::AdsService* service = Service();
    if (!service) {
        engine::Log::Warn("ads: no advertising service; no video will show");
        return;
    }
    if (service->IsInitialized()) return;
    // Registered before Initialize, so a callback raised during that call already has its
    // listener.
    service->AddListener(*this, *this);
    service->Initialize(adsGameId, testMode);
}

framework::AdsService* um_AdsController::Service() const {
    return GetWorld().System<framework::AdsService>();
}

bool um_AdsController::IsReady() {
    framework::AdsService* service = Service();
    return service && service->IsReady(kPlacement);
}

void um_AdsController::ShowRewardedVideo() {
    if (!IsReady()) {
        engine::Log::Info("{}", kNotReady);
        return;
    }
    videoAsked_ = true;
    Service()->Show(kPlacement);
}

void um_AdsController::OnAdsReady(const std::string&) {}

void um_AdsController::OnAdsDidError(const std::string&) {}

void um_AdsController::OnAdsDidStart(const std::string&) {}

void um_AdsController::OnAdsDidFinish(const std::string&, framework::ShowResult result) {
    // Taken and cleared before the result is examined, so a failed or skipped video uses up the
    // request too.
    const bool asked = videoAsked_;
    videoAsked_ = false;
    switch (result) {
        case framework::ShowResult::Failed:
            engine::Log::Warn("{}", kDidNotFinish);
            return;
        case framework::ShowResult::Skipped:
            return;
        case framework::ShowResult::Finished:
            break;
    }
    if (!asked) {
        engine::Log::Warn("ads: a finished video nobody asked for pays nothing");
        return;
    }
    // With no offer found, the handle is left empty and the finished video pays nothing.
    reward = GetWorld().FindObjectOfType<um_WatchVideo>();
    if (um_WatchVideo* offer = reward.Get()) offer->GiveReward();
}

}  // namespace game
