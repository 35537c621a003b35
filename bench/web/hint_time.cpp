// The hint's search time from the start of a level, as the game runs it in frame slices, timed
// over several runs; built natively and as WebAssembly for node so the two can be compared.
// Prints "median_ms MEDIAN min_ms MIN runs N".
// Usage: plonka_hint_time LEVEL_SOURCE [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/levels/level_source_file.h"
#include "game/puzzle/rules/game_variables.h"
#include "tools/solver/level_start.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: plonka_hint_time LEVEL_SOURCE [RUNS]\n", stderr);
        return 2;
    }
    LevelSource level;
    std::vector<LevelDiagnostic> errors;
    if (!ReadLevelSourceFile(argv[1], level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            std::fprintf(stderr, "%s\n", FormatDiagnostic(argv[1], error).c_str());
        }
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    gameSpeed = 500;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        StartLevel(level, static_cast<std::uint8_t>(level.moves));
        HintCancel();
        const auto start = std::chrono::steady_clock::now();
        hintRequested = true;
        HintFrame();
        while (CurrentHintState() == HintState::Searching) {
            HintFrame();
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (CurrentHintState() != HintState::Shown) {
            std::fputs("plonka_hint_time: no hint shown\n", stderr);
            return 1;
        }
        times.push_back(took.count());
    }
    HintCancel();
    std::sort(times.begin(), times.end());
    std::printf("median_ms %.2f min_ms %.2f runs %d\n", times[times.size() / 2], times.front(),
                runs);
    return 0;
}
