// Maps the game's backslash-separated relative paths ("levels\07.lvl") to host paths.
#pragma once

#include <string>
#include <string_view>

// Every backslash becomes the host's separator; nothing else changes.
std::string HostPath(std::string_view path);
