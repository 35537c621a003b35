// A copy of the frame last shown on screen, to tell whether a new frame would show anything new.
#pragma once

#include <cstdint>
#include <vector>

class ShownFrame {
  public:
    // Compares the frame with the kept one and keeps the frame. Returns true when it differs in
    // size, depth or any pixel byte, or when nothing is kept; bytes past the end of a row (pitch
    // padding) are not part of the picture and never count. The frame must be readable: pitch at
    // least width * bitsPerPixel / 8, and bitsPerPixel a multiple of 8.
    bool Update(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                std::uint32_t bitsPerPixel);

    // Drops the kept frame, so that the next update differs whatever it holds.
    void Forget();

  private:
    bool kept_ = false;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t bitsPerPixel_ = 0;
    // The rows without their padding, one after the other.
    std::vector<std::uint8_t> rows_;
};
