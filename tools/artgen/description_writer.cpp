// .spr and .fnt description output.
#include "tools/artgen/description_writer.h"

#include <cstdio>
#include <string>

#include "tools/artgen/color_key.h"

namespace {

// Built from kColorKey, so the line always matches the key painted into the pictures:
// "ColorKey=255, 0, 255".
std::string KeyLine() {
    return "ColorKey=" + std::to_string(kColorKey.r) + ", " + std::to_string(kColorKey.g) + ", " +
           std::to_string(kColorKey.b) + "\n";
}

// Values are joined by commas without spaces, {3, 4, 5} giving "3,4,5"; an empty list gives an
// empty string.
std::string NumberList(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return out;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode writes each "\n" as a single byte, with no line-ending translation.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // The file is closed even after a short write, and both the write and the close must succeed
    // for true.
    return std::fclose(out) == 0 && written;
}

} // namespace

// The bitmap name goes between double quotes exactly as given, with the numbers after it one key
// per line.
bool WriteSpriteDescription(const std::filesystem::path& file, const SpriteDescription& d) {
    return WriteText(file, "[XSprite]\n" + KeyLine() + "SpriteBitmap=\"" + d.bitmap + "\"\n" +
                               "Frames=" + std::to_string(d.frames) + "\n" +
                               "FrameWidth=" + std::to_string(d.frameWidth) + "\n" +
                               "FrameHeight=" + std::to_string(d.frameHeight) + "\n");
}

bool WriteFontDescription(const std::filesystem::path& file, const FontDescription& d) {
    return WriteText(file, "[XFont]\n" + KeyLine() + "FontBitmap=\"" + d.bitmap + "\"\n" +
                               "Height=" + std::to_string(d.height) + "\n" +
                               "SubstitutionString=\"" + d.substitution + "\"\n" +
                               "Widths=" + NumberList(d.widths) + "\n" +
                               "Kernings=" + NumberList(d.kernings) + "\n");
}
