// Each sound as a short recipe (oscillator, noise, pitch and filter sweeps, envelope) and its
// rendering into mono samples at the mixer's rate.
#pragma once

#include "sound/sound_id.h"

#include <array>
#include <cstddef>
#include <span>

inline constexpr int kSampleRate = 48000;

enum class Wave : std::uint8_t { Sine, Triangle, Square, Saw };

struct Recipe {
    SoundId id;
    const char* name;
    float seconds; // whole length; the envelope reaches silence at its end
    float attack;  // seconds from silence to full level
    Wave wave;
    float startHz; // the pitch sweeps exponentially from startHz to endHz ...
    float endHz;
    std::array<std::int8_t, 4> notes; // ... shifted by these semitones, one after the other
    int noteCount;                    // 0 or 1: one note; up to 4: steps of equal length
    float noise;                      // share of white noise beside the oscillator, 0..1
    float cutoffStartHz;              // a low-pass filter's cutoff sweeps from this ...
    float cutoffEndHz;                // ... to this
    float gain;                       // peak level of the rendering, below full scale
    int variants;                     // renderings, each a step higher (the vanish chain)
};

// Semitones between one variant and the next.
inline constexpr int kVariantStepSemitones = 3;

// The recipe of every sound, in the order of SoundId.
std::span<const Recipe> SoundRecipes();

// Samples a rendering of recipe takes.
std::size_t RenderedLength(const Recipe& recipe);

// Renders variant (0 the base pitch) into out, which holds RenderedLength(recipe) samples: it
// starts and ends at silence, and peaks at recipe.gain. The same recipe renders the same samples.
void RenderRecipe(const Recipe& recipe, int variant, std::span<float> out);
