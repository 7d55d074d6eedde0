#pragma once
// um_WatchVideo: a rewarded-video offer on a screen: 500 cash on the menu screens and the
// pause menu, 25 hit points in play. Its buttons ask the ads controller for a video and
// remember which reward was asked for; when the video has finished, the controller calls
// GiveReward, which heals the player or pays the cash and refreshes the cash shown on
// every open screen. With no video ready it says so for 2 seconds.
//
// Hooks: Start (in a play scene, finds the player's health through the main camera's
// CameraControl). The message routine waits in real time: offers sit on panels over the
// stopped game. Talks to um_AdsController, PlayerVitals, the progress store and the
// screens' UpdateCashStatus through their Instance.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

namespace framework {
class PlayerVitals;
}

namespace game {

class um_WatchVideo : public engine::Component {
public:
    engine::Handle<engine::Button> WatchVideoButton;     // editor; no logic reads it
    engine::Handle<engine::SceneObject> _DialoguePanel;  // editor: its first text shows it
    bool isGoogle = false;                               // nothing reads it
    bool isReady = false;                                // nothing reads it
    engine::Handle<framework::PlayerVitals> playerVitalsComponent;
    std::string rewardType;  // "health" or "cash": the last request that was shown

    static constexpr int kCashReward = 500;
    static constexpr float kHealthReward = 25.0f;
    static constexpr double kMessageSeconds = 2.0;
    static constexpr std::string_view kNoVideo = "NO VIDEO ADS AVALIBLE!";
    static constexpr std::string_view kHealth = "health";
    static constexpr std::string_view kCash = "cash";

    void Start() override;

    // --- bound to the offer's buttons ---
    void ShowVideoForHealth();
    void ShowVideoForCash();

    // The ads controller, when a video has finished.
    void GiveReward();

private:
    void ShowVideoFor(std::string_view type);
    void Heal();
    void PayCash();
    engine::Routine ShowDialogue(std::string msg);
};

}  // namespace game
