#pragma once
// PrivacyPoilicyListiner: the privacy-policy panel ("Menus/PrivacyPolicy"), opened from the
// main menu and the armory. Accept opens the policy page (the build setting
// privacyPolicyUrl) through the application's address opener and closes the panel; Close
// only closes it. No sound. Talks to Application.
#include "engine/core/Component.h"

namespace game {

class PrivacyPoilicyListiner : public engine::Component {
public:
    void Accept();
    void Close();
};

}  // namespace game
