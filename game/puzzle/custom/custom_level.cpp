// Custom levels in the in-game screen: the proof or generation before play, in frame slices.
#include "game/puzzle/custom/custom_level.h"

#include <chrono>
#include <memory>
#include <string>

#include "game/puzzle/generator/level_generator.h"
#include "game/puzzle/hint/hint.h"
#include "game/puzzle/play/game_state_guard.h"
#include "game/puzzle/rules/custom_start.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/puzzle/search/move_search.h"
#include "kit/log.h"

namespace {

// A slice looks at the clock after every chunk of this many moves.
constexpr std::uint64_t kChunkNodes = 256;

// The selection that every function below reads; kind None means the set's own levels.
CustomLevel selected;
// The running proof or generation; RunSlice works on the proof when it exists, else on the
// generator, and each is reset when it ends or the player leaves.
std::unique_ptr<MoveSearch> proof;
std::unique_ptr<LevelGenerator> generator;
// Seed of the generated level, kept after the generator ends so that PhaseCustomNext can start
// seedInPlay + 1 and the view can show it.
std::uint32_t seedInPlay = 0;
// Why the last refusal happened: true when the budget ran out, false when there is no solution;
// reset on each entry.
bool exceeded = false;

void Log(const std::string& text) {
    LogWrite(text.c_str());
}

// The level goes on the board for play with its moves; the board shows it from now on.
void StartPlay(const std::array<std::uint8_t, kCodeCells>& cells, std::uint8_t moves) {
    // The level becomes the custom start with the given moves and is then loaded through
    // kCustomLevel like a level of the set.
    SetCustomStart(cells, moves);
    board.LoadLevel(kCustomLevel);
    puzzlePhase = PhasePick;
    puzzleSelection = -1;
}

void StartGeneration(std::uint32_t seed) {
    seedInPlay = seed;
    Log("Generating a level: seed " + std::to_string(seed) + ", least " +
        std::to_string(selected.least) + "\n");
    // The generator is built before the board is cleared; later frames run it through RunSlice.
    generator = std::make_unique<LevelGenerator>(seed, selected.least);
    // A board of wall behind the panel until the level is there.
    board.Clear();
    puzzlePhase = PhaseCustomSearch;
    puzzleSelection = -1;
}

// The level is loaded with kProofMaxDepth moves while the guard is alive, and the MoveSearch is
// built with that board in place.
void StartProof() {
    const GameStateGuard guard;
    SetCustomStart(selected.cells, static_cast<std::uint8_t>(kProofMaxDepth));
    board.LoadLevel(kCustomLevel);
    puzzlePhase = PhasePick;
    proof = std::make_unique<MoveSearch>(SearchLimits{kProofMaxDepth, kProofNodeBudget});
}

void Refuse(bool budgetRanOut) {
    exceeded = budgetRanOut;
    puzzlePhase = PhaseCustomRefused;
}

void FinishProof() {
    const SearchStatus status = proof->Status();
    if (status == SearchStatus::Solved) {
        // The proof looks for at most kProofMaxDepth (255) moves, so the solution's length fits in
        // a byte and becomes the moves of play.
        const auto least = static_cast<std::uint8_t>(proof->Solution().size());
        Log("Proven least: " + std::to_string(least) + " moves\n");
        proof.reset();
        StartPlay(selected.cells, least);
        return;
    }
    Log(status == SearchStatus::Exceeded  ? "No solution found within the solver's budget\n"
        : status == SearchStatus::Refused ? "The search cannot hold the level's cells\n"
                                          : "The level has no solution\n");
    proof.reset();
    // Only a run-out budget sets exceeded; a level without a solution and a Refused search both
    // show as having none.
    Refuse(status == SearchStatus::Exceeded);
}

void FinishGeneration() {
    if (generator->Status() == GeneratorStatus::Done) {
        const GeneratedLevel& level = generator->Level();
        Log("Generated level, seed " + std::to_string(seedInPlay) + ", least " +
            std::to_string(level.least) + "\n");
        // StartPlay runs before generator.reset because level refers to data held by the
        // generator.
        StartPlay(level.cells, static_cast<std::uint8_t>(level.least));
        generator.reset();
        return;
    }
    generator.reset();
    // Every status but Done is refused with exceeded set.
    Refuse(true);
}

// One slice of the running search, ended early by the clock as the hint's are.
void RunSlice() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::microseconds(kHintSliceMicroseconds);
    std::uint64_t played = 0;
    // Ends at whichever comes first: kHintSliceNodes moves counted in chunks of 256, the deadline,
    // or the end of the search; a chunk counts as 256 even when the search used fewer.
    while (played < kHintSliceNodes) {
        if (proof) {
            if (proof->Run(kChunkNodes) != SearchStatus::Running) {
                FinishProof();
                return;
            }
        } else if (generator->Run(kChunkNodes) != GeneratorStatus::Running) {
            FinishGeneration();
            return;
        }
        played += kChunkNodes;
        if (Clock::now() >= deadline) {
            return;
        }
    }
}

