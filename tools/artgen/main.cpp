// Command-line entry of the art generator: artgen <run folder> [font file].
#include <cstdio>

#include "tools/artgen/art_set.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: artgen <run folder> [font file]\n");
        return 2;
    }
    return GenerateArt(argv[1], argc == 3 ? argv[2] : ARTGEN_FONT_FILE) ? 0 : 1;
}
