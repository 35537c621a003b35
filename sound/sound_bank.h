// Every sound's renderings, made once at start in one block of samples.
#pragma once

#include "sound/recipes.h"

#include <span>
#include <vector>

class SoundBank {
  public:
    // Renders every recipe and each of its variants.
    SoundBank();

    // The samples of a sound's variant; a variant past the last gives the last.
    std::span<const float> Samples(SoundId id, int variant) const;
    int Variants(SoundId id) const;

  private:
    struct Entry {
        std::size_t first = 0; // index of the first variant in spans_
        int variants = 0;
    };
    std::vector<float> samples_;
    std::vector<std::span<const float>> spans_;
    std::array<Entry, kSoundCount> entries_{};
};
