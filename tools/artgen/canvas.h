// A floating-point drawing surface with premultiplied alpha, flattened into opaque or keyed
// pictures when finished.
#pragma once

#include <vector>

#include "tools/artgen/color.h"
#include "tools/artgen/image.h"

class Canvas {
  public:
    // A fully transparent canvas.
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Composites colour c over pixel (x, y) with the given coverage (0..1); outside is ignored.
    void Blend(int x, int y, Color c, float coverage);

    // Composites other over this canvas with its top-left corner at (x, y).
    void Draw(const Canvas& other, int x, int y);

    // Alpha of pixel (x, y), 0 outside.
    float Alpha(int x, int y) const;

    // Pixel (x, y) with straight alpha, transparent outside.
    Color At(int x, int y) const;

    // The picture composited over black, for backdrops, which are drawn without a key. An ordered
    // dither of about one 16-bit step keeps gradients from banding at 16 bits per pixel.
    Image Flatten() const;

    // Pixels at least half covered become opaque, their remaining transparency filled with the
    // edge colour, so soft edges blend toward the outline; the rest becomes the colour key. No
    // visible pixel keeps a colour that packs to the key.
    Image FlattenKeyed(Color edge) const;

  private:
    struct Pixel {
        float r = 0;
        float g = 0;
        float b = 0;
        float a = 0;
    };

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};
