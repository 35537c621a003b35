// Writes and reads whole files byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Replaces the file with exactly these bytes; false when it cannot be written in full.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The whole content of the file, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
