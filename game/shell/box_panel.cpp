// DrawBoxPanel: corner, edge and inner tiles of the 3 x 3 box sprite make a closed frame.
#include "game/shell/box_panel.h"

#include "game/shell/draw_flags.h"
#include "game/shell/objects.h"

void DrawBoxPanel(std::int32_t x, std::int32_t y, std::int32_t columns, std::int32_t rows) {
    for (std::int32_t i = 0; i < columns; ++i) {
        for (std::int32_t j = 0; j < rows; ++j) {
            sprBox.x = x + 32 * i;
            sprBox.y = y + 32 * j;
            // Frames run row by row over the 3 x 3 layout: 4 is inner, one column left is 3,
            // one right 5, the top row 3 less and the bottom row 3 more.
            std::int32_t frame = i == 0 ? 3 : 4;
            if (i == columns - 1) {
                frame += 1;
            }
            if (j == 0) {
                frame -= 3;
            }
            if (j == rows - 1) {
                frame += 3;
            }
            sprBox.frame = frame;
            sprBox.Draw(&display, kDrawKeyed);
        }
    }
}
