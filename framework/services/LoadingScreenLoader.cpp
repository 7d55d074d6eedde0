#include "framework/services/LoadingScreenLoader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace framework {

namespace {

// The steps of a load and how far along each leaves the bar.
constexpr float kScreenUp = 0.1f;
constexpr float kOldSceneReleased = 0.4f;  // the load is requested for the end of a frame
constexpr float kNewSceneBuilt = 0.9f;
constexpr float kNewSceneRunning = 1.0f;

}  // namespace

bool LoadingScreenLoader::LoadScene(std::string_view sceneName) {
    engine::World& world = GetWorld();
    if (loading_) {
        engine::Log::Info("loader {}: already loading '{}', '{}' ignored", Object().Path(),
                          sceneName_, sceneName);
        return true;
    }
    if (!world.scenes.Find(sceneName)) {
        engine::Log::Warn("loader {}: the build has no scene '{}'", Object().Path(), sceneName);
        Object().SetActive(false);
        return false;
    }
    if (!Object().GetComponent<engine::Canvas>()) {
        engine::Log::Warn("loader {}: no Canvas of its own; the screen will not show",
                          Object().Path());
    }
    sceneName_ = std::string(sceneName);
    loading_ = true;
    // Out of the scene being left, so the screen stays up while the new one is built.
    Object().SetParent(nullptr, false);
    world.DontDestroyOnLoad(&Object());
    Object().SetActive(true);
    SetProgress(0.0f);
    StartRoutine("Load", Load());
    return true;
}

engine::Routine LoadingScreenLoader::Load() {
    co_await engine::Wait::NextFrame();  // the screen has been drawn once
    SetProgress(kScreenUp);
    for (int i = 1; i < framesBeforeLoad; ++i) co_await engine::Wait::NextFrame();

    engine::World& world = GetWorld();
    if (!world.LoadScene(sceneName_)) {
        loading_ = false;
        Object().SetActive(false);
        co_return;
    }
    SetProgress(kOldSceneReleased);
    co_await engine::Wait::NextFrame();  // resumes in the first frame of the new scene
    SetProgress(world.ActiveScene().name == sceneName_ ? kNewSceneBuilt : kOldSceneReleased);
    co_await engine::Wait::NextFrame();  // the new scene's first-frame hooks have run
    SetProgress(kNewSceneRunning);
    co_await engine::Wait::RealSeconds(secondsAfterLoad);
    loading_ = false;
    world.Destroy(&Object());
}

void LoadingScreenLoader::SetProgress(float progress) {
    progress_ = progress;
    if (engine::UiImage* bar = progressBar.Get()) bar->SetFillAmount(progress);
    if (engine::Text* text = progressText.Get()) {
        text->SetText(std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%");
    }
}

}  // namespace framework
