// Fuzzes GetPrivateProfileStringA with arbitrary file contents and a few fixed queries.
#include "fuzz/scratch_folder.h"
#include "platform/win32/profile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

// A temporary folder made once per process and removed at exit; the fuzzed bytes go to a file
// in it.
class FuzzFolder {
  public:
    FuzzFolder() {
        folder_ = MakeScratchFolder("plonka_fuzz_profile_").string();
        file_ = folder_ + "/fuzz.ini";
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

// Every query reads the file again, so the cut to small buffers is tried on one query per input
// (chosen by the input) rather than on all of them: the cut result must be the start of the
// whole value, as long as the buffer allows.
constexpr DWORD kCutSizes[] = {1, 2, 16};
constexpr DWORD kWholeSize = 1024;

void CheckTerminated(const char* buffer, DWORD copied, DWORD size) {
    if (copied >= size || buffer[copied] != '\0') {
        std::abort();
    }
}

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
    char whole[std::size(kQueries)][kWholeSize];
    DWORD wholeCopied[std::size(kQueries)];
    for (std::size_t i = 0; i < std::size(kQueries); ++i) {
        const DWORD copied = GetPrivateProfileStringA(
            kQueries[i].section, kQueries[i].key, "default", whole[i], kWholeSize, path.c_str());
        CheckTerminated(whole[i], copied, kWholeSize);
        wholeCopied[i] = copied;
    }
    const std::size_t chosen = size > 0 ? data[0] % std::size(kQueries) : 0;
    for (const DWORD cutSize : kCutSizes) {
        char cut[kWholeSize];
        const DWORD copied = GetPrivateProfileStringA(
            kQueries[chosen].section, kQueries[chosen].key, "default", cut, cutSize, path.c_str());
        CheckTerminated(cut, copied, cutSize);
        if (copied != std::min(wholeCopied[chosen], cutSize - 1) ||
            std::memcmp(cut, whole[chosen], copied) != 0) {
            std::abort();
        }
    }
    return 0;
}
