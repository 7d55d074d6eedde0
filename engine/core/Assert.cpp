/*
 * Reports a failed DM_ASSERT as one line holding the place, condition and message. AssertStop
 * writes it to standard error and aborts; AssertLog hands it to Log::Error and returns, which lets
 * the macro yield false to its caller.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// "engine/core/World.cpp", not the build machine's full path.
std::string_view ShortPath(std::string_view file) {
    constexpr std::string_view root = DM_SOURCE_ROOT;
    if (file.starts_with(root)) file.remove_prefix(root.size());
    return file;
}
}  // namespace

void AssertStop(const char* file, int line, const char* condition, std::string_view message) {
    std::fflush(stdout);
    // A string_view need not end in a null character, so each is printed by explicit length.
    std::fprintf(stderr, "%.*s:%d: assertion failed: %s: %.*s\n",
                 static_cast<int>(ShortPath(file).size()), ShortPath(file).data(), line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

void AssertLog(const char* file, int line, const char* condition, std::string_view message) {
    Log::Error("{}:{}: assertion failed: {}: {}", ShortPath(file), line, condition, message);
}

}  // namespace engine::detail
