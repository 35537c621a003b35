// vidsetup: asks for the colour depth (or takes it from the command line) and writes gfx\vid.cfg.
#include <cmath>
#include <cstdio>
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
