#pragma once
// UiScene: a headless world with the interface systems and one canvas, and shorthands to
// put widgets at screen positions (at 1280x720 a canvas unit is a pixel).
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiDriver.h"

namespace ui_test {

// One queued command with its own copy of its vertices, for reading what the overlay got.
struct QueuedMesh {
    std::vector<engine::OverlayVertex> vertices;
    engine::ImagePtr image;
    engine::OverlayClip clip;
};

inline std::vector<QueuedMesh> Meshes(const engine::Overlay& overlay) {
    std::vector<QueuedMesh> out;
    for (const engine::OverlayCommand& c : overlay.Commands()) {
        auto v = overlay.VerticesOf(c);
        out.push_back({{v.begin(), v.end()}, c.image, c.clip});
    }
    return out;
}

struct UiScene {
    testing_support::TestWorld t;
    engine::SceneObject* canvas = nullptr;

    UiScene() {
        testing_support::UiDriver::Install(t.GetWorld());
        canvas = &t->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::Input& In() { return *t->System<engine::Input>(); }
    engine::UiSystem& Ui() { return *t->System<engine::UiSystem>(); }
    engine::Overlay& Screen() { return *t->System<engine::Overlay>(); }

    // An object with a rectangle centred at `centre` (canvas units from the bottom left).
    engine::SceneObject& Rect(const std::string& name, glm::vec2 centre, glm::vec2 size,
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = t->CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.Place({0.0f, 0.0f}, centre, size);
        rt.SetPivot({0.5f, 0.5f});
        return o;
    }
    // A panel: a rectangle with an image, which takes touches.
    engine::SceneObject& Panel(const std::string& name, glm::vec2 centre, glm::vec2 size,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Rect(name, centre, size, parent);
        o.AddComponent<engine::UiImage>();
        return o;
    }
    // A button that counts its clicks.
    engine::Button& AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size,
                              int* clicks, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Panel(name, centre, size, parent);
        auto& b = o.AddComponent<engine::Button>();
        if (clicks) b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    void Down(glm::vec2 p, int id = 1) {
        In().InjectTouchDown(id, p);
        t.Step();
    }
    void Move(glm::vec2 p, int id = 1) {
        In().InjectTouchMove(id, p);
        t.Step();
    }
    void Up(int id = 1) {
        In().InjectTouchUp(id);
        t.Step();
    }
};

}  // namespace ui_test
