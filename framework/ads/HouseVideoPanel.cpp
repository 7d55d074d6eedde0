/*
 * Plays the house video as a routine that measures real time once per frame and updates the
 * countdown and progress bar. Play only stores the settings, so it has to run before the routine
 * reads them. Playing out, failing, closing and being destroyed all meet in the ended_ flag, which
 * lets a single result reach the service.
 */
#include "framework/ads/HouseVideoPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/ads/HouseAdsService.h"

namespace framework {

namespace {

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void HouseVideoPanel::Play(double seconds, bool skippable, double failAfter) {
    seconds_ = std::max(0.0, seconds);
    skippable_ = skippable;
    failAfter_ = failAfter;
}

void HouseVideoPanel::Start() {
    StartRoutine("Playing", Playing());
}

engine::Routine HouseVideoPanel::Playing() {
    SetShown(closeButton.Get(), false);
    SetShown(skipButton.Get(), skippable_);
    const double start = Time().RealTime();
    for (;;) {
        const double elapsed = Time().RealTime() - start;
        // Failure is tested before the end of the video, so it wins when one long frame passes
        // both moments.
        if (failAfter_ >= 0.0 && elapsed >= failAfter_) {
            End(ShowResult::Failed);
            co_return;
        }
        if (elapsed >= seconds_) break;
        if (engine::Text* text = countdownText.Get()) {
            // Rounded up, so the count never shows 0 while playing: 1.2 s into a 5 s video leaves
            // 3.8 and shows 4.
            const int left = static_cast<int>(std::ceil(seconds_ - elapsed));
            text->SetText("REWARD IN " + std::to_string(left));
        }
        if (engine::UiImage* bar = progressBar.Get())
            bar->SetFillAmount(static_cast<float>(seconds_ > 0.0 ? elapsed / seconds_ : 1.0));
        co_await engine::Wait::NextFrame();
        if (ended_) co_return;  // closed early: the panel goes at the end of this frame
    }
    // From here Close counts as finished; the routine itself reports nothing on this path and
    // leaves the ending to the button.
    played_ = true;
    if (engine::UiImage* bar = progressBar.Get()) bar->SetFillAmount(1.0f);
    if (engine::Text* text = countdownText.Get()) text->SetText("REWARD EARNED");
    SetShown(skipButton.Get(), false);
    SetShown(closeButton.Get(), true);
}

void HouseVideoPanel::Close() {
    End(played_ ? ShowResult::Finished : ShowResult::Skipped);
}

void HouseVideoPanel::OnDestroy() {
    if (ended_) return;
    // Reached only when something other than End destroyed the panel; without this report the show
    // would get no finish.
    ended_ = true;
    if (auto* service = GetWorld().System<HouseAdsService>())
        service->Ended(*this, ShowResult::Failed);
}

void HouseVideoPanel::End(ShowResult result) {
    if (ended_) return;
    // Set before Destroy, so that OnDestroy finds the show already ended and does not add a
    // failure to the real result.
    ended_ = true;
    GetWorld().Destroy(&Object());
    if (auto* service = GetWorld().System<HouseAdsService>()) service->Ended(*this, result);
}

}  // namespace framework
