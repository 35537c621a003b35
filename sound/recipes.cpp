// The recipe table and the synthesizer that renders a recipe into samples.
#include "sound/recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using N = std::array<std::int8_t, 4>;

// clang-format off
constexpr Recipe kRecipes[] = {
    // id                 name           s     attack  wave            from    to     notes          n  noise cut from cut to gain  var
    {SoundId::MenuHover,  "menu hover",  0.05F, 0.003F, Wave::Sine,     1400.F, 1600.F, N{},           0, 0.0F,  8000.F, 8000.F, 0.25F, 1},
    {SoundId::MenuClick,  "menu click",  0.08F, 0.002F, Wave::Square,    900.F,  600.F, N{},           0, 0.1F,  5000.F, 2000.F, 0.35F, 1},
    {SoundId::PickUp,     "pick up",     0.12F, 0.004F, Wave::Triangle,  400.F,  800.F, N{},           0, 0.0F,  6000.F, 6000.F, 0.45F, 1},
    {SoundId::PutBack,    "put back",    0.12F, 0.004F, Wave::Triangle,  800.F,  400.F, N{},           0, 0.0F,  6000.F, 6000.F, 0.45F, 1},
    {SoundId::Send,       "send",        0.22F, 0.005F, Wave::Saw,       300.F, 1200.F, N{},           0, 0.25F, 1500.F, 6000.F, 0.4F,  1},
    {SoundId::LandStone,  "stone lands", 0.15F, 0.002F, Wave::Sine,      180.F,   90.F, N{},           0, 0.35F, 1200.F,  300.F, 0.6F,  1},
    {SoundId::LandBlock,  "block lands", 0.2F,  0.002F, Wave::Square,    110.F,   70.F, N{},           0, 0.5F,   600.F,  150.F, 0.6F,  1},
    {SoundId::Vanish,     "vanish",      0.35F, 0.01F,  Wave::Triangle,  520.F,  780.F, N{0, 4, 7},    3, 0.0F,  8000.F, 3000.F, 0.5F,  6},
    {SoundId::Beam,       "pad beam",    0.4F,  0.02F,  Wave::Saw,       220.F,  880.F, N{},           0, 0.0F,   800.F, 5000.F, 0.35F, 1},
    {SoundId::Glue,       "glue holds",  0.25F, 0.01F,  Wave::Square,    140.F,  120.F, N{},           0, 0.15F,  700.F,  400.F, 0.4F,  1},
    {SoundId::Undo,       "undo",        0.15F, 0.004F, Wave::Triangle,  900.F,  450.F, N{},           0, 0.0F,  6000.F, 6000.F, 0.45F, 1},
    {SoundId::Restart,    "restart",     0.3F,  0.005F, Wave::Saw,       600.F,  150.F, N{},           0, 0.0F,  4000.F,  800.F, 0.4F,  1},
    {SoundId::Hint,       "hint",        0.3F,  0.005F, Wave::Sine,      880.F,  880.F, N{0, 7},       2, 0.0F,  8000.F, 8000.F, 0.45F, 1},
    {SoundId::NoWay,      "no way left", 0.35F, 0.005F, Wave::Square,    300.F,  300.F, N{0, -6},      2, 0.0F,  2000.F, 2000.F, 0.35F, 1},
    {SoundId::NoMoves,    "no moves",    0.6F,  0.01F,  Wave::Saw,       300.F,  240.F, N{0, -3, -6},  3, 0.0F,  2500.F,  600.F, 0.4F,  1},
    {SoundId::Solved,     "solved",      0.8F,  0.005F, Wave::Triangle,  523.F,  523.F, N{0, 4, 7, 12}, 4, 0.0F, 9000.F, 9000.F, 0.5F,  1},
    {SoundId::NewLevel,   "new level",   0.5F,  0.01F,  Wave::Sine,      392.F,  392.F, N{0, 7, 12},   3, 0.0F,  8000.F, 8000.F, 0.45F, 1},
    {SoundId::SliderStep, "slider step", 0.03F, 0.001F, Wave::Sine,     2000.F, 2000.F, N{},           0, 0.2F,  9000.F, 9000.F, 0.25F, 1},
    {SoundId::Twinkle,    "twinkle",     0.25F, 0.003F, Wave::Sine,     2400.F, 3200.F, N{},           0, 0.0F,  9000.F, 9000.F, 0.15F, 1},
};
// clang-format on
static_assert(std::size(kRecipes) == kSoundCount, "one recipe for every sound");
// Evaluated at compile time: the recipe at index i must carry id i, so indexing SoundRecipes() by
// an id finds that sound's recipe.
constexpr bool InOrder() {
    for (int i = 0; i < kSoundCount; ++i) {
        if (static_cast<int>(kRecipes[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "the recipes stand in the order of SoundId");

float Oscillator(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Wave::Triangle:
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Square:
        return phase < 0.5 ? 1.0F : -1.0F;
    case Wave::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    }
    // Reached only for a value outside the four enumerators.
    return 0.0F;
}

} // namespace

std::span<const Recipe> SoundRecipes() {
    return kRecipes;
}

// Length is at least 0.001 s, so a zero or negative seconds still gives 48 samples; "menu hover"
// at 0.05 s gives 2400.
std::size_t RenderedLength(const Recipe& recipe) {
    return static_cast<std::size_t>(std::lround(std::max(recipe.seconds, 0.001F) * kSampleRate));
}

void RenderRecipe(const Recipe& recipe, int variant, std::span<float> out) {
    // Never writes past out, even when out is shorter than the recipe's length.
    const std::size_t length = std::min(out.size(), RenderedLength(recipe));
    // With fewer than 2 samples there is no room for a rise and a fall, so the whole span is left
    // silent.
    if (length < 2) {
        std::fill(out.begin(), out.end(), 0.0F);
        return;
    }
    const double steps = static_cast<double>(length);
    // Per-sample factor that brings startHz to endHz after length steps; "menu hover" from 1400 to
    // 1600 Hz over 2400 samples multiplies by about 1.0000556 each sample, and equal ends give
    // exactly 1.
    const double pitchSweep = std::pow(recipe.endHz / recipe.startHz, 1.0 / steps);
    const double cutoffSweep = std::pow(recipe.cutoffEndHz / recipe.cutoffStartHz, 1.0 / steps);
    // A noteCount of 0 plays as one note, and more than 4 is cut to 4, the size of notes.
    const int noteCount = std::clamp(recipe.noteCount, 1, 4);
    // Attack in samples, at least 1 and at most length - 1, so the fall always starts before the
    // last sample; 0.003 s gives 144.
    const std::size_t attack = std::clamp<std::size_t>(
        static_cast<std::size_t>(recipe.attack * kSampleRate), 1, length - 1);
    const double noise = std::clamp(recipe.noise, 0.0F, 1.0F);

    double pitch = recipe.startHz;
    double cutoff = recipe.cutoffStartHz;
    double phase = 0.0;
    double filtered = 0.0;
    // White noise from a fixed seed per sound, so every rendering is the same.
    std::uint32_t seed = 0x9E3779B9U ^ (static_cast<std::uint32_t>(recipe.id) * 2654435761U);
    float peak = 0.0F;
    for (std::size_t i = 0; i < length; ++i) {
        // Splits the length into noteCount equal steps; "vanish" (16800 samples, 3 notes) changes
        // note at samples 5600 and 11200. The min keeps the index within the notes in use.
        const std::size_t note = std::min<std::size_t>(noteCount - 1, i * noteCount / length);
        // Each variant adds 3 semitones on top of the note, so "vanish" variant 2 on its note of 7
        // plays 13 semitones up.
        const int semitones = (noteCount > 1 ? recipe.notes[note] : recipe.notes[0]) +
                              variant * kVariantStepSemitones;
        // Each 12 semitones doubles the frequency: 12 semitones over 392 Hz gives 784 Hz.
        const double hz = pitch * std::exp2(semitones / 12.0);
        // An xorshift step, one new pseudo-random word per sample.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // Maps the unsigned 0 .. 2^32 - 1 to about -1 .. +1.
        const double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
        const double raw = (1.0 - noise) * Oscillator(recipe.wave, phase) + noise * white;
        // The one-pole low-pass coefficient for the current cutoff; at 8000 Hz alpha is 1 -
        // exp(-2π·8000/48000), about 0.65, and lower cutoffs smooth more.
        const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate);
        filtered += alpha * (raw - filtered);
        // A quick rise from silence, then a fall that reaches silence at the last sample.
        const double envelope = i < attack ? static_cast<double>(i) / static_cast<double>(attack)
                                           : std::pow(static_cast<double>(length - 1 - i) /
                                                          static_cast<double>(length - 1 - attack),
                                                      2.0);
        // The rise is linear over the attack. The fall is squared, going from 1 at the end of the
        // attack to 0 at sample length - 1.
        out[i] = static_cast<float>(filtered * envelope);
        peak = std::max(peak, std::abs(out[i]));

        // Phase advances by one sample's share of a cycle and is wrapped back into [0, 1) for
        // Oscillator.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        pitch *= pitchSweep;
        cutoff *= cutoffSweep;
    }
    // Scales the loudest sample to exactly gain; a rendering that stayed at zero is left at zero
    // instead of being divided by zero.
    const float scale = peak > 0.0F ? recipe.gain / peak : 0.0F;
    for (std::size_t i = 0; i < length; ++i) {
        out[i] *= scale;
    }
    // Samples of out beyond the rendered length are zeroed.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(length), out.end(), 0.0F);
}
