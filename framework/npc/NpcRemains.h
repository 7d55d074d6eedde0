#pragma once
// NpcRemains: the body an NPC leaves when it dies. Leave() takes the character's model off
// the living character, keeps it where it stood and puts it in a dynamic body of its own
// that topples and falls (pushed the way the killing hit went); the living character can
// then go at once. The component sits on the new object that holds the model. The remains remove
// themselves after a delay, and can run one call of the dead NPC's some time after the death, since
// the character that asked is gone by then.
//
// Hooks: OnCreate starts the routine that runs the late call and the removal.
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace framework {

class NpcRemains : public engine::Component {
public:
    struct Settings {
        glm::vec3 push{0.0f};         // impulse on the body, N s (world)
        float mass = 70.0f;           // kg
        float spin = 2.5f;            // rad/s it starts toppling at
        float removalDelay = 30.0f;   // seconds until the body is destroyed
        std::function<void()> later;  // runs once, `laterDelay` seconds after the death
        float laterDelay = 0.0f;
    };

    Settings settings;

    // Turns `model` into the fallen body and returns its remains (on the object now holding
    // it). A model without solid colliders gets a box around its shape to fall on.
    static NpcRemains& Leave(engine::SceneObject& model, Settings settings);

    void OnCreate() override;

private:
    engine::Routine Linger();
};

}  // namespace framework
