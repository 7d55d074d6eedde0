// The main() of every benchmark program: the game's log goes to standard error, so what
// the benchmarks print on standard output (--benchmark_format=json) parses as it stands.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    // Log::Configure keeps a logger of this name, so a benchmark that sets the level
    // still writes here.
    auto logger = spdlog::stderr_logger_mt("dunmorrow");
    logger->set_pattern("[%l] %v");
    spdlog::set_default_logger(logger);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
