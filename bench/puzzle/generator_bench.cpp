// Time to generate and prove a level, over a run of seeds: median, 95th percentile and the
// slowest, with the search's moves (the same on every machine), terrains tried and the share of
// first moves that still solve.
// Usage: plonka_bench_generator [LEAST...] [--seeds N] [--each]
// (default: least 6 and 10, 100 seeds; --each prints every seed's time as it is measured).
// Run it on one core: taskset -c 1 build/release/bench/puzzle/plonka_bench_generator
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/puzzle/generator/level_generator.h"

namespace {

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const std::size_t index =
        std::min(values.size() - 1,
                 static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5));
    return values[index];
}

void Measure(int least, int seeds, bool each) {
    std::vector<double> seconds;
    std::vector<double> nodes;
    std::vector<double> candidates;
    double goodShare = 0.0;
    int failed = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const auto start = std::chrono::steady_clock::now();
        LevelGenerator generator(static_cast<std::uint32_t>(seed), least);
        while (generator.Run(1u << 20) == GeneratorStatus::Running) {
        }
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        nodes.push_back(static_cast<double>(generator.Nodes()));
        if (each) {
            std::printf("least %d, seed %d: %.3f s, %llu moves searched, %d terrains\n", least,
                        seed, seconds.back(), static_cast<unsigned long long>(generator.Nodes()),
                        generator.Candidates());
            std::fflush(stdout);
        }
        candidates.push_back(generator.Candidates());
        if (generator.Status() != GeneratorStatus::Done) {
            ++failed;
            continue;
        }
        const GeneratedLevel& level = generator.Level();
        goodShare += static_cast<double>(level.goodFirstMoves) / level.firstMoves;
    }
    std::printf("least %2d, %d seeds: median %.3f s, p95 %.3f s, slowest %.3f s; moves searched "
                "median %.0f, p95 %.0f; median %.0f terrains; first moves that still solve "
                "%.1f %% on average; %d failed\n",
                least, seeds, Percentile(seconds, 0.5), Percentile(seconds, 0.95),
                Percentile(seconds, 1.0), Percentile(nodes, 0.5), Percentile(nodes, 0.95),
                Percentile(candidates, 0.5), 100.0 * goodShare / std::max(1, seeds - failed),
                failed);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> leasts;
    int seeds = 100;
    bool each = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--each") {
            each = true;
        } else {
            leasts.push_back(
                std::clamp(std::atoi(argv[i]), kMinGeneratedLeast, kMaxGeneratedLeast));
        }
    }
    if (leasts.empty()) {
        leasts = {6, 10};
    }
    for (const int least : leasts) {
        Measure(least, seeds, each);
    }
    return 0;
}
