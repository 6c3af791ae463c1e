#pragma once
// The console report, plus each benchmark's fastest time per iteration and its counters
// kept by name, so a program can print the ratios its goals are set in once all ran.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace tb::bench {

class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double t = r.GetAdjustedRealTime();
            // The fastest run: the machine's other work only ever slows a run down.
            // Its counters with it, so that a ratio of time and counter comes from one run.
            if (times_.count(name) && t >= times_[name]) continue;
            times_[name] = t;
            for (const auto& [key, counter] : r.counters) counters_[name + "#" + key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the benchmark did not run (filtered out, or skipped).
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }
    double counter(const std::string& name, const std::string& key) const {
        auto it = counters_.find(name + "#" + key);
        return it == counters_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> times_, counters_;
};

// Runs the benchmarks the command line selects, quietly (the engine's log off), and
// keeps their times for the goals printed afterwards.
inline void RunQuietly(int& argc, char** argv, TimesReporter& reporter) {
    Debug::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace tb::bench
