// Logging over one process-wide state: switches, file name, first-write flag and the file stream.
#include "kit/log.h"
#include "kit/log_state.h"

#include "platform/host/paths.h"
#include "platform/win32/system.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr mode_t kLogFileMode = 0664; // before the process's umask
constexpr int kIntTextSize = 16;
constexpr int kStampPartSize = 20;
constexpr int kTimestampBufferSize = 30;

// The log file, opened and closed around each single write. A text file: on Linux "\n" is
// stored unchanged.
class LogStream {
  public:
    LogStream() = default;
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;
    ~LogStream() { Close(); }

    // Opens path for writing, creating it with mode 0664 if missing. Any earlier file is closed
    // and the error state cleared.
    bool Open(const char* path, int extraFlags) {
        // Closing first means a new open never leaves an earlier descriptor in use.
        Close();
        failed_ = false;
        const std::string host = HostPath(path, PathUse::Write);
        // The open is retried when a signal interrupts it.
        do {
            fd_ = ::open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, kLogFileMode);
        } while (fd_ < 0 && errno == EINTR);
        return fd_ >= 0;
    }

    // Loops because write may store only part of the text. An interrupted call is retried; any
    // other failure, or a zero-byte write, sets failed_ so that Close reports it.
    void Write(const char* text) {
        const char* next = text;
        std::size_t left = std::strlen(text);
        while (left > 0 && fd_ >= 0 && !failed_) {
            const ssize_t written = ::write(fd_, next, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                failed_ = true;
                break;
            }
            next += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    // Returns whether the file was open, every write succeeded and the close succeeded.
    bool Close() {
        if (fd_ < 0) {
            return false;
        }
        // The descriptor is dropped even when close fails, so it is never closed twice.
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return closed && !failed_;
    }

  private:
    int fd_ = -1;
    bool failed_ = false;
};

// Constant-initialised like logState, so a write from another static constructor finds it ready.
constinit LogStream logStream;

void CopyFileName(const char* fileName) {
    std::size_t length = 0;
    // At most kLogFileNameSize - 1 characters are copied so the terminator always fits; a
    // 300-character name keeps its first 259.
    while (length < kLogFileNameSize - 1 && fileName[length] != '\0') {
        ++length;
    }
    std::memcpy(logState.fileName, fileName, length);
    logState.fileName[length] = '\0';
}

void WriteToFile(const char* text) {
    // fileStarted is set even when the reset fails, so the file is emptied at most once per run.
    if (!logState.fileStarted) {
        if (!logState.append) {
            LogFileReset();
        }
        logState.fileStarted = true;
    }
    LogFileAppend(text);
}

} // namespace

constinit LogState logState = kLogStart;

bool LogFileReset() {
    // O_TRUNC empties an existing file, and the stream is closed at once since nothing is written.
    const bool opened = logStream.Open(logState.fileName, O_TRUNC);
    logStream.Close();
    return opened;
}

bool LogFileAppend(const char* text) {
    // Opening on each call means no descriptor stays open between writes, and each text is handed
    // to the file before the call returns.
    if (text == nullptr || !logStream.Open(logState.fileName, O_APPEND)) {
        return false;
    }
    logStream.Write(text);
    return logStream.Close();
}

void LogOpen(bool toDebugger, bool toFile, bool append, const char* fileName) {
    logState.toDebugger = toDebugger;
    logState.toFile = toFile;
    logState.append = append;
    if (fileName != nullptr) {
        CopyFileName(fileName);
    }
}

void LogWrite(const char* text) {
    if (text == nullptr) {
        return;
    }
    if (logState.toFile) {
        WriteToFile(text);
    }
    if (logState.toDebugger) {
        OutputDebugStringA(text);
    }
}

void LogWriteInt(std::int32_t value) {
    char text[kIntTextSize] = {};
    // The last byte stays as the zero terminator from the initialiser. The longest int32 text,
    // "-2147483648", has 11 characters, within the 15 allowed.
    std::to_chars(text, text + kIntTextSize - 1, value);
    LogWrite(text);
}

void LogWriteLong(std::int32_t value) {
    LogWriteInt(value);
}

void LogGetFlags(bool& toDebugger, bool& toFile, bool& append) {
    toDebugger = logState.toDebugger;
    toFile = logState.toFile;
    append = logState.append;
}

bool LogFormatTimestamp(char* buffer, int size) {
    if (buffer == nullptr || size < 1) {
        return false;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[kStampPartSize];
    char time[kStampPartSize];
    // Either format call returning 0 means failure, and buffer is not written until both have
    // succeeded.
    if (GetDateFormatA(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &now, nullptr, date,
                       kStampPartSize) == 0 ||
        GetTimeFormatA(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS | TIME_NOTIMEMARKER, &now, nullptr,
                       time, kStampPartSize) == 0) {
        return false;
    }
    std::string stamp = std::string(date) + " / " + time + " : ";
    // size is at least 1 here, so size - 1 does not wrap; with size 10, a longer stamp is cut to 9
    // characters.
    const std::size_t copied = std::min(static_cast<std::size_t>(size - 1), stamp.size());
    std::memcpy(buffer, stamp.data(), copied);
    buffer[copied] = '\0';
    return true;
}

bool LogWriteTimestamp() {
    char stamp[kTimestampBufferSize];
    // The 30-byte buffer can cut a long locale date. The append bypasses both fileStarted and the
    // toFile switch.
    return LogFormatTimestamp(stamp, kTimestampBufferSize) && LogFileAppend(stamp);
}
