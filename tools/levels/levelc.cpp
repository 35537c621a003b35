// levelc: compiles one level source into the 173-byte level file the game loads.
//
// Usage: levelc SOURCE.txt OUTPUT.lvl
//
// Source format (plain text, one item per line; blank lines are ignored):
//   ; comment       everything from ';' to the end of a line is a comment, on any line
//   title: TEXT     optional; a name for designers, shown nowhere in the game
//   moves: N        required; the moves allowed, 1..255
//   solution: M...  optional; a stored solution, moves separated by spaces
//   12 board rows   every other line is a board row of exactly 12 cells, row 1 (top) first:
//                     '#' wall   '.' empty   '_' pad   '=' glue   'X' block
//                     'a'..'p' stones of kinds 1..16 (cell values 5..20)
//                   the wall ring around the playfield is implicit.
// A move is written C,R>G: pick the piece in column C, row R (1..12, counted from the left and
// from the top) and send it toward goal column G; G equal to C confirms a piece standing on a pad
// in place, which beams it.
//
// A level must also be well formed: at most ten pads, at least one stone, no piece over an
// empty cell (the game does not settle a level when it loads) and no two stones of one kind
// side by side or one above the other. Every problem is reported as FILE:LINE: error: TEXT and
// the output is then not written (any old one is removed), so the build fails.
#include <cstdio>
#include <string>
#include <vector>

#include "game/puzzle/levels/level_source_file.h"
#include "tools/levels/level_image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelc SOURCE.txt OUTPUT.lvl\n");
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outputPath = argv[2];
    std::remove(outputPath.c_str());

    LevelSource level;
    std::vector<LevelDiagnostic> errors;
    if (!ReadLevelSourceFile(sourcePath, level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            std::fprintf(stderr, "%s\n", FormatDiagnostic(sourcePath, error).c_str());
        }
        return 1;
    }

    const LevelImage image = MakeLevelImage(level);
    std::FILE* file = std::fopen(outputPath.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: error: cannot create the file\n", outputPath.c_str());
        return 1;
    }
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "%s: error: cannot write the file\n", outputPath.c_str());
        std::remove(outputPath.c_str());
        return 1;
    }
    return 0;
}
