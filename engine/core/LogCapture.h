#pragma once
// LogCapture: while alive, records every line written to the default logger so a test
// can assert what the game logged.
#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // Number of lines containing `text` (at `level`, or any level when omitted).
    int Count(std::string_view text) const;
    int Count(std::string_view text, spdlog::level::level_enum level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
