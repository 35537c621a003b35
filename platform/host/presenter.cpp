// The installed presenter that Flip hands finished frames to, and what a presenter can show.
#include "platform/host/presenter.h"

#include <cstdint>

namespace {

Presenter* installed = nullptr;

} // namespace

void SetPresenter(Presenter* presenter) {
    installed = presenter;
}

Presenter* GetPresenter() {
    return installed;
}

bool IsDrawableFrame(const void* pixels, std::int32_t pitch, std::uint32_t width,
                     std::uint32_t height, std::uint32_t bitsPerPixel) {
    if (pixels == nullptr || (bitsPerPixel != 16 && bitsPerPixel != 32)) {
        return false;
    }
    if (width == 0 || height == 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
        return false;
    }
    return static_cast<std::int64_t>(pitch) >=
           static_cast<std::int64_t>(width) * (bitsPerPixel / 8);
}
