// Small fixture levels for the shell tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "tests/shell/fixture_art.h"

// Three stones on a floor: sending the one at (6, 11) toward column 4 joins all three, which
// vanish and solve the level.
inline constexpr std::string_view kThreeStoneRows[12] = {
    "............", "............", "............", "............", "............", "............",
    "............", "............", "............", "............", ".aa..a......", "############"};

// Pads, glue and blocks under a row of mixed stones: every kind of cell is drawn.
inline constexpr std::string_view kMixedRows[12] = {
    "............", "............", "............", "............", "............", "............",
    "............", "............", "............", "..b.c.d.....", "_=X.XbX.cd..", "############"};

inline void WriteThreeStoneLevel(const std::filesystem::path& root, int level, std::uint8_t moves) {
    WriteLevel(root, level, kThreeStoneRows, moves);
}
