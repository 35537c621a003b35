// std::rand and std::srand for the replays: one generator on every C library, so that what the
// game draws at random (the options screen's flying stones) is the same in the native and the
// browser replay. Linked into the replay programs, these take the place of the C library's own.
#include <cstdint>

namespace {

std::uint64_t state = 0;

} // namespace

extern "C" void srand(unsigned seed) noexcept {
    state = seed - 1u;
}

extern "C" int rand() noexcept {
    // A 64-bit linear congruential step (Knuth's MMIX constants); the top 31 bits are the value.
    state = 6364136223846793005u * state + 1u;
    return static_cast<int>(state >> 33);
}
