#pragma once
// TextNumber: numbers read from text that comes from outside the program (the command
// line, scenario scripts, level maps). The whole word must be the number, and it must lie
// in the caller's range, so an overflow or a NaN is refused rather than wrapped, clamped
// or let through to a loop that never ends.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace engine {

class TextNumber {
public:
    // A whole number in [min, max], decimal digits with an optional leading '-'.
    template <class T>
    static bool Whole(std::string_view word, T min, T max, T& out) {
        T value{};
        const char* end = word.data() + word.size();
        auto [ptr, ec] = std::from_chars(word.data(), end, value);
        if (ec != std::errc() || ptr != end || value < min || value > max) return false;
        out = value;
        return true;
    }

    // A finite decimal in [min, max] ("nan" and "inf" are refused whatever the range).
    template <class T>
    static bool Finite(std::string_view word, T min, T max, T& out) {
        T value{};
        const char* end = word.data() + word.size();
        auto [ptr, ec] = std::from_chars(word.data(), end, value);
        if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < min || value > max)
            return false;
        out = value;
        return true;
    }
};

}  // namespace engine
