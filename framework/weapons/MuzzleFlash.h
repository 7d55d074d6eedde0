#pragma once
// MuzzleFlash: the flash at a gun's muzzle: a bright unlit star of quads and a short point
// light, shown for a few frames on each shot with a random turn and size, so rapid fire
// flickers instead of strobing one picture.
//
// Hooks: OnCreate (finds its parts, hidden), Update (hides it when its time is up).
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Light;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace framework {

class MuzzleFlash : public engine::Component {
public:
    float showTime = 0.05f;  // seconds a flash stays
    float lightIntensity = 1.1f;
    float size = 0.11f;  // metres across

    void OnCreate() override;
    void Update() override;

    void Flash();
    bool Showing() const { return showing_; }
    int FlashCount() const { return flashes_; }

    // Builds the flash's parts as a child of `parent` at `localPosition`.
    static MuzzleFlash& Create(engine::SceneObject& parent, glm::vec3 localPosition);

private:
    void Show(bool on);
    double hideAt_ = 0.0;
    bool showing_ = false;
    int flashes_ = 0;
    std::vector<engine::Handle<engine::MeshRenderer>> parts_;
    engine::Handle<engine::Light> light_;
};

}  // namespace framework
