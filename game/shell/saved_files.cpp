// Reading and writing "speed.cfg", "sound.cfg" and the three-copy progress file "levels\00.lvl".
#include "game/shell/saved_files.h"

#include "game/puzzle/rules/game_variables.h"
#include "platform/host/paths.h"
#include "platform/host/player_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kSpeedFile[] = "speed.cfg";
constexpr char kSoundFile[] = "sound.cfg";
constexpr char kSoundFormat[] = "%d %s\n\n//Volume 0..100, then on or off";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kMaxLinkHops = 40;
constexpr char kProgressFile[] = "levels\\00.lvl";
constexpr char kSpeedFormat[] = "%d\n\n//Use a Number between 175 and 1279";

// Copy k of the level is stored as ((level + addend[k]) XOR mask[k]) & 0xFF.
constexpr int kCopies = 3;
constexpr std::array<int, kCopies> kAddend = {11, 23, 37};
constexpr std::array<int, kCopies> kMask = {0xA5, 0xC3, 0xE7};

constexpr std::uint8_t EncodeCopy(std::int32_t level, int copy) {
    const std::uint32_t shifted = static_cast<std::uint32_t>(level) + kAddend[copy];
    return static_cast<std::uint8_t>((shifted ^ kMask[copy]) & 0xFFu);
}

constexpr std::int32_t DecodeCopy(std::uint8_t stored, int copy) {
    return (stored ^ kMask[copy]) - kAddend[copy];
}

// The progress file is binary on Linux, but stays readable where it is read in text mode: no
// level number of two digits may become a line feed, a carriage return or an end-of-file mark.
constexpr bool EncodingAvoidsTextControls() {
    for (std::int32_t level = 0; level <= 99; ++level) {
        for (int copy = 0; copy < kCopies; ++copy) {
            const std::uint8_t stored = EncodeCopy(level, copy);
            if (stored == 10 || stored == 13 || stored == 26 || DecodeCopy(stored, copy) != level) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EncodingAvoidsTextControls());

// Closes the descriptor when the scope ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }
    // Closes now and returns whether the close succeeded.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary file of a save: the target's name, the saving process and ".tmp".
std::string TemporaryName(const std::string& target, pid_t process) {
    return target + "." + std::to_string(process) + kTemporarySuffix;
}

// The file a save really writes: a symbolic link is followed, so the link stays and its target
// gets the new content.
fs::path ResolvedTarget(const fs::path& target) {
    std::error_code error;
    fs::path resolved = target;
    for (int hops = 0; hops < kMaxLinkHops && fs::is_symlink(resolved, error); ++hops) {
        const fs::path link = fs::read_symlink(resolved, error);
        if (error) {
            break;
        }
        resolved = link.is_absolute() ? link : resolved.parent_path() / link;
    }
    return resolved;
}

// Tells the player, once per file and run, that a save failed; the old file stays.
void ReportFailedSave(const std::string& target, int error) {
    static std::set<std::string> reported;
    if (reported.insert(target).second) {
        std::fprintf(stderr, "Plonka! 2k1: could not save %s (%s); the old file is kept.\n",
                     target.c_str(), std::strerror(error));
    }
}

// Replaces the file at path with exactly bytes, or leaves it as it was: the bytes go to a
// temporary file in the same folder, which is synced and then renamed over the target. A target
// the player may not write is not replaced; its mode is kept.
void ReplaceFile(const char* path, std::string_view bytes) {
    const std::string target = ResolvedTarget(HostPath(path, PathUse::Write)).string();
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !IsWritable(target)) {
        ReportFailedSave(target, EACCES);
        return;
    }
    const std::string temporary = TemporaryName(target, ::getpid());
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (file.Get() < 0) {
        ReportFailedSave(target, errno);
        return;
    }
    bool complete = WriteAll(file.Get(), bytes) &&
                    (!exists || ::fchmod(file.Get(), old.st_mode & 07777) == 0) &&
                    ::fsync(file.Get()) == 0;
    int error = errno;
    if (!file.Close() && complete) {
        complete = false;
        error = errno;
    }
    if (complete && std::rename(temporary.c_str(), target.c_str()) != 0) {
        complete = false;
        error = errno;
    }
    if (!complete) {
        std::remove(temporary.c_str());
        ReportFailedSave(target, error);
    }
}

// Removes the temporary files that an interrupted save of path left: those of processes that
// no longer run.
void RemoveStaleTemporaries(const char* path) {
    const fs::path target = ResolvedTarget(HostPath(path, PathUse::Write));
    const std::string prefix = target.filename().string() + ".";
    std::error_code error;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t suffixSize = std::strlen(kTemporarySuffix);
        if (name.size() <= prefix.size() + suffixSize || !name.starts_with(prefix) ||
            !name.ends_with(kTemporarySuffix)) {
            continue;
        }
        const std::string_view digits =
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffixSize);
        pid_t process = 0;
        const auto [end, result] =
            std::from_chars(digits.data(), digits.data() + digits.size(), process);
        if (result != std::errc() || end != digits.data() + digits.size() || process <= 0) {
            continue;
        }
        if (process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

// Closes the stream when the scope ends.
class InputFile {
  public:
    explicit InputFile(const char* path) : file_(std::fopen(HostPath(path).c_str(), "rb")) {}
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    std::FILE* Get() const { return file_; }

  private:
    std::FILE* file_;
};

bool IsSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads a leading decimal number the way "%d" does (white space, an optional sign, digits),
// saturating at the 32-bit range instead of overflowing. Returns false when there is none.
bool ReadLeadingNumber(std::FILE* file, std::int32_t& value) {
    int c = std::fgetc(file);
    while (IsSpace(c)) {
        c = std::fgetc(file);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::fgetc(file);
    }
    if (c < '0' || c > '9') {
        return false;
    }
    constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
    std::int64_t magnitude = 0;
    for (; c >= '0' && c <= '9'; c = std::fgetc(file)) {
        magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(signedValue, INT32_MIN, INT32_MAX));
    return true;
}

} // namespace

void ReadSpeedFile() {
    gameSpeed = kDefaultGameSpeed;
    const InputFile file(kSpeedFile);
    if (file.Get() == nullptr) {
        return;
    }
    std::int32_t value = 0;
    if (ReadLeadingNumber(file.Get(), value)) {
        // Stored unsigned as it stands, so a negative number is huge and clamps to the maximum.
        gameSpeed = ClampGameSpeed(static_cast<std::uint32_t>(value));
    }
}

void WriteSpeedFile() {
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, kSpeedFormat, static_cast<std::int32_t>(gameSpeed));
    if (length > 0 && length < static_cast<int>(sizeof text)) {
        ReplaceFile(kSpeedFile, std::string_view(text, static_cast<std::size_t>(length)));
        KeepPlayerFiles();
    }
}

