// Parses the game's command-line options and holds the texts of --help and --version.
#include "game/shell/command_line.h"

#include <cstdint>

namespace {

// The whole text as a number in low..high.
bool ParseNumber(std::string_view text, std::uint64_t low, std::uint64_t high,
                 std::uint64_t& value) {
    // At most ten digits keeps value under 10^10, so it never overflows 64 bits, and 4294967295
    // still fits; leading zeros count toward the ten.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = 10 * value + static_cast<std::uint64_t>(c - '0');
    }
    // The range is checked only once every character is a digit: "101" for 0..100 is read as 101
    // and refused.
    return value >= low && value <= high;
}

// Decides whether the word after --random is its seed: "12x" or "-5" is left to be read as an
// argument of its own, while an all-digit word too big for ParseNumber makes the line invalid.
bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

class Parser {
  public:
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    CommandLine Parse() {
        // Looked for first, so that no option takes them for its value (--level --help).
        for (const std::string_view argument : arguments_) {
            // The first of --help, -h and --version in argument order wins. It returns before any
            // other check, so a line that is otherwise invalid still prints help or the version.
            if (argument == "--help" || argument == "-h") {
                command_.action = CommandAction::Help;
                return command_;
            }
            if (argument == "--version") {
                command_.action = CommandAction::Version;
                return command_;
            }
        }
        // index_ is a member so ReadOption can step over the value it takes; the loop's ++ then
        // moves past it.
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            ReadOption(arguments_[index_]);
        }
        // Checked after the loop so that --moves may come before --random: "--moves 4 --random" is
        // valid.
        if (movesGiven_ && command_.level.kind != LevelRequestKind::Random) {
            Invalid("--moves goes with --random");
        }
        return command_;
    }

  private:
    void ReadOption(std::string_view argument) {
        // The later of --windowed and --fullscreen overwrites the earlier.
        if (argument == "--windowed") {
            command_.windowed = true;
        } else if (argument == "--fullscreen") {
            command_.windowed = false;
        } else if (argument == "--level") {
            // When Choose refuses, the value is not taken and is read next as an argument of its
            // own; the line is invalid either way.
            if (Choose(LevelRequestKind::Level, argument)) {
                if (index_ + 1 < arguments_.size()) {
                    // The next word is taken as it stands, even one starting with '-': "--level
                    // --mute" asks for a level named --mute.
                    command_.level.level = arguments_[++index_];
                } else {
                    Invalid("--level needs a level file or a level code");
                }
            }
        } else if (argument == "--random") {
            // The seed is optional: only an all-digit next word is taken. Otherwise
            // command_.level.seed is left as LevelRequest sets it, and the next word is read as an
            // argument.
            if (Choose(LevelRequestKind::Random, argument) && index_ + 1 < arguments_.size() &&
                IsDigits(arguments_[index_ + 1])) {
                std::uint64_t seed = 0;
                if (ParseNumber(arguments_[++index_], 0, UINT32_MAX, seed)) {
                    command_.level.seed = static_cast<std::uint32_t>(seed);
                } else {
                    // index_ already points at the seed here.
                    Invalid("the seed must be 0..4294967295, not " + ShownName(arguments_[index_]));
                }
            }
        } else if (argument == "--mute") {
            command_.mute = true;
        } else if (argument == "--volume") {
            std::uint64_t volume = 0;
            // The value is taken only when it is valid; "--volume loud" leaves loud to be read
            // next, and a word without '-' is ignored.
            if (index_ + 1 < arguments_.size() &&
                ParseNumber(arguments_[index_ + 1], 0, 100, volume)) {
                ++index_;
                command_.volume = static_cast<int>(volume);
            } else {
                Invalid("--volume needs a number from 0 to 100");
            }
        } else if (argument == "--daily") {
            // Takes no value, so the result of Choose needs no check.
            Choose(LevelRequestKind::Daily, argument);
        } else if (argument == "--moves") {
            std::uint64_t least = 0;
            // Set even when the number is bad, so the --random check after the loop still runs;
            // Invalid keeps only the first reason.
            movesGiven_ = true;
            if (index_ + 1 < arguments_.size() &&
                ParseNumber(arguments_[index_ + 1], kMinGeneratedLeast, kMaxGeneratedLeast,
                            least)) {
                ++index_;
                command_.level.least = static_cast<int>(least);
            } else {
                Invalid("--moves needs a number of moves from " +
                        std::to_string(kMinGeneratedLeast) + " to " +
                        std::to_string(kMaxGeneratedLeast));
            }
        } else if (argument.starts_with('-')) {
            // A lone "-" also counts as unknown; words not starting with '-' fall through and are
            // ignored.
            Invalid("unknown argument '" + ShownName(argument) + "'");
        }
    }

    // Takes the kind of level asked for; false (and the line invalid) when one was asked for.
    bool Choose(LevelRequestKind kind, std::string_view argument) {
        // Any second choice fails, even of the same kind: "--daily --daily" is invalid.
        if (command_.level.kind != LevelRequestKind::None) {
            Invalid(std::string(argument) + ": choose one of --level, --random and --daily");
            return false;
        }
        command_.level.kind = kind;
        return true;
    }

    // The first fault is the one reported.
    void Invalid(std::string reason) {
        // Later calls find action already Invalid and change nothing. Help and Version never get
        // here, because Parse returns before reading options.
        if (command_.action == CommandAction::Play) {
            command_.action = CommandAction::Invalid;
            command_.invalid = std::move(reason);
        }
    }

    // A view: the arguments must outlive the Parser, which lives only inside ParseCommandLine.
    std::span<const std::string_view> arguments_;
    std::size_t index_ = 0;
    bool movesGiven_ = false;
    CommandLine command_;
};

} // namespace

// A fresh Parser per call, so index_, movesGiven_ and command_ start clear.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    return Parser(arguments).Parse();
}

std::string UsageText() {
    return "Usage: plonka [--windowed | --fullscreen] [--mute] [--volume N]\n"
           "              [--level FILE|CODE | --random [SEED] [--moves N] | --daily]\n"
           "A puzzle game: clear every stone of a level within its moves.\n"
           "\n"
           "  --windowed        play in a window (as PLONKA_WINDOWED=1 does)\n"
           "  --fullscreen      play full screen, the default (as PLONKA_WINDOWED=0)\n"
           "  --level FILE      play a level file: a source (as data/levels/*.txt; without a\n"
           "                    \"moves:\" line its least is proven first) or a compiled .lvl\n"
           "  --level CODE      play a level code (plonka-solve --code FILE prints one)\n"
           "  --random [SEED]   play generated levels from SEED (else a seed of the clock);\n"
           "                    each one solved, a click brings the next seed's\n"
           "  --moves N         with --random: the least moves of each level, 3..10 (6)\n"
           "  --daily           play the level of the day (UTC), the same for everyone\n"
           "  --mute            play without sound (M switches it on and off in the game)\n"
           "  --volume N        the sound's volume for this run, 0..100 (sound.cfg: 80)\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "A level from --level, --random or --daily never changes the saved progress.\n"
           "Controls: the mouse; End quits from any screen, Escape skips the intro and\n"
           "leaves the credits, M switches the sound off and on. Progress, speed, sound\n"
           "and log are kept in $XDG_DATA_HOME/plonka (~/.local/share/plonka) unless the\n"
           "game is started in a writable folder that holds gfx, logo and levels.\n"
           "See plonka(6).\n";
}

// PLONKA_VERSION is a macro that the build must define as a string; the text ends in a newline.
std::string VersionText() {
    return std::string("plonka (Plonka! 2k1) ") + PLONKA_VERSION + "\n";
}
