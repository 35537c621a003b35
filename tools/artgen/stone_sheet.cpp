// The board's sheet: cell values 0 to 20 as frames of 60 x 60 pixels.
#include "tools/artgen/art_families.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/sprite_sheet.h"
#include "tools/artgen/stone_kinds.h"
#include "tools/artgen/terrain.h"

bool WriteStoneSheet(const ArtContext& art) {
    // Frames 0 and 1 are the two wall variants, then 2 pad, 3 glue and 4 block. Frames 5..20 are
    // stones 0..15, and seven columns give three full rows.
    SpriteSheet sheet(kSheetStones, 7);
    for (int frame = 0; frame < 5 + kStoneKinds; ++frame) {
        Canvas cell(kCellSize, kCellSize);
        switch (frame) {
        case 0:
        case 1:
            DrawWall(cell, {0, 0}, frame);
            break;
        case 2:
            DrawPad(cell, {0, 0});
            break;
        case 3:
            DrawGlue(cell, {0, 0});
            break;
        case 4:
            DrawBlock(cell, {0, 0});
            break;
        default:
            DrawStone(cell, frame - 5, {0, 0});
            break;
        }
        // Every cell is flattened with its soft edges blended toward kInk.
        sheet.Add(cell, kInk);
    }
    return sheet.Write(art.runDir);
}
