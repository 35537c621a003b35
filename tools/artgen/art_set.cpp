// Runs every picture family into the run folder.
#include "tools/artgen/art_set.h"

#include <cstdio>
#include <system_error>

#include "tools/artgen/art_families.h"

namespace {

// name is used only in the failure message on stderr.
struct Family {
    const char* name;
    bool (*write)(const ArtContext&);
};

// The families run in the order of this table.
constexpr Family kFamilies[] = {
    {"stones", WriteStoneSheet},
    {"board effects", WriteBoardEffects},
    {"panel box", WritePanelBox},
    {"buttons", WriteButtons},
    {"slider", WriteSlider},
    {"pointers", WritePointers},
    {"intro", WriteIntroArt},
    {"menu backdrop", WriteMenuBackdrop},
    {"game backdrop", WriteGameBackdrop},
    {"font", WriteGameFont},
};

} // namespace

bool GenerateArt(const std::filesystem::path& runDir, const std::filesystem::path& fontFile) {
    // Only gfx and logo are created here. Folders that already exist give no error. A failure
    // stops before the font is opened.
    for (const char* folder : {"gfx", "logo"}) {
        std::error_code error;
        std::filesystem::create_directories(runDir / folder, error);
        if (error) {
            std::fprintf(stderr, "artgen: cannot create %s: %s\n", (runDir / folder).c_str(),
                         error.message().c_str());
            return false;
        }
    }
    // If the font cannot be opened, the function returns before any family runs, so no picture is
    // written.
    OutlineFont font;
    if (!font.Open(fontFile)) {
        std::fprintf(stderr, "artgen: cannot read the font %s\n", fontFile.c_str());
        return false;
    }
    // art holds a reference to font, so it is usable only within this call.
    const ArtContext art{runDir, font};
    bool ok = true;
    // A failing family does not stop the loop. Every family still runs, each failure is reported,
    // and ok only records that one happened.
    for (const Family& family : kFamilies) {
        if (!family.write(art)) {
            std::fprintf(stderr, "artgen: writing the %s failed\n", family.name);
            ok = false;
        }
    }
    return ok;
}
