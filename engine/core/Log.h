#pragma once
// Log: the game's three levels of diagnostics on spdlog. Info for progress, Warn for a
// content mistake with a safe fallback, Error for something that should not happen but
// the game survives. Tests attach a LogCapture to read the lines back.
#include <spdlog/spdlog.h>

#include <string_view>

namespace engine {

class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        spdlog::info(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        spdlog::warn(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        spdlog::error(format, std::forward<Args>(args)...);
    }

    // Sets up the default logger: plain "[level] message" lines on stdout; again to
    // change the level.
    static void Configure(bool quiet = false);
};

}  // namespace engine
