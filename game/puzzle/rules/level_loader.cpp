// Level files: forming the name, reading the raw bytes and filling the board with them.
#include <array>
#include <cstdio>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/custom_start.h"
#include "game/puzzle/rules/level_file.h"
#include "game/puzzle/rules/missing_level.h"
#include "platform/host/paths.h"

std::string LevelFileName(std::int32_t level) {
    // Room for "levels\" plus any 32-bit number and ".lvl".
    char name[32];
    std::snprintf(name, sizeof name, "levels\\%02d.lvl", static_cast<int>(level));
    return name;
}

void Board::LoadPlayfield(std::span<const std::uint8_t, kPlayfieldSize * kPlayfieldSize> playfield,
                          std::uint8_t movesAllowed) {
    Clear();
    int padsMet = 0;
    for (int y = 1; y <= kPlayfieldSize; ++y) {
        for (int x = 1; x <= kPlayfieldSize; ++x) {
            const std::uint8_t value =
                playfield[static_cast<std::size_t>(kPlayfieldSize * (y - 1) + (x - 1))];
            cells[x][y] = value;
            if (CountsAsStone(value)) {
                ++stones;
            }
            // A pad past the tenth stays a pad on the board but gets no entry.
            if (value == CellPad && padsMet < kPadSlots) {
                pads[padsMet] =
                    BoardPad{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y - 1)};
                ++padsMet;
            }
        }
    }
    padCount = static_cast<std::uint8_t>(padsMet);
    moves = movesAllowed;
    Backup();
}

void Board::LoadLevel(std::int32_t level) {
    if (const CustomStart* custom = ActiveCustomStart();
        custom != nullptr && level == kCustomLevel) {
        LoadPlayfield(custom->cells, custom->moves);
        return;
    }
    const std::string name = LevelFileName(level);
    std::FILE* file = std::fopen(HostPath(name).c_str(), "r");
    if (file == nullptr) {
        HandleMissingLevel(name.c_str());
    }
    // A byte read past the end of the file is EOF, which stored in a byte is 255.
    std::array<std::uint8_t, kLevelFileBytes> bytes{};
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(std::fgetc(file));
    }
    std::fclose(file);
    LoadPlayfield(std::span<const std::uint8_t, kPlayfieldSize * kPlayfieldSize>(
                      bytes.data(), kPlayfieldSize * kPlayfieldSize),
                  bytes[kLevelFileBytes - 1]);
}
