/*
 * Looks the logger up by name before creating it, since spdlog throws on a duplicate name, then
 * reapplies pattern, level and flushing.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

void Log::Configure(bool quiet) {
    auto logger = spdlog::get("dunmorrow");
    if (!logger) logger = spdlog::stdout_logger_mt("dunmorrow");
    logger->set_pattern("[%l] %v");
    logger->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
}

}  // namespace engine