SoundSettings ReadSoundFile() {
    SoundSettings settings;
    const InputFile file(kSoundFile);
    std::int32_t volume = 0;
    if (file.Get() == nullptr || !ReadLeadingNumber(file.Get(), volume)) {
        return settings;
    }
    settings.volume = std::clamp(volume, 0, 100);
    int c = std::fgetc(file.Get());
    while (IsSpace(c)) {
        c = std::fgetc(file.Get());
    }
    char word[4] = {};
    for (std::size_t i = 0; i < 3 && c != EOF && !IsSpace(c); ++i, c = std::fgetc(file.Get())) {
        word[i] = static_cast<char>(c);
    }
    settings.on = std::string_view(word) != "off" || (c != EOF && !IsSpace(c));
    return settings;
}

void WriteSoundFile(const SoundSettings& settings) {
    char text[96];
    const int length =
        std::snprintf(text, sizeof text, kSoundFormat, std::clamp(settings.volume, 0, 100),
                      settings.on ? "on" : "off");
    if (length > 0 && length < static_cast<int>(sizeof text)) {
        ReplaceFile(kSoundFile, std::string_view(text, static_cast<std::size_t>(length)));
        KeepPlayerFiles();
    }
}

void ReadProgressFile() {
    highestLevel = kFirstLevel;
    const InputFile file(kProgressFile);
    if (file.Get() == nullptr) {
        return;
    }
    std::int32_t agreed = 0;
    for (int copy = 0; copy < kCopies; ++copy) {
        const int stored = std::fgetc(file.Get());
        if (stored == EOF) {
            return;
        }
        const std::int32_t level = DecodeCopy(static_cast<std::uint8_t>(stored), copy);
        if (copy > 0 && level != agreed) {
            return;
        }
        agreed = level;
    }
    if (agreed >= kFirstLevel && agreed <= kLastLevel) {
        highestLevel = agreed;
    }
}

void WriteProgressFile() {
    std::array<char, kCopies> bytes{};
    for (int copy = 0; copy < kCopies; ++copy) {
        bytes[copy] = static_cast<char>(EncodeCopy(highestLevel, copy));
    }
    ReplaceFile(kProgressFile, std::string_view(bytes.data(), bytes.size()));
    KeepPlayerFiles();
}

void RemoveStaleSaveFiles() {
    RemoveStaleTemporaries(kSpeedFile);
    RemoveStaleTemporaries(kSoundFile);
    RemoveStaleTemporaries(kProgressFile);
}
