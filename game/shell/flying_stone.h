// A stone flying across the options screen along its lane, at a pace set by gameSpeed.
#pragma once

#include <cstdint>

struct FlyingStone {
    std::int32_t position;  // distance still to travel, in hundredths of a pixel
    std::int32_t direction; // 1: right to left; any other value: left to right
    std::int32_t frame;     // frame of sprStones, 4..19

    // New random frame (4..19), direction (0 or 1) and start position (109000..141767).
    void Reset();
    // Moves the stone on by frameTime milliseconds; a stone past the end of its path is reset.
    void Advance(std::uint32_t frameTime);
    // Advances the stone, then returns its x on the screen.
    std::int32_t ScreenX(std::uint32_t frameTime);
    std::int32_t GetFrame() const { return frame; }
};
