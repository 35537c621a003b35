// Makes, enters, leaves and removes temporary test folders.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

TempFolder::TempFolder(std::string_view prefix, Mode mode) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp replaces the trailing XXXXXX in place, so pattern afterwards holds the created
    // folder's name.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make " << pattern << ": " << std::strerror(errno);
        // ADD_FAILURE records the reason before abort ends the process.
        std::abort();
    }
    path_ = pattern;
    if (mode == Mode::Enter) {
        // previous_ is set only in Enter mode; the destructor relies on it being empty to know not
        // to restore.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

TempFolder::~TempFolder() {
    // The old directory is restored before removal, so the process is not left inside a deleted
    // folder.
    if (!previous_.empty()) {
        std::filesystem::current_path(previous_);
    }
    // This overload reports failure through the error_code instead of throwing from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
