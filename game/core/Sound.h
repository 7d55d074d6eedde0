#pragma once
// Sound: one named sound of the audio manager, as the scene editor holds it. The manager
// creates `source` on its own object when it is created.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace game {

struct Sound {
    std::string name;  // compared exactly
    engine::AudioClipPtr clip;
    float volume = 1.0f;  // 0..1, the source's volume at start
    bool loop = false;
    engine::Handle<engine::AudioSource> source;  // made by the manager; not edited
};

}  // namespace game
