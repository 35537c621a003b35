// Renders the recipe table into one block of samples.
#include "sound/sound_bank.h"

#include <algorithm>

// Two passes: the first sums every rendering's length so samples_ is sized once, and the spans
// taken in the second pass stay valid because samples_ never grows again.
SoundBank::SoundBank() {
    std::size_t total = 0;
    for (const Recipe& recipe : SoundRecipes()) {
        // A variants value below 1 still counts as one rendering.
        total += RenderedLength(recipe) * static_cast<std::size_t>(std::max(recipe.variants, 1));
    }
    samples_.resize(total);
    std::size_t at = 0;
    for (const Recipe& recipe : SoundRecipes()) {
        // Entries are placed by id, so this constructor does not rely on the order of the table.
        Entry& entry = entries_[static_cast<std::size_t>(recipe.id)];
        entry.first = spans_.size();
        entry.variants = std::max(recipe.variants, 1);
        const std::size_t length = RenderedLength(recipe);
        for (int variant = 0; variant < entry.variants; ++variant) {
            const std::span<float> out(samples_.data() + at, length);
            RenderRecipe(recipe, variant, out);
            spans_.emplace_back(out);
            at += length;
        }
    }
}

std::span<const float> SoundBank::Samples(SoundId id, int variant) const {
    const std::size_t index = static_cast<std::size_t>(id);
    // An id past the table gives an empty span, which the mixer skips.
    if (index >= entries_.size()) {
        return {};
    }
    const Entry& entry = entries_[index];
    // The clamp plays variant 0 for a negative variant and the last one for any past the end.
    return spans_[entry.first +
                  static_cast<std::size_t>(std::clamp(variant, 0, entry.variants - 1))];
}

int SoundBank::Variants(SoundId id) const {
    const std::size_t index = static_cast<std::size_t>(id);
    // 0 for an id past the table, such as Count.
    return index < entries_.size() ? entries_[index].variants : 0;
}
