// Runs frame benchmarks as repetitions in random interleaved order and keeps each one's median,
// so a benchmark can end with a table of times and ratios measured under the same machine load.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace busy_scene {

// Console output as usual; the medians of times and counters are kept by name ("function" or
// "function/args") and the table itself is printed by the subclass's Finalize.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    enum class Clock { Cpu, Wall };
    explicit MedianReporter(Clock clock) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override;

  protected:
    // 0 where the benchmark did not run (filtered out or skipped).
    double Median(const std::string& name) const;
    // The median of one of the benchmark's counters; 0 where it did not run or has no such one.
    double MedianCounter(const std::string& name, const std::string& counter) const;
    // 0 where either side did not run.
    static double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

  private:
    Clock clock_;
    std::map<std::string, double> medians_;
    // By benchmark name, then counter name.
    std::map<std::string, std::map<std::string, double>> counterMedians_;
};

// Runs every registered benchmark with the given repetitions and minimum time per repetition,
// interleaved at random; flags on the command line override these defaults.
int RunInterleaved(int argc, char** argv, int repetitions, double minTime,
                   benchmark::BenchmarkReporter& reporter);

} // namespace busy_scene
