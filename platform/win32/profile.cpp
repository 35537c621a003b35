// Reads profile strings from INI-style files and tests whether files exist.
#include "platform/win32/profile.h"

#include "platform/host/paths.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Only regular files are read: a directory, device or pipe is treated as missing.
bool IsRegularFile(const std::string& hostPath) {
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The whole of a regular file; false when it is missing, not a regular file (opened without
// blocking, so a pipe cannot stall the reader) or unreadable. Asking for one byte more than the
// file holds reads it in one call: a regular file reads short only at its end.
bool ReadRegularFile(const std::string& hostPath, std::string& contents) {
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::size_t done = 0;
    if (ok) {
        contents.resize(static_cast<std::size_t>(info.st_size) + 1);
        for (;;) {
            const ssize_t got = read(fd, contents.data() + done, contents.size() - done);
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            done += static_cast<std::size_t>(got);
            if (done < contents.size()) {
                break; // a regular file reads short only at its end
            }
            contents.resize(done + 4096); // the file grew since fstat
        }
    }
    contents.resize(done);
    close(fd);
    return ok;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) {
               return LowerAscii(l) == LowerAscii(r);
           });
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Finds the value of key in section; false when the file, section or key is missing.
bool FindValue(const char* fileName, std::string_view section, std::string_view key,
               std::string& value) {
    std::string contents;
    if (!ReadRegularFile(HostPath(fileName), contents)) {
        return false;
    }
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::string_view rest = contents;
    if (rest.starts_with(byteOrderMark)) {
        rest.remove_prefix(byteOrderMark.size());
    }
    bool inSection = false;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view text = Trim(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (text.empty() || text.front() == ';') {
            continue;
        }
        if (text.front() == '[') {
            const auto close = text.find(']');
            inSection = close != std::string_view::npos &&
                        EqualNoCase(Trim(text.substr(1, close - 1)), section);
            continue;
        }
        const auto equals = text.find('=');
        if (!inSection || equals == std::string_view::npos ||
            !EqualNoCase(Trim(text.substr(0, equals)), key)) {
            continue;
        }
        value = Unquote(Trim(text.substr(equals + 1)));
        return true;
    }
    return false;
}

DWORD CopyCut(std::string_view text, char* buffer, DWORD size) {
    const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

} // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                               char* buffer, DWORD size, const char* fileName) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::string value;
    if (section != nullptr && key != nullptr && fileName != nullptr &&
        FindValue(fileName, section, key, value)) {
        return CopyCut(value, buffer, size);
    }
    return CopyCut(defaultText != nullptr ? defaultText : "", buffer, size);
}

HFILE OpenFile(const char* fileName, OFSTRUCT* reOpenBuff, UINT style) {
    const bool exists =
        fileName != nullptr && (style & OF_EXIST) != 0 && IsRegularFile(HostPath(fileName));
    if (reOpenBuff != nullptr) {
        *reOpenBuff = OFSTRUCT{};
        reOpenBuff->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
        reOpenBuff->nErrCode = exists ? WORD{0} : ERROR_FILE_NOT_FOUND;
        if (fileName != nullptr) {
            CopyCut(fileName, reOpenBuff->szPathName, sizeof(reOpenBuff->szPathName));
        }
    }
    return exists ? 1 : HFILE_ERROR;
}
