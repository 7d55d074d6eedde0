#pragma once
// LoadingScreenLoader: loads a scene by name behind a loading screen whose progress bar
// follows the load. A scene load in this engine is one build at the end of a frame, so
// the bar moves through the steps a load really has: the screen is up (drawn once before
// any work), the old scene is released, the new scene is built, and the new scene has
// run its first frame. Only then does the screen go away.
//
// Its object is hidden until a load begins; LoadScene shows it, lifts it out of the scene
// being left (its object becomes a root that survives the load) and destroys it once the
// new scene runs. The object should carry its own Canvas so it still draws as a root.
// Waits are in real time, so a load started from a paused game still goes on.
// Hooks: none besides the load routine. Talks to the World's scene loading.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace framework {

class LoadingScreenLoader : public engine::Component {
public:
    // Editor: a filled image that shows the progress, and an optional text ("42%").
    engine::Handle<engine::UiImage> progressBar;
    engine::Handle<engine::Text> progressText;
    // Frames the screen stays up before the old scene is released, so it is seen.
    int framesBeforeLoad = 2;
    // Real seconds the full bar stays over the new scene.
    float secondsAfterLoad = 0.25f;

    // Shows this loader and loads `sceneName` behind it. False, with a warning, when the
    // build has no such scene (the loader hides again and nothing else changes). A call
    // while a load is running is ignored and answers true: the first load goes on, so the
    // caller's screen is about to go either way.
    bool LoadScene(std::string_view sceneName);

    bool IsLoading() const { return loading_; }
    // 0 when the load begins, 1 once the new scene has run its first frame.
    float Progress() const { return progress_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    engine::Routine Load();
    void SetProgress(float progress);

    bool loading_ = false;
    float progress_ = 0.0f;
    std::string sceneName_;
};

}  // namespace framework
