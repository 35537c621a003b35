// The colours that give every picture of the game one look.
#pragma once

#include "tools/artgen/color.h"

// The dark outline around every figure; soft edges of keyed pictures blend toward it.
inline constexpr Color kInk = Rgb(22, 18, 40);

// Night-sky blues of the backdrops.
inline constexpr Color kSkyTop = Rgb(8, 10, 34);
inline constexpr Color kSkyBottom = Rgb(46, 28, 92);

// Gold of frames, rims and titles.
inline constexpr Color kGoldLight = Rgb(255, 232, 140);
inline constexpr Color kGold = Rgb(236, 170, 46);
inline constexpr Color kGoldDark = Rgb(150, 88, 22);

// Panel insides, behind text.
inline constexpr Color kPanel = Rgb(30, 40, 92);
inline constexpr Color kPanelDeep = Rgb(18, 24, 60);

// Button bodies, normal and highlighted.
inline constexpr Color kButtonTop = Rgb(72, 128, 236);
inline constexpr Color kButtonBottom = Rgb(30, 54, 156);
inline constexpr Color kButtonHotTop = Rgb(120, 210, 255);
inline constexpr Color kButtonHotBottom = Rgb(40, 120, 220);

// Text: warm white fading to gold.
inline constexpr Color kTextTop = Rgb(255, 252, 232);
inline constexpr Color kTextBottom = Rgb(255, 200, 80);

// Teleport light of pads and beams.
inline constexpr Color kBeam = Rgb(90, 230, 255);
