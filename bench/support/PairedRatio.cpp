#include "bench/support/PairedRatio.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <malloc.h>
#include <map>

namespace tarok::bench {

namespace {
struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
    double goal = 0;
    double target = 0;
    size_t pairs = 0;
};

// By label; a benchmark that Google Benchmark runs again (repetitions, iteration probing)
// keeps its last figures.
std::map<std::string, Summary>& summaries()
{
    static std::map<std::string, Summary> all;
    return all;
}
} // namespace

void reportRatios(benchmark::State& state, const RatioGoal& goal, std::vector<double> ratios)
{
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    Summary s;
    s.median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    s.min = ratios.front();
    s.max = ratios.back();
    s.goal = goal.maxRatio;
    s.target = goal.target;
    s.pairs = n;
    state.counters["ratio"] = s.median;
    state.counters["ratio_min"] = s.min;
    state.counters["ratio_max"] = s.max;
    if (s.goal > 0)
        state.counters["goal"] = s.goal;
    summaries()[goal.label] = s;
}

void printPairedSummary()
{
    for (const auto& [label, s] : summaries()) {
        std::fprintf(stderr, "%s: ratio %.2fx (min %.2fx, max %.2fx, %zu pairs)", label.c_str(), s.median, s.min,
                     s.max, s.pairs);
        if (s.target > 0)
            std::fprintf(stderr, ", target at most %.2fx: %s", s.target, s.median <= s.target ? "met" : "NOT met");
        if (s.goal > 0)
            std::fprintf(stderr, ", goal at most %.2fx: %s\n", s.goal, s.median <= s.goal ? "met" : "NOT met");
        else
            std::fprintf(stderr, ", no goal\n");
    }
}

int runBenchmarks(int argc, char** argv, void (*summary)())
{
    // The allocator keeps what is freed for the next allocation instead of handing it back
    // to the kernel, so that every benchmark finds the heap as warm as the one before left
    // it. Otherwise a benchmark run alone pays the page faults of fresh memory on both sides
    // of each pair, and the same benchmark after the others does not, and their ratios differ
    // by two or three times.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the largest glibc accepts
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    summary();
    benchmark::Shutdown();
    return 0;
}

int runPairedBenchmarks(int argc, char** argv)
{
    return runBenchmarks(argc, argv, &printPairedSummary);
}

} // namespace tarok::bench
