#pragma once
// um_AdsController: the one wrapper around the World's advertising service. There is at
// most one: it is made with a scene that holds one, by um_InitializeAds, or on the first
// read of Instance (from the "AdsController" template), and it survives every scene load;
// a copy removes its own object as it is created. Before its first frame it initialises
// the service once with `adsGameId`, as its listener. It answers whether the rewarded
// placement is ready and shows it; when the service reports a video finished, the first
// active reward offer (um_WatchVideo) pays its reward.
//
// A reward is paid only for a video this controller asked for, once: a finish the
// service reports again, or for a show nobody asked for, pays nothing.
//
// Hooks: OnCreate (the one instance), Start (initialisation). Listener of AdsService.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/ads/AdsListener.h"

namespace engine {
class World;
}

namespace framework {
class AdsService;
}

namespace game {

class um_WatchVideo;

class um_AdsController : public engine::Component, public framework::AdsListener {
public:
    bool testMode = false;  // editor: passed to the service's initialisation
    static inline engine::Handle<um_AdsController> _instance;
    std::function<void()> rewardFunction;     // editor; nothing invokes it
    std::string adsGameId;                    // the build's advertising game identifier
    float deltaTime = 0.0f;                   // nothing reads it
    static inline std::string outputMessage;  // nothing reads it
    engine::Handle<um_WatchVideo> reward;     // the offer found when a video finished

    static constexpr std::string_view kTemplate = "AdsController";
    static constexpr std::string_view kPlacement = "rewardedVideo";
    static constexpr std::string_view kNotReady =
        "Rewarded video is not ready at the moment! Please try again later!";
    static constexpr std::string_view kDidNotFinish = "The ad did not finish due to an error.";

    // The live controller, made from the template when there is none; nullptr only when
    // the template is missing.
    static um_AdsController* Instance(engine::World& world);

    void OnCreate() override;
    void Start() override;

    bool IsReady();
    void ShowRewardedVideo();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, framework::ShowResult result) override;

private:
    framework::AdsService* Service() const;

    bool videoAsked_ = false;  // a show this controller asked for has not ended yet
};

}  // namespace game
