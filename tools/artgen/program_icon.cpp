// Draws the program's icon from a stone of the game and writes it as PNGs and as a resource.
#include "tools/artgen/program_icon.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/png_writer.h"
#include "tools/artgen/stone_kinds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIconStone = 4; // the star
// Each size becomes its own hicolor folder.
constexpr int kDesktopSizes[] = {48, 64, 128, 256};
constexpr int kWindowIconSize = 64;
// This number is written into the generated source as the resource's identifier.
constexpr int kIconResource = 101;
constexpr int kBytesPerLine = 16;

// Clamps to [0, 1] and rounds; for example, 0.5 becomes 128.
std::uint8_t Byte(float v) {
    const float clamped = v < 0 ? 0 : v > 1 ? 1 : v;
    return static_cast<std::uint8_t>(clamped * 255 + 0.5f);
}

// The stone filling a size x size picture, straight-alpha RGBA, rows top to bottom.
std::vector<std::uint8_t> IconPixels(int size) {
    Canvas canvas(size, size);
    // Scales the stone from its cell size to the picture, so each size is drawn afresh rather than
    // shrunk.
    DrawStone(canvas, kIconStone, {0, 0}, static_cast<float>(size) / kCellSize);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Color c = canvas.At(x, y);
            rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        }
    }
    return rgba;
}

bool WriteResourceSource(const fs::path& path) {
    // 64 × 64 × 4 = 16,384 bytes, written as 1,024 lines of sixteen.
    const std::vector<std::uint8_t> rgba = IconPixels(kWindowIconSize);
    std::string text = "// The game's icon resource 101, drawn by the art generator.\n"
                       "#include \"platform/host/icon_resource.h\"\n\n"
                       "namespace {\n\n"
                       "constexpr std::uint8_t kPixels[] = {";
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // A new indented line begins every kBytesPerLine bytes, and each byte is followed by a
        // comma.
        text += (i % kBytesPerLine == 0 ? "\n    " : " ") + std::to_string(rgba[i]) + ",";
    }
    const std::string size = std::to_string(kWindowIconSize);
    // The generated source registers the pixels through a namespace-scope constant, so
    // registration runs during static initialisation.
    text += "\n};\n\n[[maybe_unused]] const bool kRegistered = AddIconResource({" +
            std::to_string(kIconResource) + ", " + size + ", " + size + ", kPixels});\n\n" +
            "} // namespace\n";
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

bool WriteProgramIcons(const fs::path& folder, const fs::path& resourceSource) {
    for (const int size : kDesktopSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path apps = folder / "hicolor" / name / "apps";
        std::error_code error;
        // Folder creation errors are ignored here; a folder that cannot be made shows up as a
        // failed write just below.
        fs::create_directories(apps, error);
        // Stops at the first size that cannot be written, so later sizes and the resource source
        // are not written.
        if (!WritePng(IconPixels(size), size, size, apps / "plonka.png")) {
            std::fprintf(stderr, "artgen: cannot write %s\n", (apps / "plonka.png").c_str());
            return false;
        }
    }
    if (!WriteResourceSource(resourceSource)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", resourceSource.c_str());
        return false;
    }
    return true;
}
