// The saved files: the game speed in "speed.cfg", the sound's volume and switch in "sound.cfg"
// and the highest level in "levels\00.lvl".
#pragma once

#include <cstdint>

#include "game/puzzle/rules/game_variables.h"

inline constexpr std::uint32_t kDefaultGameSpeed = 500;
inline constexpr std::uint32_t kMinGameSpeed = 175;  // fastest, inclusive
inline constexpr std::uint32_t kMaxGameSpeed = 1279; // slowest, inclusive

// The options screen's clamp, comparing unsigned: above 1279 gives 1279, then below 175 gives
// 175 (so 0 becomes 175 and a negative number stored unsigned becomes 1279).
constexpr std::uint32_t ClampGameSpeed(std::uint32_t speed) {
    if (speed > kMaxGameSpeed) {
        speed = kMaxGameSpeed;
    }
    if (speed < kMinGameSpeed) {
        speed = kMinGameSpeed;
    }
    return speed;
}

// gameSpeed = 500, then the leading number of "speed.cfg" if there is one, brought into
// 175..1279 so that it can never divide by zero.
void ReadSpeedFile();

// Saving: a file is written whole or not at all, through a temporary file renamed over it. A file
// the player may not write is never replaced, a symbolic link is written through, and the file's
// mode is kept. A save that fails keeps the old file and says so once per run on standard error.

// Replaces "speed.cfg" with gameSpeed as "%d\n\n//Use a Number between 175 and 1279".
void WriteSpeedFile();

// The sound's settings: volume 0..100 and whether it is on.
struct SoundSettings {
    int volume = 80;
    bool on = true;
};

// The defaults, then "sound.cfg": its leading number (brought into 0..100) is the volume, and a
// following word "off" switches the sound off.
SoundSettings ReadSoundFile();

// Replaces "sound.cfg" with "<volume> on|off\n\n//Volume 0..100, then on or off".
void WriteSoundFile(const SoundSettings& settings);

// highestLevel = 1, then the level stored in "levels\00.lvl" when its three copies agree and it
// lies in 1..70; a missing, short or altered file gives 1.
void ReadProgressFile();

// Replaces "levels\00.lvl" with the three encoded copies of highestLevel.
void WriteProgressFile();

// Removes the temporary files of saves that an earlier run left unfinished.
void RemoveStaleSaveFiles();
