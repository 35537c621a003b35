// Every recipe renders a usable sound; the vanish chain rises and the two landings differ.
#include "sound/recipes.h"
#include "sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Sizes the buffer by RenderedLength before RenderRecipe fills it, so the length checks below test
// the length that RenderedLength reports.
std::vector<float> Render(const Recipe& recipe, int variant) {
    std::vector<float> out(RenderedLength(recipe));
    RenderRecipe(recipe, variant, out);
    return out;
}

// Counts sign changes between neighbouring samples, with 0 counted as non-negative: {0.5, -0.2,
// 0.0, 0.3} gives 2, and an empty or one-sample vector gives 0. The tests use the count as a rough
// measure of pitch.
int ZeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0F) != (samples[i] < 0.0F);
    }
    return crossings;
}

// One instance runs for each Recipe in SoundRecipes, as set up by INSTANTIATE_TEST_SUITE_P below.
class EverySound : public testing::TestWithParam<Recipe> {};

TEST_P(EverySound, RendersAnAudibleSoundWithinFullScaleFromSilenceToSilence) {
    const Recipe& recipe = GetParam();
    // Each variant is rendered and checked on its own, so a recipe with several variants must pass
    // every check once per variant.
    for (int variant = 0; variant < recipe.variants; ++variant) {
        const std::vector<float> samples = Render(recipe, variant);
        ASSERT_FALSE(samples.empty());
        // The duration truncates to whole samples and allows one more: a 0.5-second recipe at a
        // rate of 8000 may give at most 4001 samples.
        EXPECT_LE(samples.size(), static_cast<std::size_t>(recipe.seconds * kSampleRate) + 1);
        float peak = 0.0F;
        double energy = 0.0;
        for (const float sample : samples) {
            // ASSERT stops at the first non-finite sample, so a NaN is reported once rather than
            // poisoning every later check.
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
            energy += static_cast<double>(sample) * sample;
        }
        EXPECT_LE(peak, 1.0F);
        EXPECT_GT(peak, 0.1F) << "silent";
        // The RMS over the whole sound must pass 0.01, which a single loud spike that satisfies
        // the peak check would not.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.01) << "too quiet";
        // No click: the first and last samples sit at silence, and the first millisecond rises
        // from it.
        EXPECT_EQ(samples.front(), 0.0F);
        EXPECT_NEAR(samples.back(), 0.0F, 1e-6F);
        // Integer division gives the number of whole samples in one millisecond.
        const std::size_t millisecond = kSampleRate / 1000;
        // The bound grows by a quarter of the peak per sample: 0.25, 0.5 and 0.75 of the peak for
        // samples 0 to 2, and from sample 3 on it reaches the peak itself.
        for (std::size_t i = 0; i < std::min(millisecond, samples.size()); ++i) {
            EXPECT_LE(std::abs(samples[i]), peak * static_cast<float>(i + 1) / 4.0F) << i;
        }
    }
}

// Two renders of variant 0 must be equal sample for sample.
TEST_P(EverySound, RendersTheSameSamplesEveryTime) {
    EXPECT_EQ(Render(GetParam(), 0), Render(GetParam(), 0));
}

// Test names are the recipe names with spaces turned into underscores, because googletest
// parameter names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recipes, EverySound,
                         testing::ValuesIn(SoundRecipes().begin(), SoundRecipes().end()),
                         [](const testing::TestParamInfo<Recipe>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(Recipes, TheVanishChainRisesWithEachStep) {
    const SoundBank bank;
    // SoundRecipes is indexed by the SoundId value, so the recipe table must keep the SoundId
    // order.
    const Recipe& vanish = SoundRecipes()[static_cast<std::size_t>(SoundId::Vanish)];
    ASSERT_GE(vanish.variants, 4);
    int lower = 0;
    for (int step = 0; step < vanish.variants; ++step) {
        // The bank's span for each step is copied into a vector for ZeroCrossings. Each step must
        // cross zero strictly more often than the one before, and the first step more than 0
        // times.
        const std::span<const float> samples = bank.Samples(SoundId::Vanish, step);
        const int crossings = ZeroCrossings({samples.begin(), samples.end()});
        EXPECT_GT(crossings, lower) << "step " << step;
        lower = crossings;
    }
}

TEST(Recipes, StoneAndBlockLandingsDiffer) {
    const SoundBank bank;
    const std::span<const float> stone = bank.Samples(SoundId::LandStone, 0);
    const std::span<const float> block = bank.Samples(SoundId::LandBlock, 0);
    // Only the overlap of the two sounds is compared.
    const std::size_t common = std::min(stone.size(), block.size());
    double difference = 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < common; ++i) {
        difference += std::pow(stone[i] - block[i], 2.0);
        energy += std::pow(stone[i], 2.0) + std::pow(block[i], 2.0);
    }
    // The sum of (s - b)^2 equals the energy minus 2·Σsb. Two identical landings give a difference
    // of 0 against an energy of 2E and fail. Two unrelated landings give a difference close to the
    // energy and pass.
    EXPECT_GT(difference, 0.5 * energy);
    // The crossing counts are taken over each sound's full length, not only the overlap.
    EXPECT_NE(ZeroCrossings({stone.begin(), stone.end()}),
              ZeroCrossings({block.begin(), block.end()}));
}

// An out-of-range variant is clamped: 99 gives the last variant and -3 gives variant 0. Comparing
// data() pointers shows that the same stored buffer is returned. SoundId::Count itself gives an
// empty span.
TEST(SoundBank, GivesTheLastVariantForOneOutOfRange) {
    const SoundBank bank;
    const int last = bank.Variants(SoundId::Vanish) - 1;
    EXPECT_EQ(bank.Samples(SoundId::Vanish, 99).data(), bank.Samples(SoundId::Vanish, last).data());
    EXPECT_EQ(bank.Samples(SoundId::Vanish, -3).data(), bank.Samples(SoundId::Vanish, 0).data());
    EXPECT_TRUE(bank.Samples(SoundId::Count, 0).empty());
}

} // namespace
