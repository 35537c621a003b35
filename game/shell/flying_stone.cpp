// Movement of the options screen's flying stones.
#include "game/shell/flying_stone.h"

#include <cstdlib>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/saved_files.h"

namespace {

// The start positions are laid out for generator values of 0..32767, so only the low 15 bits
// of each value are used (the host generator may deliver up to 2^31 - 1).
std::int32_t NextRandom() {
    return std::rand() & 0x7FFF;
}

} // namespace

void FlyingStone::Reset() {
    frame = 4 + NextRandom() % 16;
    direction = NextRandom() % 2;
    position = 109000 + NextRandom() % 60000;
}

void FlyingStone::Advance(std::uint32_t frameTime) {
    // The distance is computed wide, so a long frame cannot wrap the position back on screen.
    // A speed of 0 (never read) counts as the default, so it never divides.
    const std::uint32_t speed = gameSpeed == 0 ? kDefaultGameSpeed : gameSpeed;
    const std::uint32_t advance = frameTime * 20000u / speed;
    const std::int64_t remaining = static_cast<std::int64_t>(position) - advance;
    if (remaining < 0) {
        Reset();
    } else {
        position = static_cast<std::int32_t>(remaining);
    }
}

std::int32_t FlyingStone::ScreenX(std::uint32_t frameTime) {
    Advance(frameTime);
    if (direction == 1) {
        return position / 100 - 60;
    }
    return 1024 - position / 100;
}
