// Comparing the blits of two frames and finding where their pictures can differ.
#include "platform/blit_record.h"

#include <algorithm>

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Example: {0,0,10,10} and {5,5,20,8} give {0,0,20,10}.
RECT Bounds(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace

bool SameBlit(const BlitRecord& a, const BlitRecord& b) {
    return a.source == b.source && a.sourceVersion == b.sourceVersion && a.keyed == b.keyed &&
           SameRect(a.dest, b.dest) && SameRect(a.from, b.from);
}

bool SameBlits(std::span<const BlitRecord> a, std::span<const BlitRecord> b) {
    // Lists of different lengths are never the same.
    return std::ranges::equal(a, b, SameBlit);
}

bool CoversTarget(const BlitRecord& blit, std::uint32_t width, std::uint32_t height) {
    // A keyed blit can leave earlier pixels showing through, so only an unkeyed one reaching every
    // edge of the width x height target counts.
    return !blit.keyed && blit.dest.left <= 0 && blit.dest.top <= 0 &&
           blit.dest.right >= static_cast<LONG>(width) &&
           blit.dest.bottom >= static_cast<LONG>(height);
}

std::vector<RECT> ChangedRects(std::span<const BlitRecord> before,
                               std::span<const BlitRecord> after) {
    std::size_t start = 0;
    // The common prefix is skipped first.
    while (start < before.size() && start < after.size() && SameBlit(before[start], after[start])) {
        ++start;
    }
    std::size_t end = 0;
    // The common suffix only counts blits the prefix did not take, so the two never overlap.
    // Example: A B C D against A X D gives start 1 and end 1, leaving B C and X.
    while (end < before.size() - start && end < after.size() - start &&
           SameBlit(before[before.size() - 1 - end], after[after.size() - 1 - end])) {
        ++end;
    }
    std::vector<RECT> rects;
    // Past kMaxChangedRects rectangles only their bounds are kept, in rects[0].
    bool joined = false;
    const auto add = [&rects, &joined](std::span<const BlitRecord> blits) {
        for (const BlitRecord& blit : blits) {
            if (joined) {
                rects[0] = Bounds(rects[0], blit.dest);
                continue;
            }
            // A rectangle inside one already listed adds nothing.
            const bool inside = std::ranges::any_of(rects, [&blit](const RECT& kept) {
                return kept.left <= blit.dest.left && kept.top <= blit.dest.top &&
                       kept.right >= blit.dest.right && kept.bottom >= blit.dest.bottom;
            });
            if (inside) {
                continue;
            }
            rects.push_back(blit.dest);
            if (rects.size() > kMaxChangedRects) {
                RECT all = rects.front();
                for (const RECT& rect : rects) {
                    all = Bounds(all, rect);
                }
                rects.assign(1, all);
                joined = true;
            }
        }
    };
    // Both sides add their destinations, because a blit that disappears changes its area as much
    // as one that appears. Identical lists give no rectangles.
    add(before.subspan(start, before.size() - start - end));
    add(after.subspan(start, after.size() - start - end));
    return rects;
}
