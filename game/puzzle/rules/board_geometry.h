// Board geometry in screen pixels: the cells, and the mouse areas of the board and the in-game
// buttons, shared by the rules, the drawing, the headless driver and the tests.
#pragma once

#include <cstdint>

// Cells are kCellSize square; cell (x, y), 1 <= x, y <= 12, has its top-left pixel at
// (60x - 36, 60y - 36), so the playfield spans pixels 24..743 both ways.
inline constexpr std::int32_t kCellSize = 60;
inline constexpr std::int32_t kCellOrigin = -36; // left (and top) pixel of cell 0

constexpr std::int32_t CellLeft(std::int32_t column) {
    return kCellSize * column + kCellOrigin;
}
constexpr std::int32_t CellTop(std::int32_t row) {
    return kCellSize * row + kCellOrigin;
}
// The centre pixel of a cell, where a click names it.
constexpr std::int32_t CellCentreX(std::int32_t column) {
    return CellLeft(column) + kCellSize / 2;
}
constexpr std::int32_t CellCentreY(std::int32_t row) {
    return CellTop(row) + kCellSize / 2;
}
// The cell a pixel of the board lies in (pixel + 36) / 60; 64-bit so that no pixel overflows.
constexpr std::int32_t CellOfPixel(std::int64_t pixel) {
    return static_cast<std::int32_t>((pixel - kCellOrigin) / kCellSize);
}
// While a piece is carried its top-left corner is at the mouse: the goal column is the column
// under the piece's centre, (mouseX + 66) / 60.
constexpr std::int32_t GoalColumnAt(std::int32_t x) {
    return CellOfPixel(std::int64_t{x} + kCellSize / 2);
}

// A mouse area, both ends inclusive.
struct HitBox {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    constexpr bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// The board answers to 25..743 both ways: pixel 24 belongs to no cell.
inline constexpr HitBox kBoardHit{25, 25, 743, 743};
// The in-game buttons; each is drawn one pixel up and left of its area.
inline constexpr HitBox kRestartHit{805, 655, 963, 698};
inline constexpr HitBox kUndoHit{757, 712, 875, 755};
inline constexpr HitBox kMenuHit{893, 712, 1011, 755};
// Chooser button i (0..2) answers to 353 + 110i..451 + 110i x 411..449 and is drawn at
// (352 + 110i, 410).
inline constexpr std::int32_t kChooserLeft = 352;
inline constexpr std::int32_t kChooserTop = 410;
inline constexpr std::int32_t kChooserPitch = 110;
constexpr HitBox ChooserHit(std::int32_t i) {
    return HitBox{kChooserLeft + 1 + kChooserPitch * i, kChooserTop + 1,
                  kChooserLeft + 99 + kChooserPitch * i, 449};
}
