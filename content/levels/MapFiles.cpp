/*
 * Finds a built-in map by its exact file name and parses its text anew on each call to Load.
 */
#include "content/levels/MapFiles.h"

namespace content {

std::optional<LevelMap> MapFiles::Load(std::string_view name, std::string& error) {
    for (const File& file : All()) {
        if (name == file.name) return LevelMap::Parse(file.text, file.name, error);
    }
    error = std::string(name) + ": no such level map in the build";
    return std::nullopt;
}

}  // namespace content
