// vidsetup: asks for the colour depth (or takes it from the command line) and writes gfx\vid.cfg.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "vidsetup/config_path.h"
#include "vidsetup/decimal_prefix.h"

namespace {

constexpr int kDefaultDepth = 32;
constexpr int kForcedDepth = 16;

// Truncates toward zero. Values beyond the int range are clamped to it, and NaN gives 0, since
// converting those to int directly would be undefined.
int TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

constexpr char kUsage[] =
    "Usage: vidsetup [DEPTH]\n"
    "Chooses the colour depth of the game Plonka! 2k1 and writes it to gfx/vid.cfg,\n"
    "where the game reads it at start.\n"
    "\n"
    "Without DEPTH it asks: 1 (or Enter) uses 32 bits per pixel if possible, 2 forces\n"
    "16 bits. With DEPTH it asks nothing and writes that number: 16 forces 16 bits,\n"
    "any other value tries 32 bits first.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The file lies in the current folder when that is a writable folder holding gfx,\n"
    "logo and levels, else in $XDG_DATA_HOME/plonka (~/.local/share/plonka) when the\n"
    "game's data are found. Exit status 1 when it cannot be written. See vidsetup(6).\n";

int AskDepth() {
    std::printf("Please select\n");
    std::printf("-----------------------------------------\n");
    std::printf("[1] use 32bits per pixel if possible\n");
    std::printf("[2] force 16bits per pixel (maybe faster)\n");
    std::printf("-----------------------------------------\n");
    return std::getchar() == '2' ? kForcedDepth : kDefaultDepth;
}

} // namespace

int main(int argc, char** argv) {
    // Only these two words are options; any other argument is a depth, as it always was.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vidsetup (Plonka! 2k1) %s\n", PLONKA_VERSION);
        return 0;
    }
    const int depth = argc > 1 ? TruncateToInt(DecimalPrefix(argv[1])) : AskDepth();
    std::FILE* file = std::fopen(ConfigFilePath().c_str(), "wt");
    if (file == nullptr) {
        return 1;
    }
    // A write that did not reach the disk is a failure too, not a success.
    const bool written = std::fprintf(file, "%d", depth) > 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : 1;
}
