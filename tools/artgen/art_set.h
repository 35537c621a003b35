// Generates every picture, sprite description and the font of the game.
#pragma once

#include <filesystem>

// Writes everything into the gfx and logo folders below runDir (creating them), lettering with
// the scalable font in fontFile. Reports problems on stderr and returns false on any failure.
bool GenerateArt(const std::filesystem::path& runDir, const std::filesystem::path& fontFile);
