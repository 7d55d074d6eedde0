#pragma once
// TemplateRegistry: templates by path ("Menus/MainMenu"). A template is a function that
// builds an object tree into the world and returns its root; the World instantiates it
// inside a batch so every component's fields are set before any hook runs.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class SceneObject;

class TemplateRegistry {
public:
    using Build = std::function<SceneObject&(World&, SceneObject* parent)>;

    void Register(std::string path, Build build);
    const Build* Find(std::string_view path) const;
    bool Has(std::string_view path) const { return Find(path) != nullptr; }
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, Build, std::less<>> templates_;
};

}  // namespace engine
