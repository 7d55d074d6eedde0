/*
 * Looks up active interface objects by name and explains in words why a lookup failed. The button
 * and text lookups build on Objects, which applies Matches to the world, and demand exactly one
 * match. PressPoint adds a hit test through UiSystem, so a button that is found but covered also
 * fails. The error string is written only on failure.
 */
#include "engine/ui/UiQuery.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::string Paths(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (const SceneObject* o : objects) out += (out.empty() ? "" : ", ") + o->Path();
    return out;
}

}  // namespace

bool UiQuery::Matches(const SceneObject& object, std::string_view name) {
    if (name.empty()) return false;
    if (object.Name() == name) return true;
    if (name.find('/') == std::string_view::npos) return false;
    std::string path = object.Path();
    if (path == name) return true;
    // The match must start at a whole path part: "Menu/Play" fits "UI/Menu/Play" but not
    // "UI/MainMenu/Play", where the character before it is 'n'. Testing the size first keeps that
    // index from wrapping below zero.
    return path.size() > name.size() && path.ends_with(name) &&
           path[path.size() - name.size() - 1] == '/';
}

std::vector<SceneObject*> UiQuery::Objects(const World& world, std::string_view name) {
    std::vector<SceneObject*> found;
    world.ForEachObject([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && Matches(o, name)) found.push_back(&o);
    });
    return found;
}

std::vector<Button*> UiQuery::PressableButtons(const World& world, std::string_view name) {
    std::vector<Button*> found;
    for (SceneObject* o : Objects(world, name)) {
        for (Button* b : o->GetComponents<Button>()) {
            if (b->IsInteractable()) found.push_back(b);
        }
    }
    return found;
}

Button* UiQuery::FindButton(const World& world, std::string_view name, std::string& error) {
    std::vector<Button*> buttons = PressableButtons(world, name);
    if (buttons.size() == 1) return buttons.front();
    if (buttons.empty()) {
        // Searching again without the button filter tells a name that matches nothing from one
        // whose objects have no pressable button.
        std::vector<SceneObject*> objects = Objects(world, name);
        error = objects.empty() ? fmt::format("no active object '{}'", name)
                                : fmt::format("no pressable button '{}' (active objects: {})", name,
                                              Paths(objects));
        return nullptr;
    }
    std::vector<SceneObject*> objects;
    for (Button* b : buttons) objects.push_back(&b->Object());
    error =
        fmt::format("{} pressable buttons match '{}': {}", buttons.size(), name, Paths(objects));
    return nullptr;
}

Text* UiQuery::FindText(const World& world, std::string_view name, std::string& error) {
    std::vector<SceneObject*> objects = Objects(world, name);
    if (objects.empty()) {
        error = fmt::format("no active object '{}'", name);
        return nullptr;
    }
    // Several matches fail before any Text is looked for, even if only one of the objects has one.
    if (objects.size() > 1) {
        error = fmt::format("{} objects match '{}': {}", objects.size(), name, Paths(objects));
        return nullptr;
    }
    if (Text* text = objects.front()->GetComponentInChildren<Text>()) return text;
    error = fmt::format("'{}' has no text", objects.front()->Path());
    return nullptr;
}

glm::vec2 UiQuery::ScreenCentre(const RectTransform& rect) {
    return rect.ScreenRect().Center();
}

}  // namespace engine

namespace engine {

bool UiQuery::PressPoint(const World& world, std::string_view name, glm::vec2& point,
                         std::string& error) {
    Button* button = FindButton(world, name, error);
    if (!button) return false;
    const auto* rect = button->Object().GetComponent<RectTransform>();
    if (!rect) {
        error = button->Object().Path() + " has no RectTransform";
        return false;
    }
    // The point is written before the hit test, so it holds the centre even when the button turns
    // out to be covered.
    point = ScreenCentre(*rect);
    if (const auto* ui = world.System<UiSystem>()) {
        // Handlers are compared, not graphics: a label under the button in the hierarchy may be
        // the topmost graphic, and the walk up from it still reaches the button. Without a
        // UiSystem this test is skipped.
        if (ui->PressHandlerAt(point) != button) {
            const Graphic* top = ui->GraphicAt(point);
            error = button->Object().Path() + " is covered by " +
                    (top ? top->Object().Path() : std::string("nothing that takes touches"));
            return false;
        }
    }
    return true;
}

}  // namespace engine
