#pragma once
// HouseVideoPanel: the house advert on screen, on the root of the "Ads/HouseVideo" panel.
// HouseAdsService opens the panel and calls Play; from Start on it counts the video down
// in real time (it plays over a stopped game as well), filling the progress bar, then
// hides the countdown and shows the close button. Close ends the show: finished once the
// video has played, skipped before (only a skippable video shows a button then). A video
// set to fail ends as failed when its moment comes. Either way the panel reports once to
// the service and removes itself; destroyed before it ended (a scene load), it reports a
// failure.
//
// Hooks: Start (the playing routine), OnDestroy.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdsListener.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace framework {

class HouseVideoPanel : public engine::Component {
public:
    // Editor.
    engine::Handle<engine::Text> countdownText;
    engine::Handle<engine::UiImage> progressBar;      // filled as the video plays
    engine::Handle<engine::SceneObject> closeButton;  // shown at the end
    engine::Handle<engine::SceneObject> skipButton;   // shown while a skippable video plays

    // `failAfter` below 0: the video does not fail.
    void Play(double seconds, bool skippable, double failAfter);
    // Bound to the close and skip buttons.
    void Close();
    bool Played() const { return played_; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Playing();
    void End(ShowResult result);

    double seconds_ = 5.0;
    double failAfter_ = -1.0;
    bool skippable_ = false;
    bool played_ = false;
    bool ended_ = false;
};

}  // namespace framework
