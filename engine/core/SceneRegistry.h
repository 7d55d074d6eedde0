#pragma once
// SceneRegistry: the scenes of the build, each with a build index and a name and a
// function that builds its objects.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct SceneInfo {
    int index = -1;
    std::string name;
};

class SceneRegistry {
public:
    using Build = std::function<void(World&)>;
    struct Entry {
        SceneInfo info;
        Build build;
    };

    void Register(int index, std::string name, Build build);
    const Entry* Find(int index) const;
    const Entry* Find(std::string_view name) const;
    int Count() const { return static_cast<int>(scenes_.size()); }

private:
    std::vector<Entry> scenes_;
};

}  // namespace engine
