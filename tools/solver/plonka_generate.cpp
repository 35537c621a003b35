// plonka-generate: prints generated levels, the same the game plays with --random SEED.
//
// Usage: plonka-generate [--moves N] [--seed S] [--count C]
//   --moves N  the least number of moves of each level, 3..10 (default 6)
//   --seed S   the seed of the first level (default 1); the next ones take S+1, S+2, ...
//   --count C  how many levels (default 1)
// Each level is printed as a level source (see data/levels/README.md) with its proven least as
// the moves allowed and a shortest solution; the comment above it names the seed, how many of
// its first moves still lead to a solution within the least (fewer is sharper) and its level
// code. Exit status 0 when every level was found, 1 otherwise, 2 for bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/puzzle/generator/level_generator.h"
#include "game/puzzle/levels/level_source_writer.h"
#include "game/puzzle/rules/level_code.h"

namespace {

struct Options {
    int moves = kDefaultGeneratedLeast;
    long long seed = 1;
    int count = 1;
};

bool ParseNumber(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        long long value = 0;
        if (i + 1 >= argc) {
            return false;
        }
        if (arg == "--moves" &&
            ParseNumber(argv[++i], kMinGeneratedLeast, kMaxGeneratedLeast, value)) {
            options.moves = static_cast<int>(value);
        } else if (arg == "--seed" && ParseNumber(argv[++i], 0, 0xFFFFFFFFll, value)) {
            options.seed = value;
        } else if (arg == "--count" && ParseNumber(argv[++i], 1, 100000, value)) {
            options.count = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: plonka-generate [--moves N] [--seed S] [--count C]\n");
        return 2;
    }
    bool allFound = true;
    for (int i = 0; i < options.count; ++i) {
        const auto seed = static_cast<std::uint32_t>(options.seed + i);
        GeneratedLevel generated;
        if (GenerateLevel(seed, options.moves, generated) != GeneratorStatus::Done) {
            std::printf("; seed %u: no level found\n\n", seed);
            allFound = false;
            continue;
        }
        LevelSource level;
        level.cells = generated.cells;
        level.moves = generated.least;
        level.title = "Seed " + std::to_string(seed);
        level.solution = generated.solution;
        CodedLevel coded;
        coded.cells = generated.cells;
        coded.moves = static_cast<std::uint8_t>(generated.least);
        const std::string comment = "seed " + std::to_string(seed) + ", least " +
                                    std::to_string(generated.least) + ": " +
                                    std::to_string(generated.goodFirstMoves) + " of " +
                                    std::to_string(generated.firstMoves) +
                                    " first moves still solve\ncode " + EncodeLevelCode(coded);
        std::printf("%s\n", WriteLevelSource(level, comment).c_str());
        std::fflush(stdout);
    }
    return allFound ? 0 : 1;
}
