#include "engine/audio/ClipCache.h"

#include <fmt/format.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// An entry: a header (the magic, the key's length, the key, channels, sample rate, the
// sample count, a checksum of the samples), then the samples as 32-bit floats, all in the
// machine's order.
constexpr char kMagic[8] = {'D', 'M', 'C', 'L', 'I', 'P', '2', '\n'};

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A checksum of the samples: four independent lanes over 64-bit words, so it runs at the
// speed of memory rather than one multiply per byte; it catches a changed or cut entry.
std::uint64_t Checksum(const std::vector<float>& samples) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    const std::size_t size = samples.size() * sizeof(float);
    std::uint64_t lane[4] = {1, 2, 3, 4};
    constexpr std::uint64_t kPrime = 0x9e3779b97f4a7c15ull;
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            std::memcpy(&w, bytes + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * kPrime;
            lane[k] ^= lane[k] >> 29;
        }
    }
    std::uint64_t h = size;
    for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
    for (std::uint64_t l : lane) h = (h ^ l) * kPrime;
    return h ^ (h >> 32);
}

struct Header {
    std::uint32_t channels = 0, rate = 0;
    std::uint64_t count = 0, checksum = 0;
};

template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
bool Get(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

// A name as a file name: letters, digits, '-' and '_' kept, anything else '_'.
std::string FileSafe(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!keep) c = '_';
    }
    return safe;
}

}  // namespace

void ClipCache::RemoveOthers(std::string_view name, const std::string& kept) const {
    // Entries of this clip are "<name>-<16 hex digits>.clip"; a longer name that starts the
    // same ("footstep_1" and "footstep_10") has another character where the '-' is.
    const std::string prefix = FileSafe(name) + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() != prefix.size() + 16 + 5 || !file.starts_with(prefix) ||
            !file.ends_with(".clip") || entry.path().string() == kept)
            continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

ClipCache::ClipCache(std::string folder) : folder_(std::move(folder)) {}

std::string ClipCache::PathOf(std::string_view name, std::string_view key) const {
    // The name's own hash too: two names that read alike as file names stay apart.
    return fmt::format("{}/{}-{:016x}.clip", folder_, FileSafe(name), Fnv1a(key, Fnv1a(name)));
}

AudioClipPtr ClipCache::Load(std::string_view name, std::string_view key) const {
    const std::string path = PathOf(name, key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);

    char magic[sizeof(kMagic)] = {};
    std::uint32_t keySize = 0;
    bool intact = !error && Get(in, magic) && std::memcmp(magic, kMagic, sizeof(kMagic)) == 0 &&
                  Get(in, keySize) && keySize <= size;
    std::string storedKey(intact ? keySize : 0, '\0');
    intact = intact && in.read(storedKey.data(), keySize);
    if (intact && storedKey != key) return nullptr;  // another recipe's clip
    Header header;
    intact = intact && Get(in, header.channels) && Get(in, header.rate) && Get(in, header.count) &&
             Get(in, header.checksum);
    const std::uintmax_t headerSize = sizeof(kMagic) + 4 + keySize + 24;
    intact = intact && size >= headerSize && (size - headerSize) / sizeof(float) == header.count &&
             (size - headerSize) % sizeof(float) == 0;
    std::vector<float> samples;
    if (intact) {
        samples.resize(header.count);
        intact = in.read(reinterpret_cast<char*>(samples.data()),
                         static_cast<std::streamsize>(header.count * sizeof(float))) &&
                 Checksum(samples) == header.checksum;
    }
    AudioClipPtr clip =
        intact ? AudioClip::Create(std::string(name), static_cast<int>(header.channels),
                                   static_cast<int>(header.rate), std::move(samples))
               : nullptr;
    if (!clip) {
        Log::Warn("clip cache: the entry {} of '{}' is damaged; the clip is made again", path,
                  name);
    }
    return clip;
}

bool ClipCache::Store(const AudioClip& clip, std::string_view key) const {
    const std::vector<float>& samples = clip.Samples();
    std::string header;
    header.append(kMagic, sizeof(kMagic));
    Put(header, static_cast<std::uint32_t>(key.size()));
    header.append(key);
    Put(header, static_cast<std::uint32_t>(clip.Channels()));
    Put(header, static_cast<std::uint32_t>(clip.SampleRate()));
    Put(header, static_cast<std::uint64_t>(samples.size()));
    Put(header, Checksum(samples));

    // Written aside and renamed over the entry, so a reader never sees half of one.
    const std::string path = PathOf(clip.Name(), key);
    const std::string aside =
        fmt::format("{}.{}.tmp", path, std::hash<std::thread::id>{}(std::this_thread::get_id()));
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    bool written = false;
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        written = out && out.write(header.data(), static_cast<std::streamsize>(header.size())) &&
                  out.write(reinterpret_cast<const char*>(samples.data()),
                            static_cast<std::streamsize>(samples.size() * sizeof(float))) &&
                  out.flush();
    }
    if (written) {
        std::filesystem::rename(aside, path, error);
        written = !error;
    }
    if (written) RemoveOthers(clip.Name(), path);
    if (!written) {
        std::filesystem::remove(aside, error);
        if (!warnedWrite_.exchange(true)) {
            Log::Warn("clip cache: cannot write in {}; clips are made at every start", folder_);
        }
    }
    return written;
}

}  // namespace engine
