// The options screen: a wall of stones, flying stones, the game-speed slider and a ready button.
#pragma once

#include <cstdint>

// One options frame with the milliseconds since the previous frame.
void OptionsFrame(std::uint32_t frameTime);
