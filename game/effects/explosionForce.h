#pragma once
// explosionForce: a blast object that does its whole work before its first frame: it takes
// its world rotation, removes itself after waitTime, plays one of its sounds (never the
// one played last: entry 0 holds that one) at a slightly varied pitch, and pushes every
// rigid body within `radius` and sends "Damage" with the full `damage` up from every
// collider in range: no fall-off, no cover.
//
// Hooks: Start. Talks to its AudioSource, the physics overlap and bodies, and the named
// message "Damage" (any receiver, none required).
#include <glm/vec3.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace game {

class explosionForce : public engine::Component {
public:
    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;  // seconds the blast object lives
    float damage = 150.0f;
    engine::Handle<engine::AudioSource> myaudio;
    std::vector<engine::AudioClipPtr> explodeSounds;  // at least two; entry 0: played last
    glm::vec3 myrotation{0.0f};                       // Euler degrees, world

    void Start() override;

private:
    void PlaySound();
};

}  // namespace game
