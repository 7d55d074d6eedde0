// A store file of arbitrary bytes, opened as the game opens one: it is damaged and moved
// aside, or a store that loads, takes commits and a whole replacement, and opens again.
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/StoreFile.h"

namespace {

// The static is filled once, on the first call, and the same folder serves each later input.
// mkdtemp writes the unique name over the trailing Xs of the pattern, so it needs a writable
// string. The unique name also keeps fuzzing processes that run side by side out of each other's
// files.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dunmorrow-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    // Clears what the input before this one left, so that a result depends on the present bytes
    // alone. The error code overloads report a failure through ec instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove(entry.path(), ec);
    const std::string path = (Folder() / "progress.db").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::StoreFile::Options options;
    options.busyTimeoutMs = 0;
    std::vector<engine::StoreEntry> loaded;
    {
        // The inner scope closes this store before the same path is opened again below.
        engine::StoreFile file(path, options);
        loaded = file.TakeLoaded();
        if (file.GetAccess() != engine::StoreFile::Access::Write) return 0;
        const std::vector<engine::StoreEntry> frame = {
            {"TotalCash", 3000}, {"PrivacyCheck", std::string("true")}, {"PlayerLock0", 1}};
        if (!file.Commit(frame)) __builtin_trap();
        // The frame goes after the loaded entries, so a key found in both is passed to Replace
        // twice. The check at the end needs TotalCash to come back as 3000, whatever amount the
        // input held.
        loaded.insert(loaded.end(), frame.begin(), frame.end());
        if (!file.Replace(loaded)) __builtin_trap();
    }
    engine::StoreFile again(path, options);
    if (again.GetAccess() != engine::StoreFile::Access::Write) __builtin_trap();
    const std::vector<engine::StoreEntry> reread = again.TakeLoaded();
    bool cash = false;
    for (const engine::StoreEntry& e : reread)
        cash = cash || (e.key == "TotalCash" && e.value == engine::StoreValue(3000));
    if (!cash) __builtin_trap();
    return 0;
}
