// Comparing the blits of two frames and finding where their pictures can differ.
#include "platform/pixels/blit_record.h"

#include "platform/pixels/rect.h"

#include <algorithm>
#include <utility>

bool SameBlit(const BlitRecord& a, const BlitRecord& b) {
    // Surfaces are matched by address and pixel version, never by content, so two blits differ as
    // soon as the source's version does.
    return a.source == b.source && a.sourceVersion == b.sourceVersion && a.keyed == b.keyed &&
           SameRect(a.dest, b.dest) && SameRect(a.from, b.from);
}

bool SameBlits(std::span<const BlitRecord> a, std::span<const BlitRecord> b) {
    // Spans of different lengths are never the same.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameBlit);
}

bool CoversTarget(const BlitRecord& blit, std::uint32_t width, std::uint32_t height) {
    // A keyed blit never covers, as its key-coloured pixels leave earlier ones showing; dest may
    // reach past the target on any side.
    return !blit.keyed && blit.dest.left <= 0 && blit.dest.top <= 0 &&
           blit.dest.right >= static_cast<LONG>(width) &&
           blit.dest.bottom >= static_cast<LONG>(height);
}

bool OpaqueBlitsCover(std::span<const BlitRecord> blits, std::uint32_t width,
                      std::uint32_t height) {
    const LONG right = static_cast<LONG>(width);
    const LONG bottom = static_cast<LONG>(height);
    std::vector<RECT> opaque;
    // Starting with 0 and bottom as edges makes the bands span the target's whole height even
    // where no blit starts or ends.
    std::vector<LONG> edges{0, bottom};
    for (const BlitRecord& blit : blits) {
        if (blit.keyed) {
            continue;
        }
        if (CoversTarget(blit, width, height)) {
            return true;
        }
        const RECT clipped{std::max<LONG>(blit.dest.left, 0), std::max<LONG>(blit.dest.top, 0),
                           std::min(blit.dest.right, right), std::min(blit.dest.bottom, bottom)};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
            opaque.push_back(clipped);
            edges.push_back(clipped.top);
            edges.push_back(clipped.bottom);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Each band between two neighbouring edges is crossed whole by the same rectangles; every
    // band has to be covered from left to right.
    std::vector<std::pair<LONG, LONG>> spans;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        spans.clear();
        for (const RECT& rect : opaque) {
            // The edges hold every rectangle's top and bottom, so a rectangle reaching into a band
            // always spans all of it.
            if (rect.top <= edges[band] && rect.bottom >= edges[band + 1]) {
                spans.emplace_back(rect.left, rect.right);
            }
        }
        std::sort(spans.begin(), spans.end());
        // reached is how far from the left the band is covered: spans [0, 50), [40, 80), [90, 100)
        // of a 100-wide target stop at 80, leaving a gap.
        LONG reached = 0;
        for (const auto& [left, end] : spans) {
            if (left > reached) {
                break;
            }
            reached = std::max(reached, end);
        }
        if (reached < right) {
            return false;
        }
    }
    // With no opaque blits a band stays uncovered unless width is 0; a zero height leaves no band
    // at all and gives true.
    return true;
}

std::vector<RECT> ChangedRects(std::span<const BlitRecord> before,
                               std::span<const BlitRecord> after) {
    std::size_t start = 0;
    // Blits shared at the start and at the end draw the same in both frames and are left out.
    while (start < before.size() && start < after.size() && SameBlit(before[start], after[start])) {
        ++start;
    }
    std::size_t end = 0;
    // The common end is counted only among blits past the common start, so the two never overlap;
    // equal spans give start = size and end = 0.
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
            const bool inside = std::any_of(rects.begin(), rects.end(), [&blit](const RECT& kept) {
                return ContainsRect(kept, blit.dest);
            });
            if (inside) {
                continue;
            }
            rects.push_back(blit.dest);
            // A 33rd distinct rectangle replaces the list with one rectangle bounding all of them,
            // and every later blit only widens it.
            if (rects.size() > kMaxChangedRects) {
                rects.assign(1, Bounds(rects));
                joined = true;
            }
        }
    };
    // Both middles count: where before's blits drew, after may now show something else, and
    // after's blits draw anew. For before A B C D and after A X D, B, C and X are added.
    add(before.subspan(start, before.size() - start - end));
    add(after.subspan(start, after.size() - start - end));
    return rects;
}
