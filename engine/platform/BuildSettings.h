#pragma once
// BuildSettings: the values a build is made with, in one place. The defaults are those of
// a development build; a release build passes its own to Application.
#include <string>

namespace engine {

struct BuildSettings {
    // This application's identifier (package name) as the platform knows it.
    std::string applicationId = "com.dunmorrow.game";
    // The app store's page address up to the value of "id": append an identifier.
    std::string storeDetailsAddress = "https://play.google.com/store/apps/details?id=";
    std::string privacyPolicyUrl = "https://dunmorrow.example/privacy-policy";
    // Application identifiers of the two other games the more-games panel links to.
    std::string quendaleGameId = "com.dunmorrow.quendale";
    std::string brannochGameId = "com.dunmorrow.brannoch";
    // The advertising service's game identifier; the development build's is a test one.
    std::string adsGameId = "dunmorrow-test";
};

}  // namespace engine
