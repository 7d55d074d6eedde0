#pragma once
// HouseAdsService: the advertising service shipped with the game. There is no ad network:
// a "video" is the house advert, a full-screen panel (the template "Ads/HouseVideo", whose
// root carries a HouseVideoPanel) that plays for a few seconds of real time with a
// countdown, then offers a close button; closing it then ends the show as finished.
//
// Its behaviour can be set (tests, and `--ads` on the command line), so every outcome a
// real network has can be reached:
//   Ready     placements are ready; a video plays to the end and finishes when closed
//   NotReady  no placement is ever ready
//   Fail      a video starts, then fails a moment later
//   Skip      a video shows a skip button from the start; closing it early skips
// Which placements it serves is configuration (the host's); readiness needs Initialize.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/ads/AdsService.h"

namespace engine {
class World;
}

namespace framework {

class HouseVideoPanel;

class HouseAdsService : public AdsService {
public:
    enum class Mode { Ready, NotReady, Fail, Skip };

    static constexpr std::string_view kPanelTemplate = "Ads/HouseVideo";
    static constexpr double kVideoSeconds = 5.0;
    static constexpr double kFailAfterSeconds = 1.0;

    HouseAdsService(engine::World& world, std::vector<std::string> placements,
                    Mode mode = Mode::Ready);

    // "ready", "not-ready", "fail" or "skip".
    static bool ParseMode(std::string_view word, Mode& mode);

    Mode GetMode() const { return mode_; }
    // A change to a ready mode tells the listeners each placement is ready.
    void SetMode(Mode mode);
    double VideoSeconds() const { return videoSeconds_; }
    void SetVideoSeconds(double seconds) { videoSeconds_ = seconds; }

    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId) override;
    // A video panel is open.
    bool Showing() const;

    // HouseVideoPanel: the video on `panel` ended.
    void Ended(HouseVideoPanel& panel, ShowResult result);

protected:
    void Initialized() override;

private:
    void Refuse(const std::string& placementId, const std::string& why);
    void ReportAllReady();

    engine::World& world_;
    std::vector<std::string> placements_;
    Mode mode_;
    double videoSeconds_ = kVideoSeconds;
    engine::Handle<HouseVideoPanel> panel_;
    std::string showing_;  // the placement of the open panel
};

}  // namespace framework
