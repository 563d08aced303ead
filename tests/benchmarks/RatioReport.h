#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::bench {

// Runs the registered benchmarks and then prints, for each pair of
// (measured, baseline) names, the ratio of their real times per iteration,
// with the goal it is held against.
struct Ratio {
    std::string measured;
    std::string baseline;
    double goal; // at most this many times the baseline; 0 for none
};

class TimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    TimeCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\nRatios (real time per operation, both in seconds):\n");
    for (const Ratio& r : ratios) {
        const auto m = collector.times.find(r.measured);
        const auto b = collector.times.find(r.baseline);
        if (m == collector.times.end() || b == collector.times.end() || b->second <= 0)
            continue;
        const double ratio = m->second / b->second;
        std::printf("  %-40s / %-40s = %10.4gx", r.measured.c_str(), r.baseline.c_str(), ratio);
        if (r.goal > 0)
            std::printf("  (goal <= %.2fx: %s)", r.goal, ratio <= r.goal ? "met" : "NOT met");
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace kiv::bench
