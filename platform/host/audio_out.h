// What every host provides to play sound: one output device at 48 kHz that pulls interleaved
// stereo samples from the game on the host's own audio side.
#pragma once

#include <cstddef>

inline constexpr int kAudioOutRate = 48000;

// Fills frames of interleaved stereo samples, left then right, in -1..1. Runs on the host's audio
// side: it may neither allocate nor wait.
using AudioPull = void (*)(void* context, float* interleaved, std::size_t frames);

// Opens the device and starts pulling. False when there is none; reason then says why in a few
// words (valid until the next call), and nothing is pulled.
bool OpenAudioOut(AudioPull pull, void* context, const char*& reason);
// Stops and starts the pulls again (a minimised window, a hidden tab).
void PauseAudioOut(bool paused);
// Whether the open device has stopped by itself (unplugged, its server gone): nothing more is
// pulled, and the device is as good as closed.
bool AudioOutLost();
void CloseAudioOut();
