// The plausibility check of .bmp headers, on the one header reader the decoder uses too.
#include "platform/win32/bmp_check.h"

#include <span>

#include "platform/host/picture_decoder.h"

bool BmpHeaderAcceptable(const std::uint8_t* data, std::size_t size, std::int64_t maxSide) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<BmpHeader> header = ReadBmpHeader(bytes);
    return header && BmpPictureFits(*header, size, maxSide);
}
