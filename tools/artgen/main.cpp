// Command-line entry of the art generator: artgen <run folder> [font file], or
// artgen --icons <icon folder> <resource source> for the program's icons.
#include <cstdio>
#include <string_view>

#include "tools/artgen/art_set.h"
#include "tools/artgen/program_icon.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--icons") {
        return WriteProgramIcons(argv[2], argv[3]) ? 0 : 1;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: artgen <run folder> [font file]\n"
                             "       artgen --icons <icon folder> <resource source>\n");
        return 2;
    }
    return GenerateArt(argv[1], argc == 3 ? argv[2] : ARTGEN_FONT_FILE) ? 0 : 1;
}
