// Moves resolved per second through PuzzleUpdate on a busy board, and legal-move listing.
#include <array>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"

namespace {

// A fixed pseudo-random board: the top four rows empty, below them stones of four kinds with a
// third of the cells empty, so nearly every move sets off falls and several vanishings.
void LoadBusyBoard() {
    std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> playfield{};
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < playfield.size(); ++i) {
        state = state * 1103515245u + 12345u;
        const std::uint32_t roll = (state >> 16) % 12;
        const bool topRows = i < 4 * kPlayfieldSize;
        playfield[i] =
            topRows || roll < 4 ? CellEmpty : static_cast<std::uint8_t>(CellFirstStone + roll % 4);
    }
    board.LoadPlayfield(playfield, 255);
    puzzlePhase = 1;
    puzzleSelection = -1;
    mouseButtons = 0;
}

void BM_ResolveMoves(benchmark::State& state) {
    gameSpeed = 500;
    LoadBusyBoard();
    const PuzzleSnapshot start = TakePuzzleSnapshot();
    std::vector<PuzzleMove> moves;
    ListLegalMoves(moves);
    std::int64_t played = 0;
    for (auto _ : state) {
        for (const PuzzleMove& move : moves) {
            RestorePuzzleSnapshot(start);
            benchmark::DoNotOptimize(PlayMove(move));
            ++played;
        }
    }
    state.SetItemsProcessed(played);
    state.counters["moves_per_position"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_ResolveMoves);

void BM_ListLegalMoves(benchmark::State& state) {
    LoadBusyBoard();
    std::vector<PuzzleMove> moves;
    for (auto _ : state) {
        ListLegalMoves(moves);
        benchmark::DoNotOptimize(moves.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListLegalMoves);

} // namespace

BENCHMARK_MAIN();
