// Game paths (relative to the run folder, with backslashes) mapped onto host files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path HostPath(const std::filesystem::path& runDir,
                                      std::string_view gamePath) {
    std::string relative(gamePath);
    for (char& c : relative) {
        if (c == '\\') {
            c = '/';
        }
    }
    return runDir / relative;
}
