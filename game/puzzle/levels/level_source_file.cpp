// Reads a level file whole, and a level source file through the parser and the rule checks.
#include "game/puzzle/levels/level_source_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/puzzle/levels/level_rules.h"

// Reads the whole file into bytes, up to limit + 1 bytes; false with errno's value in error. A
// folder is refused; a pipe or device is read as any reader would (opened without waiting for a
// writer: a pipe nobody writes to reads as empty).
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, int& error) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    error = 0;
    if (::fstat(file, &info) != 0) {
        error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (const int flags = ::fcntl(file, F_GETFL);
               flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    char buffer[4096];
    while (error == 0 && bytes.size() <= limit) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    ::close(file);
    return error == 0;
}

namespace {

// The file's text, or one diagnostic on line 0 when it cannot be read or is too large.
bool ReadSourceText(const std::string& path, std::string& text,
                    std::vector<LevelDiagnostic>& errors) {
    int error = 0;
    if (!ReadWholeFile(path, static_cast<std::size_t>(kMaxLevelSourceBytes), text, error)) {
        errors.push_back({0, std::string("cannot read: ") + std::strerror(error)});
        return false;
    }
    if (text.size() > static_cast<std::size_t>(kMaxLevelSourceBytes)) {
        errors.push_back(
            {0, "the file is larger than " + std::to_string(kMaxLevelSourceBytes) + " bytes"});
        return false;
    }
    return true;
}

} // namespace

bool ParseLevelSourceFile(const std::string& path, LevelSource& level,
                          std::vector<LevelDiagnostic>& errors, MovesLine movesLine) {
    std::string text;
    return ReadSourceText(path, text, errors) && ParseLevelSource(text, level, errors, movesLine);
}

bool ReadLevelSourceFile(const std::string& path, LevelSource& level,
                         std::vector<LevelDiagnostic>& errors) {
    return ParseLevelSourceFile(path, level, errors) && CheckLevelRules(level, errors);
}

std::string FormatDiagnostic(const std::string& path, const LevelDiagnostic& diagnostic) {
    if (diagnostic.line == 0) {
        return path + ": error: " + diagnostic.message;
    }
    return path + ":" + std::to_string(diagnostic.line) + ": error: " + diagnostic.message;
}
