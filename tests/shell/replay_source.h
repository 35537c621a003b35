// The recorded play session and its expected results, kept in tests/shell/replay.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The whole content of replay/name; empty when it cannot be read.
inline std::string ReadReplaySource(const char* name) {
    std::ifstream in(std::string(PLONKA_SHELL_REPLAY_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
