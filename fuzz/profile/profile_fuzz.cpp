// Fuzzes GetPrivateProfileStringA with arbitrary file contents and a few fixed queries.
#include "platform/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A temporary folder made once per process and removed at exit; the fuzzed bytes go to a file
// in it.
class FuzzFolder {
  public:
    FuzzFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plonka_fuzz_profile_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        file_ = pattern + "/fuzz.ini";
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    const std::string& File() const { return file_; }

  private:
    std::string folder_;
    std::string file_;
};

struct Query {
    const char* section;
    const char* key;
};

constexpr Query kQueries[] = {
    {"XSprite", "ColorKey"}, {"XSprite", "Frames"},           {"xsprite", "SPRITEBITMAP"},
    {"XFont", "Widths"},     {"XFont", "SubstitutionString"}, {"", ""},
};

constexpr DWORD kSizes[] = {1, 2, 16, 1024};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::string& path = folder.File();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);

    if (OpenFile(path.c_str(), nullptr, OF_EXIST) != 1) {
        std::abort();
    }
    char buffer[1024];
    for (const Query& query : kQueries) {
        for (const DWORD bufferSize : kSizes) {
            const DWORD copied = GetPrivateProfileStringA(query.section, query.key, "default",
                                                          buffer, bufferSize, path.c_str());
            if (copied >= bufferSize || buffer[copied] != '\0') {
                std::abort();
            }
        }
    }
    return 0;
}
