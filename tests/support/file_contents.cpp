// Whole-file writes and reads for the tests.
#include "tests/support/file_contents.h"

#include <fstream>
#include <sstream>

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    // trunc discards the old content, and binary keeps newline bytes untranslated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream tests false if either the open or the write failed.
    return static_cast<bool>(out);
}

bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The bytes are viewed as chars so the string_view overload does the write.
    return WriteFileBytes(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    // Copying the whole buffer keeps every byte of the file, zero bytes included.
    content << in.rdbuf();
    return content.str();
}
