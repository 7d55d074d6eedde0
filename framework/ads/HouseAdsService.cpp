/*
 * Serves a fixed list of placements by opening one video panel at a time and turning its result
 * into listener reports. Show checks readiness, creates the panel, sets it up with Play and
 * reports the start; the panel later calls Ended, which frees the slot and reports the finish. The
 * mode decides whether a show is possible and how the panel is told to behave. A show that cannot
 * open still ends with a failed finish.
 */
#include "framework/ads/HouseAdsService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/ads/HouseVideoPanel.h"

namespace framework {

HouseAdsService::HouseAdsService(engine::World& world, std::vector<std::string> placements,
                                 Mode mode)
    : world_(world), placements_(std::move(placements)), mode_(mode) {}

// An unknown word returns false and leaves `mode` as it was, so the caller's default survives.
bool HouseAdsService::ParseMode(std::string_view word, Mode& mode) {
    if (word == "ready") {
        mode = Mode::Ready;
    } else if (word == "not-ready") {
        mode = Mode::NotReady;
    } else if (word == "fail") {
        mode = Mode::Fail;
    } else if (word == "skip") {
        mode = Mode::Skip;
    } else {
        return false;
    }
    return true;
}

void HouseAdsService::SetMode(Mode mode) {
    const bool wasReady = mode_ != Mode::NotReady;
    mode_ = mode;
    if (!wasReady && IsInitialized()) ReportAllReady();
}

bool HouseAdsService::IsReady(std::string_view placementId) const {
    return IsInitialized() && mode_ != Mode::NotReady && !Showing() &&
           std::find(placements_.begin(), placements_.end(), placementId) != placements_.end();
}

bool HouseAdsService::Showing() const {
    return static_cast<bool>(panel_);
}

void HouseAdsService::Show(std::string_view placementId) {
    const std::string placement(placementId);
    if (!IsReady(placementId)) return Refuse(placement, "not ready");
    engine::SceneObject* root = world_.Instantiate(kPanelTemplate);
    HouseVideoPanel* panel = root ? root->GetComponent<HouseVideoPanel>() : nullptr;
    // A template that does not instantiate and one without the panel component on its root end the
    // same way: an error and a failed finish, with no start.
    if (!panel) {
        world_.Destroy(root);
        return Refuse(placement, "no video panel \"" + std::string(kPanelTemplate) + "\"");
    }
    const bool fails = mode_ == Mode::Fail;
    // With the default times a failing video is set to 5 s and fails at 1 s; -1.0 turns failure
    // off.
    panel->Play(videoSeconds_, mode_ == Mode::Skip, fails ? kFailAfterSeconds : -1.0);
    panel_ = panel;
    showing_ = placement;
    engine::Log::Info("ads: house video '{}' plays for {} s", placement, videoSeconds_);
    ReportStart(placement);
}

void HouseAdsService::Ended(HouseVideoPanel& panel, ShowResult result) {
    // Only the panel of the current show may end it; a report from another one is dropped.
    if (panel_.Get() != &panel) return;
    panel_.Reset();
    // The slot is cleared before any listener hears of the end, so a listener may call Show from
    // its callback. The local copy keeps the old name for the reports below even if that new show
    // fills showing_ again.
    const std::string placement = std::move(showing_);
    showing_.clear();
    if (result == ShowResult::Failed) ReportError("the house video '" + placement + "' failed");
    ReportFinish(placement, result);
    if (mode_ != Mode::NotReady) ReportReady(placement);
}

void HouseAdsService::Initialized() {
    if (mode_ != Mode::NotReady) ReportAllReady();
}

void HouseAdsService::Refuse(const std::string& placementId, const std::string& why) {
    engine::Log::Warn("ads: cannot show '{}': {}", placementId, why);
    ReportError("placement '" + placementId + "' cannot show: " + why);
    ReportFinish(placementId, ShowResult::Failed);
}

void HouseAdsService::ReportAllReady() {
    for (const std::string& placement : placements_) ReportReady(placement);
}

}  // namespace framework
