#pragma once
// NavMeshCache: baked navigation meshes on disk, one file per cache key
// ("navmesh-<key in hex>.bin") in one folder, so a level is baked once per content
// version. A file that is unreadable, truncated or from another version is reported
// and ignored (the caller bakes again and overwrites it). Files are written to a
// temporary name and renamed, so a crash never leaves half a file under the real name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class NavMeshCache {
public:
    // A file is this header (magic, version, key, size, checksum) and the Detour tile.
    static constexpr std::size_t kHeaderBytes = 40;

    explicit NavMeshCache(std::filesystem::path directory);

    // $XDG_CACHE_HOME/dunmorrow/navmesh, else $HOME/.cache/dunmorrow/navmesh; empty when
    // neither is set.
    static std::filesystem::path DefaultDirectory();

    std::filesystem::path PathFor(std::uint64_t key) const;
    std::optional<std::vector<unsigned char>> Load(std::uint64_t key) const;
    bool Store(std::uint64_t key, const std::vector<unsigned char>& data) const;

private:
    std::filesystem::path directory_;
};

}  // namespace engine
