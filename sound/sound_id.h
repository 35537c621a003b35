// The game's sounds by name, and the command a game posts to the mixer to play or set them.
#pragma once

#include <cstdint>

// One sound of the game; each is rendered from its recipe at start.
enum class SoundId : std::uint8_t {
    MenuHover,
    MenuClick,
    PickUp,
    PutBack,
    Send,
    LandStone,
    LandBlock,
    Vanish,
    Beam,
    Glue,
    Undo,
    Restart,
    Hint,
    NoWay,
    NoMoves,
    Solved,
    NewLevel,
    SliderStep,
    Twinkle,
    Count
};
inline constexpr int kSoundCount = static_cast<int>(SoundId::Count);

// What the game asks of the audio side, in the order posted.
struct SoundCommand {
    enum class Kind : std::uint8_t { Play, SetVolume, SetMuted };
    Kind kind = Kind::Play;
    SoundId id = SoundId::MenuClick;
    // Which rendering of the sound (the vanish chain's step); out of range plays the last.
    std::uint8_t variant = 0;
    // Play: -1 left .. 0 centre .. +1 right. SetVolume: 0..1. SetMuted: non-zero mutes.
    float value = 0.0F;
};
