// The folder a native replay plays in: a copy of a run folder's data with fresh player's files.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Copies runDir's gfx, logo and levels into workDir, makes it the current folder, removes the
// progress file and sets the display depth ("16" or "32") the game opens with. The error of the
// first step that failed, else none.
std::error_code EnterReplayFolder(const std::filesystem::path& runDir,
                                  const std::filesystem::path& workDir, std::string_view depth);
