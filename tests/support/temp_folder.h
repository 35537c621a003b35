// A fresh temporary folder for a test that may become the working directory while it lives.
#pragma once

#include <filesystem>
#include <string_view>

class TempFolder {
  public:
    enum class Mode {
        Enter, // the folder is the working directory until the object is destroyed
        Stay,  // the working directory is left alone
    };

    // Makes <system temp folder>/<prefix>XXXXXX with a unique suffix; a folder that cannot be
    // made fails the test and stops the program, as nothing after it would run in the right place.
    explicit TempFolder(std::string_view prefix, Mode mode = Mode::Enter);
    // Goes back to the working directory of before (when entered) and removes the folder.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
