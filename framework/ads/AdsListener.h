#pragma once
// AdsListener: what an advertising service tells the game, in the order of a show: a
// placement became ready, an error, a video started, a video ended with its result. The
// service calls these on the main thread, inside the frame.
#include <string>

namespace framework {

enum class ShowResult { Failed, Skipped, Finished };

class AdsListener {
public:
    virtual ~AdsListener() = default;

    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    // Finished only for a video the player watched to the end.
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace framework
