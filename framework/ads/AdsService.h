#pragma once
// AdsService: the advertising service rewarded videos are shown through, one per World
// (found with System<AdsService>(), whichever implementation the host added). It is
// initialised once with the game's identifier, answers whether a placement is ready and
// shows it; what happens then comes back through the listeners. A listener is called only
// while the component that registered it lives, so a destroyed screen is never called.
//
// The implementation shipped with the game is the local house video (HouseAdsService);
// a platform network adapter would be another subclass.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "framework/ads/AdsListener.h"

namespace engine {
class Component;
}

namespace framework {

class AdsService : public engine::EngineSystem {
public:
    using Interface = AdsService;  // each implementation is found as System<AdsService>()

    bool IsInitialized() const { return initialized_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

    // `listener` is usually `owner` itself; adding the same pair twice adds it once.
    void AddListener(engine::Component& owner, AdsListener& listener);
    void RemoveListener(const AdsListener& listener);

    // The first call counts; later ones are warned about and ignored.
    void Initialize(std::string gameId, bool testMode);
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the placement; the listeners hear how it went (a placement that is not ready
    // ends at once as failed).
    virtual void Show(std::string_view placementId) = 0;

protected:
    virtual void Initialized() {}

    // For implementations: tell every live listener.
    void ReportReady(const std::string& placementId);
    void ReportError(const std::string& message);
    void ReportStart(const std::string& placementId);
    void ReportFinish(const std::string& placementId, ShowResult result);

private:
    struct Entry {
        engine::Handle<engine::Component> owner;
        AdsListener* listener = nullptr;
    };
    template <class F>
    void Tell(F&& call);

    std::vector<Entry> listeners_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
};

}  // namespace framework
