// Assembling and writing sprite sheets.
#include "tools/artgen/sprite_sheet.h"

#include <algorithm>
#include <utility>

#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/color_key.h"
#include "tools/artgen/description_writer.h"
#include "tools/artgen/game_path.h"

SpriteSheet::SpriteSheet(const SheetSpec& spec, int columns)
    : description_(spec.description), bitmap_(spec.bitmap), frameWidth_(spec.frameWidth),
      frameHeight_(spec.frameHeight), columns_(columns) {}

// The edge colour is applied when the frame is added, and the order of calls becomes the frame
// order in the sheet.
void SpriteSheet::Add(const Canvas& frame, Color edge) {
    frames_.push_back(frame.FlattenKeyed(edge));
}

bool SpriteSheet::Write(const std::filesystem::path& runDir) const {
    const int count = static_cast<int>(frames_.size());
    // Fails with nothing written when no frame was added or columns is not positive.
    if (count == 0 || columns_ <= 0) {
        return false;
    }
    // Fewer frames than columns narrow the sheet to a single row. Rows round up, so 10 frames at 7
    // columns give 2 rows, and the last row's spare cells stay the colour key.
    const int columns = std::min(columns_, count);
    const int rows = (count + columns - 1) / columns;
    Image sheet(columns * frameWidth_, rows * frameHeight_, kColorKey);
    for (int i = 0; i < count; ++i) {
        sheet.Paste(frames_[static_cast<std::size_t>(i)], i % columns * frameWidth_,
                    i / columns * frameHeight_);
    }
    // The description is written only after the bitmap succeeds. It records the bitmap's game
    // path, the frame count and the frame size.
    return WriteBmp(sheet, HostPath(runDir, bitmap_)) &&
           WriteSpriteDescription(HostPath(runDir, description_),
                                  {bitmap_, count, frameWidth_, frameHeight_});
}
