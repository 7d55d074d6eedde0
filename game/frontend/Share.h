#pragma once
// Share: shares the game through the system's share chooser (the platform's share bridge:
// a "text/plain" send intent on Android) with `subject` and, as text, this application's
// store page; RateUs opens that page. Placed on a panel in the editor. The share waits for
// the end of the frame, so the tap's frame finishes first.
//
// Hooks: OnCreate (the body). Talks to Application and ShareBridge.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Share : public engine::Component {
public:
    std::string subject = "Dunmorrow";
    std::string body;  // set when created: this application's store page

    static constexpr std::string_view kChooserTitle = "Share Via";

    void OnCreate() override;

    void OnAndroidTextSharingClick();
    void RateUs();

private:
    engine::Routine ShareRoutine();
};

}  // namespace game
