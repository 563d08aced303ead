#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::bench {

// One figure of a benchmark program: a subject measured against a baseline
// in the same run. The rounds alternate baseline and subject, so that a
// machine busy for a moment weighs on both alike, and each side's median
// over the rounds is reported with their ratio.
struct Comparison {
    std::string title;
    // One round's measurement of each side (seconds per operation, or the
    // quantity `unit` names).
    std::function<double()> baseline;
    std::function<double()> subject;
    // The ratio subject / baseline must stay at or below this (0: no goal);
    // with `higherIsBetter` it must stay at or above it.
    double goal = 0;
    bool higherIsBetter = false;
    int rounds = 11;
    const char* unit = "s";
    // Set when the comparison cannot run here (a missing fixture, no
    // device): it is reported as skipped with this reason.
    std::string skipped = {};
};

// The seconds per call of `calls` calls of `operation`, after one call to
// warm it up.
inline double secondsPerCall(const std::function<void()>& operation, int calls = 1)
{
    operation();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / calls;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs every comparison whose title contains `filter` (all for an empty
// filter) and prints its medians, ratio and goal. The exit status is 0:
// a goal not met is reported, not failed, since a loaded machine can miss it.
inline int runComparisons(const std::vector<Comparison>& comparisons, const std::string& filter = {})
{
    std::printf("%-58s %12s %12s %9s  %s\n", "comparison (medians)", "baseline", "subject", "ratio", "goal");
    for (const Comparison& c : comparisons) {
        if (!filter.empty() && c.title.find(filter) == std::string::npos)
            continue;
        if (!c.skipped.empty()) {
            std::printf("%-58s skipped: %s\n", c.title.c_str(), c.skipped.c_str());
            continue;
        }
        std::vector<double> base, subject;
        for (int round = 0; round < c.rounds; ++round) {
            base.push_back(c.baseline());
            subject.push_back(c.subject());
        }
        const double b = median(base), s = median(subject);
        const double ratio = b > 0 ? s / b : 0;
        std::printf("%-58s %10.4g%-2s %10.4g%-2s %8.3gx", c.title.c_str(), b, c.unit, s, c.unit, ratio);
        if (c.goal > 0) {
            const bool met = c.higherIsBetter ? ratio >= c.goal : ratio <= c.goal;
            std::printf("  %s %.2fx: %s", c.higherIsBetter ? ">=" : "<=", c.goal, met ? "met" : "NOT met");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

// The filter of a benchmark program's command line: its first argument.
inline std::string filterArgument(int argc, char** argv)
{
    return argc > 1 ? std::string(argv[1]) : std::string();
}

// The older form, on Google Benchmark's own runs: for each pair of
// (measured, baseline) names, the ratio of their real times per iteration.
// Kept until every benchmark program has moved to runComparisons.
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
