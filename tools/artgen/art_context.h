// What every picture family needs: where to write, and the outline font for lettering.
#pragma once

#include <filesystem>

#include "tools/artgen/outline_font.h"

struct ArtContext {
    std::filesystem::path runDir;
    const OutlineFont& font;
};
