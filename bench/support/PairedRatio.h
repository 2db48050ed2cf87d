#pragma once
// Ratios of an operation over its floor, measured pair by pair: each iteration of the
// benchmark's loop times the floor and the operation back to back on the same input, so
// that load on the machine weighs on both sides of every ratio alike.
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace tarok::bench {

// What a benchmark must stay within: the operation at most `maxRatio` times its floor (0 for
// a figure shown without a goal). `target`, where one is set, is the tighter figure the code
// is meant to reach, printed beside the goal; the goal stays the line a regression crosses.
struct RatioGoal {
    std::string label;
    double maxRatio;
    double target = 0;
};

// Sets the counters `ratio` (the median of the pairs' ratios), `ratio_min`, `ratio_max` and
// `goal`, and keeps the figures for printPairedSummary.
void reportRatios(benchmark::State& state, const RatioGoal& goal, std::vector<double> ratios);

// Prints one line per measured benchmark (median, min, max, goal, met or not) to stderr,
// leaving stdout to the chosen benchmark format.
void printPairedSummary();

// Initialises Google Benchmark on a warm heap, runs the selected benchmarks, then prints
// `summary` to stderr.
int runBenchmarks(int argc, char** argv, void (*summary)());
// The same with printPairedSummary.
int runPairedBenchmarks(int argc, char** argv);

namespace detail {
template <class Step>
double timed(Step& step, int batch)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace detail

// One pair per iteration: `batch` runs of the floor and `batch` runs of the operation, the
// side that goes first alternating so that neither always finds the caches warm. The time
// the benchmark reports is the operation's (register it with UseManualTime()). Whatever a
// step allocates must be freed inside the step, so both sides pay for their freeing.
template <class Floor, class Operation>
void measurePaired(benchmark::State& state, const RatioGoal& goal, Floor floor, Operation operation, int batch = 1)
{
    std::vector<double> ratios;
    ratios.reserve(size_t(state.max_iterations));
    bool floorFirst = true;
    for (auto _ : state) {
        double floorTime = 0;
        double operationTime = 0;
        if (floorFirst) {
            floorTime = detail::timed(floor, batch);
            operationTime = detail::timed(operation, batch);
        } else {
            operationTime = detail::timed(operation, batch);
            floorTime = detail::timed(floor, batch);
        }
        floorFirst = !floorFirst;
        state.SetIterationTime(operationTime / batch);
        if (floorTime > 0)
            ratios.push_back(operationTime / floorTime);
    }
    reportRatios(state, goal, std::move(ratios));
}

} // namespace tarok::bench
