// Scratch folders for fuzz targets, on a memory file system where there is one.
#include "fuzz/scratch_folder.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

std::filesystem::path MakeScratchFolder(const char* prefix) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const std::filesystem::path parent =
        std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0
            ? memory
            : std::filesystem::temp_directory_path();
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}
