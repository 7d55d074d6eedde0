#pragma once
// UiQuery: finds interface objects by name for test drivers and the scenario runner. A
// name matches an object whose name it is, or whose path ends with it after a '/'
// ("PlayButton", "MainMenu/PlayButton"). Only active objects are found; a lookup that must
// find one object fails with a reason (none, or which several) rather than guess.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class RectTransform;
class SceneObject;
class Text;
class World;

class UiQuery {
public:
    static bool Matches(const SceneObject& object, std::string_view name);
    static std::vector<SceneObject*> Objects(const World& world, std::string_view name);
    // Buttons a player could press now: active, enabled and interactable.
    static std::vector<Button*> PressableButtons(const World& world, std::string_view name);
    // The one pressable button matching `name`; nullptr and the reason in `error` otherwise.
    static Button* FindButton(const World& world, std::string_view name, std::string& error);
    // The Text on the one matching object, else the first active Text below it.
    static Text* FindText(const World& world, std::string_view name, std::string& error);
    // The centre of an object's rectangle, in screen pixels.
    static glm::vec2 ScreenCentre(const RectTransform& rect);
    // Where a finger would press the one pressable button matching `name`: its centre,
    // when nothing else takes touches there. False, with the reason in `error`, otherwise.
    static bool PressPoint(const World& world, std::string_view name, glm::vec2& point,
                           std::string& error);
};

}  // namespace engine
