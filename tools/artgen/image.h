// An opaque 24-bit picture: the form in which pictures are pasted into sheets and written out.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb8&) const = default;
};

class Image {
  public:
    Image(int width, int height, Rgb8 fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb8 At(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgb8 c) { pixels_[Index(x, y)] = c; }

    // Copies other with its top-left corner at (x, y); parts outside this picture are dropped.
    void Paste(const Image& other, int x, int y);

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgb8> pixels_;
};
