/*
 * Records log lines through an extra sink on spdlog's default logger. Logging calls fill the sink,
 * while the reading methods work on a copy taken under its mutex. The destructor fetches the
 * default logger again to detach the sink, so that logger must stay the same one for the capture's
 * whole life.
 */
#include "engine/core/LogCapture.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> Snapshot() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    // base_sink calls this with mutex_ already held, so locking here would deadlock. The payload
    // is only a view, so its text is copied.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines_.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    std::vector<Line> lines_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    auto logger = spdlog::default_logger();
    logger->sinks().push_back(sink_);
    // A logger drops lines below its level before any sink sees them; after Configure(true), Info
    // lines would otherwise go unrecorded.
    if (logger->level() > spdlog::level::info) logger->set_level(spdlog::level::info);
}

LogCapture::~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    return sink_->Snapshot();
}

int LogCapture::Count(std::string_view text) const {
    auto lines = sink_->Snapshot();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

int LogCapture::Count(std::string_view text, spdlog::level::level_enum level) const {
    auto lines = sink_->Snapshot();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    sink_->Clear();
}

}  // namespace engine
