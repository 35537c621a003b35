// Interleaved benchmark runs and the medians their closing tables are made from.
#include "bench/kit/median_table.h"

namespace busy_scene {

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    // The base class prints the console output as usual; only the runs whose aggregate is the
    // median are kept.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
            continue;
        }
        // The key is the function name, followed by "/" and the arguments when there are any,
        // which is the form Median and MedianCounter are looked up by.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            name += "/" + run.run_name.args;
        }
        // A later report under the same name overwrites the earlier median.
        medians_[name] =
            clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        for (const auto& [counter, value] : run.counters) {
            counterMedians_[name][counter] = value.value;
        }
    }
}

double MedianReporter::Median(const std::string& name) const {
    const auto found = medians_.find(name);
    return found == medians_.end() ? 0.0 : found->second;
}

double MedianReporter::MedianCounter(const std::string& name, const std::string& counter) const {
    const auto found = counterMedians_.find(name);
    if (found == counterMedians_.end()) {
        return 0.0;
    }
    const auto value = found->second.find(counter);
    return value == found->second.end() ? 0.0 : value->second;
}

int RunInterleaved(int argc, char** argv, int repetitions, double minTime,
                   benchmark::BenchmarkReporter& reporter) {
    // These defaults come before the user's flags, and a later flag overrides an earlier one, so
    // the command line wins; for example 15 and 0.05 become "--benchmark_repetitions=15" and
    // "--benchmark_min_time=0.050000".
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=" + std::to_string(repetitions),
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_report_aggregates_only=true",
        "--benchmark_min_time=" + std::to_string(minTime),
    };
    // The char pointers point into the strings in defaults, which stay alive until Shutdown;
    // Initialize can remove the flags it recognises and lower count.
    std::vector<char*> args{argv[0]};
    for (std::string& flag : defaults) {
        args.push_back(flag.data());
    }
    for (int i = 1; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Returns 0 whatever happened, even if runs were skipped.
    return 0;
}

} // namespace busy_scene