// Drops any search and sets PhaseLeave; the selection stays until EndCustomLevel.
void Leave() {
    proof.reset();
    generator.reset();
    puzzlePhase = PhaseLeave;
}

} // namespace

void SelectCustomLevel(const CustomLevel& level) {
    selected = level;
}

bool CustomLevelSelected() {
    return selected.kind != CustomLevelKind::None;
}

const CustomLevel& SelectedCustomLevel() {
    return selected;
}

void EnterCustomLevel() {
    currentLevel = kCustomLevel;
    exceeded = false;
    if (selected.kind == CustomLevelKind::Generated) {
        StartGeneration(selected.seed);
        return;
    }
    // A given level with stated moves is played at once; 0 moves means its least must be proven
    // first.
    if (selected.moves != 0) {
        StartPlay(selected.cells, selected.moves);
        return;
    }
    // StartProof loads the level with kProofMaxDepth moves for the search; the level is then
    // loaded again with 0 moves and the search phase shown while slices run.
    StartProof();
    SetCustomStart(selected.cells, 0);
    board.LoadLevel(kCustomLevel);
    puzzlePhase = PhaseCustomSearch;
    puzzleSelection = -1;
}

// Resetting selected makes its kind None, so CustomLevelSelected turns false.
void EndCustomLevel() {
    proof.reset();
    generator.reset();
    ClearCustomStart();
    selected = CustomLevel{};
}

void CustomLevelFrame() {
    switch (puzzlePhase) {
    case PhaseCustomSearch:
        if (escapePressed) {
            escapePressed = false;
            Log("Search cancelled\n");
            Leave();
        } else if (proof || generator) {
            // Nothing runs when neither a proof nor a generator exists.
            RunSlice();
        }
        break;
    case PhaseCustomRefused:
        // mouseButtons is cleared so that the click acts only once.
        if (mouseButtons == 1) {
            mouseButtons = 0;
            CloseRefusedPanel();
        }
        break;
    case PhaseCustomNext:
        // A run of random levels goes on with the next seed; the daily level is the day's only
        // one (the next seed is tomorrow's), so it ends as a given level does.
        if (selected.kind == CustomLevelKind::Generated && !selected.daily) {
            // Unsigned, so seed 4294967295 is followed by 0.
            StartGeneration(seedInPlay + 1);
        } else {
            Leave();
        }
        break;
    default:
        break;
    }
}

// Fields of a search that is not running keep their defaults: depthCleared, progress and
// candidates stay 0.
CustomLevelView CurrentCustomLevelView() {
    CustomLevelView view;
    view.generating = selected.kind == CustomLevelKind::Generated;
    view.seed = seedInPlay;
    view.exceeded = exceeded;
    if (proof) {
        view.depthCleared = proof->DepthCleared();
    }
    if (generator) {
        view.progress = generator->Progress();
        view.candidates = generator->Candidates();
    }
    return view;
}

std::uint32_t DailySeed(int year, int month, int day) {
    // Year 1, month 2, day 3 gives 10000 + 200 + 3 = 10203; the parts keep their own digits while
    // month and day stay below 100.
    return static_cast<std::uint32_t>(10000 * year + 100 * month + day);
}

// Does nothing outside PhaseCustomRefused, so a stray call cannot end play.
void CloseRefusedPanel() {
    if (puzzlePhase == PhaseCustomRefused) {
        Leave();
    }
}
