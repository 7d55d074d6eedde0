#pragma once
// FrameStatsLabel: what --stats shows: frames a second (over the last half second of real
// frame time), and the renderer's draw calls, triangles and shadow-map draws of the frame,
// in a small label at the top middle of the screen, and once every five seconds in the log.
// OnGui reads the Renderer's stats after it has drawn the scene; the object survives scene
// loads, so one label serves the whole run.
#include <string>

#include "engine/core/Component.h"

namespace app {

class FrameStatsLabel : public engine::Component {
public:
    void Update() override;
    void OnGui() override;

    const std::string& Text() const { return text_; }

private:
    float windowSeconds_ = 0.0f;
    int windowFrames_ = 0;
    float fps_ = 0.0f;
    float logSeconds_ = 0.0f;
    std::string text_;
};

}  // namespace app
