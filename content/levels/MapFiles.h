#pragma once
// MapFiles: the level maps built into the game (content/levels/maps/*.map), by file name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelMap.h"

namespace content {

class MapFiles {
public:
    struct File {
        const char* name;  // "mission01.map"
        const char* text;
    };
    static const std::vector<File>& All();
    // The parsed map; nothing, and an error naming the file and line, when it is missing
    // or malformed.
    static std::optional<LevelMap> Load(std::string_view name, std::string& error);
};

}  // namespace content
