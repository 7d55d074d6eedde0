/*
 * Keeps listeners as pairs of owner and listener, and passes a concrete service's events on to
 * them. Each Report method wraps one callback in a lambda for Tell, which calls the listeners in
 * the order they were added. Initialize stores its settings once, then hands over to the subclass
 * through Initialized.
 */
#include "framework/ads/AdsService.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace framework {

void AdsService::AddListener(engine::Component& owner, AdsListener& listener) {
    for (const Entry& entry : listeners_) {
        // Both halves must match: one listener added under two owners makes two entries and hears
        // each event twice.
        if (entry.listener == &listener && entry.owner.Get() == &owner) return;
    }
    listeners_.push_back({&owner, &listener});
}

void AdsService::RemoveListener(const AdsListener& listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == &listener; });
}

void AdsService::Initialize(std::string gameId, bool testMode) {
    if (initialized_) {
        engine::Log::Warn("ads: already initialised with game '{}'; '{}' ignored", gameId_, gameId);
        return;
    }
    // Set before the Initialized hook runs, because a subclass may report readiness from there and
    // listeners may ask IsInitialized in reply.
    initialized_ = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    engine::Log::Info("ads: initialised, game '{}'{}", gameId_, testMode_ ? " (test mode)" : "");
    Initialized();
}

template <class F>
void AdsService::Tell(F&& call) {
    // A listener may add or remove listeners while it is told: walk a copy.
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& entry : listeners) {
        // Tested again here, since an earlier callback in this round may have destroyed the owner.
        if (entry.owner) call(*entry.listener);
    }
}

void AdsService::ReportReady(const std::string& placementId) {
    Tell([&](AdsListener& l) { l.OnAdsReady(placementId); });
}

void AdsService::ReportError(const std::string& message) {
    Tell([&](AdsListener& l) { l.OnAdsDidError(message); });
}

void AdsService::ReportStart(const std::string& placementId) {
    Tell([&](AdsListener& l) { l.OnAdsDidStart(placementId); });
}

void AdsService::ReportFinish(const std::string& placementId, ShowResult result) {
    Tell([&](AdsListener& l) { l.OnAdsDidFinish(placementId, result); });
}

}  // namespace framework
