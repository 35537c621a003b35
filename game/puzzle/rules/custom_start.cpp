// The stored start of a custom level.
#include "game/puzzle/rules/custom_start.h"

#include <optional>

namespace {

// Empty until the first SetCustomStart and after ClearCustomStart; ActiveCustomStart points into
// it.
std::optional<CustomStart> start;

} // namespace

void SetCustomStart(const std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize>& cells,
                    std::uint8_t moves) {
    // Replaces any earlier start whole, cells and moves together.
    start = CustomStart{cells, moves};
}

void ClearCustomStart() {
    start.reset();
}

const CustomStart* ActiveCustomStart() {
    return start ? &*start : nullptr;
}
