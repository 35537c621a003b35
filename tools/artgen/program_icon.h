// The program's icon: one of the game's stones, for the desktop and for the window.
#pragma once

#include <filesystem>

// Writes folder/hicolor/NxN/apps/plonka.png for N = 48, 64, 128 and 256, and the source file
// resourceSource that links the 64 x 64 picture into the game as its icon resource 101. Reports
// problems on stderr and returns false on any failure.
bool WriteProgramIcons(const std::filesystem::path& folder,
                       const std::filesystem::path& resourceSource);
