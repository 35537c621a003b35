// The game's sound: the mixer and the host's device, the switch and volume, and the cues of the
// screens' actions.
#pragma once

#include <cstdint>
#include <optional>

#include "sound/sound_id.h"

// What the command line asked for (--mute, --volume N): it wins over sound.cfg for this run.
void SetSoundCommandLine(bool mute, std::optional<int> volume);

// Reads sound.cfg and the command line's choices, renders every sound and opens the host's device.
// Without a device the game plays silently and says so once on standard error and in the log.
void StartSound();
void StopSound();
// Pauses the device while the window is minimised or the tab hidden; a lost device is said once
// and the game goes on silently.
void SoundWindowActive(bool active);
void CheckSoundDevice();

// The switch (M, --mute) and the volume (0..100, --volume); both kept in sound.cfg.
bool SoundOn();
void SetSoundOn(bool on);
int SoundVolume();
// M: switches the sound, keeps the switch in sound.cfg (with the volume read from it, not this
// run's --volume) and shows a note saying which, from now (ms tick) for 1.5 s.
void ToggleSound(std::uint32_t now);
// The note's text while it shows at now, else null.
const char* SoundNote(std::uint32_t now);

// Plays a sound; pan -1 left .. +1 right, variant the vanish chain's step.
void PlayCue(SoundId id, float pan = 0.0F, int variant = 0);
// The pan of a board column (1..12) or of an x on the 1024-pixel picture.
float ColumnPan(std::int32_t column);
float PicturePan(std::int32_t x);

// The in-game cues: what the puzzle was before its frame, and the sounds of what changed in it.
struct PuzzleCueState {
    std::int32_t phase = 0;
    std::int32_t selection = 0;
    std::int32_t row = 0;
    std::int32_t buttons = 0;
    std::int32_t moves = 0;
    int hint = 0;
};
PuzzleCueState PuzzleCueBefore();
void PuzzleCues(const PuzzleCueState& before);
