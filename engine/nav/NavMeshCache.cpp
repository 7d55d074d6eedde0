/*
 * Stores baked tiles as files named after their key and reads them back only if everything
 * matches. Store writes a header and the data to a temporary file, then renames it into place.
 * Load checks the header before it trusts the size in it, then the checksum over the data. Neither
 * throws for a file system error: Load returns nothing and Store returns false.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'D', 'M', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFileVersion = 1;
constexpr std::uint64_t kMaxSize = 256ull * 1024 * 1024;  // no level comes near this

// Written and read as raw bytes, so field order and sizes are the file format. The fields add up
// to 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes without padding; a change here needs a new kFileVersion.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t reserved;
    std::uint64_t key;
    std::uint64_t size;
    std::uint64_t checksum;
};

static_assert(sizeof(Header) == NavMeshCache::kHeaderBytes);

// FNV-1a over the data, enough to notice accidental damage.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

NavMeshCache::NavMeshCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path NavMeshCache::DefaultDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dunmorrow" / "navmesh";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "dunmorrow" / "navmesh";
    return {};
}

std::filesystem::path NavMeshCache::PathFor(std::uint64_t key) const {
    // Padded to 16 hex digits, so key 255 gives navmesh-00000000000000ff.bin.
    return directory_ / fmt::format("navmesh-{:016x}.bin", key);
}

std::optional<std::vector<unsigned char>> NavMeshCache::Load(std::uint64_t key) const {
    const std::filesystem::path path = PathFor(key);
    std::error_code ec;
    // A missing file is the normal first run, so it gets no warning.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    Header header{};
    // The size limit is tested before the buffer is allocated, so a damaged size cannot ask for a
    // huge one. The key is compared too, which catches a file copied or renamed to another key's
    // name.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kFileVersion ||
        header.key != key || header.size == 0 || header.size > kMaxSize) {
        Log::Warn("navigation cache {}: not a cache file of this version; baking again",
                  path.string());
        return std::nullopt;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(header.size));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())) ||
        Checksum(data.data(), data.size()) != header.checksum) {
        Log::Warn("navigation cache {}: truncated or damaged; baking again", path.string());
        return std::nullopt;
    }
    return data;
}

bool NavMeshCache::Store(std::uint64_t key, const std::vector<unsigned char>& data) const {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
        Log::Warn("navigation cache {}: cannot create the folder: {}", directory_.string(),
                  ec.message());
        return false;
    }
    const std::filesystem::path path = PathFor(key);
    // In the same folder as the final file, so the rename stays within one file system.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFileVersion;
    header.key = key;
    header.size = data.size();
    header.checksum = Checksum(data.data(), data.size());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // The stream buffers, so a full disk may only show at the flush. The enclosing block
        // closes the file before it is renamed.
        if (!out.flush()) {
            Log::Warn("navigation cache {}: cannot write it", temporary.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Warn("navigation cache {}: cannot rename it into place: {}", path.string(),
                  ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
