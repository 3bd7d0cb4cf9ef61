/*
 * Passes every batch of runs to the console report while ReportRuns keeps the "min" aggregates in
 * seconds, then Finalize prints them in the order first reported and divides each by the entry
 * named "floor", leaving the table out when there is none.
 */
#include "RatioReporter.h"

#include "BenchmarkSignal.h"

#include <cstdio>

namespace tundra::bench
{

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
    {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min")
            continue;
        const auto name = run.run_name.function_name;
        if (secondsPerIteration.count(name) == 0)
            order.push_back(name);
        // Dividing by the unit's multiplier turns 5120 ns into 5.12e-6 s; over a 512-sample block
        // that prints as 10.0 ns.
        secondsPerIteration[name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto floor = secondsPerIteration.find("floor");
    if (floor == secondsPerIteration.end())
        return;
    std::printf("\nFastest repetition of each case:\n%-34s %14s %12s %9s\n", "case", "ns/stereo smp",
                "x realtime", "x floor");
    for (const auto& name : order)
    {
        const double seconds = secondsPerIteration[name];
        std::printf("%-34s %14.1f %12.0f %9.2f\n", name.c_str(), seconds * 1e9 / blockSize,
                    blockSize / sampleRate / seconds, seconds / floor->second);
    }
}

} // namespace tundra::bench
