#pragma once
// The console report, then chosen benchmarks as multiples of others (a ratio below 1 is a share).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Each pair: a benchmark's function name and the one it is divided by.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the mean stands for the benchmark.
        for (const Run& run : runs) {
            if (run.aggregate_name.empty() || run.aggregate_name == "mean")
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, base] : m_ratios) {
            const auto a = m_times.find(name), b = m_times.find(base);
            if (a != m_times.end() && b != m_times.end() && b->second > 0)
                std::printf("%s / %s = %.4g\n", name.c_str(), base.c_str(), a->second / b->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_ratios;
    std::map<std::string, double> m_times;
};
