#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace tundra::bench
{

// The console report, followed by each benchmark's fastest repetition as a multiple of the
// floor's: the minimum is the figure least disturbed by other load on the machine.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> secondsPerIteration;
    std::vector<std::string> order;
};

} // namespace tundra::bench
