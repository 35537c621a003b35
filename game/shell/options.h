// The options screen: a wall of stones, flying stones, the game-speed slider and a ready button.
#pragma once

#include <cstdint>

// Hit areas include their bounds: the slider x 283..741, y 415..477 (speed = (x - 328) * 3 + 175,
// clamped to 175..1279), the ready button x 453..571, y 481..539.
//
// Keys: Left and Right move the speed one step of 30 units (Left toward FAST), PageUp and
// PageDown ten steps, Enter and Space are READY; while keys are in use the arrow is hidden.
//
// One options frame with the milliseconds since the previous frame.
void OptionsFrame(std::uint32_t frameTime);
